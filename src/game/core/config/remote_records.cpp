/*
 * Turns the remote documents into typed rows and answers lookups on them. The three ReadDocument
 * overloads differ only in the row reader they pass to ReadRows, which parses the text and checks
 * its shape. The getters scan the rows in document order, so where ranges or names overlap the
 * earlier row wins.
 */
#include "game/core/config/remote_records.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace game {

namespace {

const UpMonsterPowerConfig* MonsterRow(const std::vector<UpMonsterPowerConfig>& rows, int level) {
  for (const UpMonsterPowerConfig& row : rows) {
    // The excluded end lets ranges share a border: with rows 1-10 and 10-20, level 10 takes the
    // second. A row whose two ends are equal matches no level.
    if (row.level_start <= level && level < row.level_end) return &row;
  }
  return nullptr;
}

const UpBossPowerConfig* BossRow(const std::vector<UpBossPowerConfig>& rows, std::string_view name) {
  for (const UpBossPowerConfig& row : rows) {
    // Row order matters: a row named "Orc" placed before "OrcKing" also takes the instance
    // "OrcKing(Clone)".
    if (name.find(row.bossName) != std::string_view::npos) return &row;
  }
  return nullptr;
}

/// A 32-bit whole number member of a row: absent reads as the row's default; any other kind fails.
bool ReadInt(const nlohmann::json& row, const char* name, int& out) {
  auto it = row.find(name);
  if (it == row.end()) return true;
  // A number written with a fraction, even 3.0, is held as floating point and fails here, as does
  // null.
  if (!it->is_number_integer()) return false;
  const int64_t value = it->get<int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

bool ReadText(const nlohmann::json& row, const char* name, std::string& out) {
  auto it = row.find(name);
  if (it == row.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

/// The rows of a document, each read by `read`; false when the text is not such a document.
template <class Row, class F>
bool ReadRows(std::string_view text, std::vector<Row>& rows, F read) {
  // With exceptions turned off, a malformed text comes back as a discarded value instead of
  // throwing.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return false;
  std::vector<Row> out;
  // A missing or null `data` counts as a document without rows, so `{}` empties the record and
  // returns true.
  if (auto data = document.find("data"); data != document.end() && !data->is_null()) {
    if (!data->is_array()) return false;
    for (const nlohmann::json& item : *data) {
      if (!item.is_object()) return false;
      Row& row = out.emplace_back();
      if (!read(item, row)) return false;
    }
  }
  // Rows gather in a local vector first, so a failure at a later row leaves the record as it was.
  rows = std::move(out);
  return true;
}

}  // namespace

bool ReadDocument(std::string_view text, InterstitialTimeConfig& record) {
  return ReadRows(text, record.data, [](const nlohmann::json& item, InterstitialConfig& row) {
    return ReadInt(item, "level_start", row.level_start) && ReadInt(item, "level_end", row.level_end) &&
           ReadInt(item, "time", row.time);
  });
}

bool ReadDocument(std::string_view text, LevelsUpMonsterPowerConfig& record) {
  return ReadRows(text, record.data, [](const nlohmann::json& item, UpMonsterPowerConfig& row) {
    return ReadInt(item, "level_start", row.level_start) && ReadInt(item, "level_end", row.level_end) &&
           ReadInt(item, "hp", row.hp) && ReadInt(item, "damage", row.damage);
  });
}

bool ReadDocument(std::string_view text, LevelsUpBossPowerConfig& record) {
  return ReadRows(text, record.data, [](const nlohmann::json& item, UpBossPowerConfig& row) {
    return ReadText(item, "bossName", row.bossName) && ReadInt(item, "hp", row.hp) &&
           ReadInt(item, "damage", row.damage);
  });
}

int InterstitialTimeConfig::GetTime(int level) const {
  for (const InterstitialConfig& row : data) {
    // Ranges that share a border overlap here, unlike the monster rows: with 1-10 and 10-20, level
    // 10 takes the first.
    if (row.level_start <= level && level <= row.level_end) return row.time;
  }
  return 60;
}

int LevelsUpMonsterPowerConfig::GetHpUp(int level) const {
  const UpMonsterPowerConfig* row = MonsterRow(data, level);
  return row ? row->hp : 0;
}

int LevelsUpMonsterPowerConfig::GetDamageUp(int level) const {
  const UpMonsterPowerConfig* row = MonsterRow(data, level);
  return row ? row->damage : 0;
}

int LevelsUpBossPowerConfig::GetHpUp(std::string_view name) const {
  const UpBossPowerConfig* row = BossRow(data, name);
  return row ? row->hp : 0;
}

int LevelsUpBossPowerConfig::GetDamageUp(std::string_view name) const {
  const UpBossPowerConfig* row = BossRow(data, name);
  return row ? row->damage : 0;
}

}  // namespace game
