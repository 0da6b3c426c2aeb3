/*
 * Finds stat rows by index, name or type and computes upgrade costs and values from them. The
 * formulas all go through Row, which logs an unknown name and returns null, and each then falls
 * back to its own neutral answer.
 */
#include "game/core/config/upgrade_config.h"

#include "engine/base/log.h"

namespace game {

const VerovStats* UpgradeConfig::GetStatsDataAtIndex(int index) const {
  if (index < 0 || index >= UpgradeCount()) return nullptr;
  return &verovUpgradeStats[static_cast<size_t>(index)];
}

const VerovStats* UpgradeConfig::GetStatsDataByName(std::string_view name) const {
  for (const VerovStats& row : verovUpgradeStats) {
    if (row.statName == name) return &row;
  }
  return nullptr;
}

const VerovStats* UpgradeConfig::GetStatsDataByType(UpgradeableStat type) const {
  for (const VerovStats& row : verovUpgradeStats) {
    if (row.statType == type) return &row;
  }
  return nullptr;
}

const StatUpgrade* UpgradeConfig::Row(std::string_view name) const {
  if (const VerovStats* row = GetStatsDataByName(name)) return &row->statUpgrade;
  engine::LogError("{}: the upgrade configuration has no stat \"{}\"", object().Path(), name);
  return nullptr;
}

int UpgradeConfig::GetUpgradeCost(std::string_view name, int level) const {
  const StatUpgrade* row = Row(name);
  // With baseCost 100 and increaseCost 50, level 0 costs 100 and level 3 costs 100 + 3 x 50 = 250.
  return row ? row->baseCost + level * row->increaseCost : 0;
}

float UpgradeConfig::GetUpgradeIncreaseRate(std::string_view name) const {
  const StatUpgrade* row = Row(name);
  return row ? row->increaseRate : 0.0f;
}

float UpgradeConfig::GetUpgradeValueAtLevel(std::string_view name, int level, float baseValue) const {
  const StatUpgrade* row = Row(name);
  if (!row) return baseValue;
  const float l = static_cast<float>(level);
  // The match is on the exact name, so renaming one of these stats in the data moves it to the
  // proportional formula.
  if (name == "Critical Damage" || name == "Critical Rate" || name == "Armor") {
    // Rate 0.5, level 4, base 10 gives 0.5 x 4 + 10 = 12.
    return row->increaseRate * l + baseValue;
  }
  // The same numbers give (4 x 10) x 0.5 + 10 = 30; a base of 0 stays 0 at any level.
  return (l * baseValue) * row->increaseRate + baseValue;
}

float UpgradeConfig::GetRateValueAtLevel(std::string_view name, int level, float /*baseValue*/) const {
  const StatUpgrade* row = Row(name);
  return row ? row->increaseRate * static_cast<float>(level) : 0.0f;
}

}  // namespace game
