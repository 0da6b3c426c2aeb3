#include "game/core/config/remote_records.h"

namespace game {

namespace {

const UpMonsterPowerConfig* MonsterRow(const std::vector<UpMonsterPowerConfig>& rows, int level) {
  for (const UpMonsterPowerConfig& row : rows) {
    if (row.level_start <= level && level < row.level_end) return &row;
  }
  return nullptr;
}

const UpBossPowerConfig* BossRow(const std::vector<UpBossPowerConfig>& rows, std::string_view name) {
  for (const UpBossPowerConfig& row : rows) {
    if (name.find(row.bossName) != std::string_view::npos) return &row;
  }
  return nullptr;
}

}  // namespace

int InterstitialTimeConfig::GetTime(int level) const {
  for (const InterstitialConfig& row : data) {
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
