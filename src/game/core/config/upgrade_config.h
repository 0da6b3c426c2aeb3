#pragma once
// The six upgradeable stats: their rows on the upgrade screen and the cost and value formulas over them.
// Stats are keyed by name ("Damage", "Max HP", "Armor", "Coin Bonus", "Critical Rate", "Critical Damage");
// each formula reads the first row of that name. Arithmetic is in 32-bit floats, in the order written.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/kinds.h"

namespace game {

struct StatUpgrade {
  std::string description;
  int baseCost = 0;      ///< Coins for the step from level 0...
  int increaseCost = 0;  ///< ...and more for each level above.
  float increaseRate = 0;
  FIELDS(description, baseCost, increaseCost, increaseRate)
};

struct VerovStats {
  std::string statName;
  UpgradeableStat statType = UpgradeableStat::Damage;
  engine::Asset<engine::Sprite> icon;
  std::string statUnit;  ///< Shown after the value.
  StatUpgrade statUpgrade;
  FIELDS(statName, statType, icon, statUnit, statUpgrade)
};

class UpgradeConfig : public engine::Component {
 public:
  std::vector<VerovStats> verovUpgradeStats;  ///< In the order of the upgrade screen.
  FIELDS(verovUpgradeStats)

  int UpgradeCount() const { return static_cast<int>(verovUpgradeStats.size()); }
  /// Null outside the list.
  const VerovStats* GetStatsDataAtIndex(int index) const;
  const VerovStats* GetStatsDataByName(std::string_view name) const;
  const VerovStats* GetStatsDataByType(UpgradeableStat type) const;

  // A name that no row has is a fault of the data: logged, and the formulas answer 0 (the base value for
  // GetUpgradeValueAtLevel).

  /// The price of raising the stat from `level`: baseCost + level x increaseCost.
  int GetUpgradeCost(std::string_view name, int level) const;
  float GetUpgradeIncreaseRate(std::string_view name) const;
  /// "Critical Damage", "Critical Rate" and "Armor" add the rate per level (rate x level + base); every other
  /// stat grows by a share of the base per level ((level x base) x rate + base).
  float GetUpgradeValueAtLevel(std::string_view name, int level, float baseValue) const;
  /// rate x level; the base value is not used.
  float GetRateValueAtLevel(std::string_view name, int level, float baseValue) const;

 private:
  const StatUpgrade* Row(std::string_view name) const;
};

}  // namespace game
