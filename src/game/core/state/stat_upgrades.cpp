/*
 * Keeps the level of each stat in one static map, saves it, and turns levels into values and
 * prices through the upgrade configuration. UpgradeModel owns the map, the maximum and the count
 * of levels bought; UpgradeController adds payment and events on top. Reset must have set the
 * maximum before levels are loaded or bought, and saved levels must be loaded before any stat is
 * looked up. Without a configuration, values fall back to neutral results and an error is logged.
 */
#include "game/core/state/stat_upgrades.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/storage/key_value_store.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/util/saved_text.h"
#include "game/services/system_controller.h"

namespace game {

TextIntMap UpgradeModel::statsLevelByStatsName;
int UpgradeModel::m_maxStatLevel;
int UpgradeModel::m_upgradeTime;

engine::Event<std::string> UpgradeController::onUpgradeStats;
engine::Event<bool, engine::Ref<engine::Transform>> UpgradeController::onGuideSelectUpgrade;
engine::Event<std::string, float, std::string> UpgradeController::onStatsInfoUpgrade;

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Game(); }

const UpgradeConfig* Config() {
  const UpgradeConfig* config = ConfigLoader::Upgrades();
  if (!config) engine::LogError("the stat upgrades need the catalogue's upgrade configuration");
  return config;
}

}  // namespace

void UpgradeModel::Reset() {
  statsLevelByStatsName.Clear();
  m_maxStatLevel = 100;
  m_upgradeTime = 0;
}

STATIC_STATE(UpgradeModel);
// Runs Reset during static initialization, since the maximum is 0 until then. It must stay below
// the definitions above: statics of one source file are initialized in order, so the map exists
// before it is cleared.
[[maybe_unused]] static const bool g_upgradeInitial = (UpgradeModel::Reset(), true);

void UpgradeModel::LoadConfig() {
  LoadUserUpgradeInfo();
  SystemController::configLoadedEvt.Add(&UpgradeModel::UpdateDataFromRemoteConfig);
}

// The index operator adds an unknown name at level 0, so even this read can lengthen the map, and
// with it the next saved text and the checks over all stats.
int UpgradeModel::GetStatLevelByStatName(std::string_view name) { return statsLevelByStatsName[name]; }

bool UpgradeModel::UpgradeStats(std::string_view name) {
  int& level = statsLevelByStatsName[name];
  if (level == m_maxStatLevel) return false;
  ++level;
  SaveUserUpgradeInfo();
  return true;
}

void UpgradeModel::UpdateUpgradeTime(int added) {
  m_upgradeTime += added;
  SaveUserUpgradeInfo();
}

float UpgradeModel::GetStatsValueByConfig(std::string_view name, float baseValue) {
  // The level is looked up before the configuration is tested, so the name is added to the map
  // even when the base value is returned.
  const int level = GetStatLevelByStatName(name);
  const UpgradeConfig* config = Config();
  return config ? config->GetUpgradeValueAtLevel(name, level, baseValue) : baseValue;
}

float UpgradeModel::GetRateValue(std::string_view name) {
  // Find is used instead of the index operator so that asking for a rate leaves the map unchanged.
  const int* level = statsLevelByStatsName.Find(name);
  if (!level) return 0.0f;
  const UpgradeConfig* config = Config();
  return config ? config->GetUpgradeIncreaseRate(name) * static_cast<float>(*level) : 0.0f;
}

bool UpgradeModel::CheckNotiUpgrade() {
  const UpgradeConfig* config = Config();
  if (!config) return false;
  return std::any_of(statsLevelByStatsName.begin(), statsLevelByStatsName.end(), [&](const auto& entry) {
    // The price is taken at the stat's current level, the same step UprgadeStats charges for.
    return config->GetUpgradeCost(entry.first, entry.second) <= MainModel::totalCoin;
  });
}

bool UpgradeModel::IsMaxedAllStat() {
  return std::all_of(statsLevelByStatsName.begin(), statsLevelByStatsName.end(),
                     [](const auto& entry) { return entry.second >= m_maxStatLevel; });
}

void UpgradeModel::SaveUserUpgradeInfo() {
  std::vector<std::string> entries;
  for (const auto& [name, level] : statsLevelByStatsName)
    entries.push_back(name + "-" + std::to_string(level));
  Store().SetString(KEY_STATS_UPGRADE_LEVEL, JoinText(entries, ','));
  Store().SetInt(KEY_UPGRADE_TIME, m_upgradeTime);
  Store().Flush();
}

void UpgradeModel::LoadUserUpgradeInfo() {
  const std::string text = Store().GetString(KEY_STATS_UPGRADE_LEVEL, "");
  // Names already in the map are not overwritten. A stat looked up before this call is there at
  // level 0, and its saved entry would be skipped.
  if (!text.empty()) {
    for (const std::string& entry : SplitText(text, ',')) {
      const std::vector<std::string> parts = SplitText(entry, '-');
      const std::optional<int> level = parts.size() == 2 ? ParseWholeNumber(parts[1]) : std::nullopt;
      // An entry must split into exactly a name and a level, so a stat name cannot contain "-" or
      // ",". Of two entries for one stat the first wins: "Damage-3,Damage-5" loads 3 and logs the
      // second.
      if (!level || parts[0].empty() || statsLevelByStatsName.Contains(parts[0])) {
        engine::LogWarning("a saved stat upgrade \"{}\" is damaged: it is left out", entry);
        continue;
      }
      statsLevelByStatsName.Set(parts[0], std::clamp(*level, 0, m_maxStatLevel));
    }
  }
  m_upgradeTime = Store().GetInt(KEY_UPGRADE_TIME, 0);
}

void UpgradeController::UprgadeStats(std::string_view name) {
  if (!UpgradeModel::UpgradeStats(name)) return;
  const int level = UpgradeModel::GetStatLevelByStatName(name);
  const UpgradeConfig* config = Config();
  // The level has already been raised, so the step just bought is priced one below it: going from
  // 3 to 4 costs the price at level 3. Without a configuration the price is 0.
  const int price = config ? config->GetUpgradeCost(name, level - 1) : 0;
  if (MainModel::totalCoin >= price) MainController::UpdateCoin(-price);
  UpgradeModel::UpdateUpgradeTime();
  // Raised last, so listeners already see the new level, balance and count.
  onUpgradeStats.Raise(std::string(name));
}

void UpgradeController::UpgradeAllStatsMax() {
  int gained = 0;
  // Only stats already in the map are raised. The count grows by the levels actually added: stats
  // at 98 and 100 with a maximum of 100 add 2. Everything is saved once afterwards, and
  // onUpgradeStats is not raised.
  for (auto& [name, level] : UpgradeModel::statsLevelByStatsName) {
    gained += UpgradeModel::m_maxStatLevel - level;
    level = UpgradeModel::m_maxStatLevel;
  }
  UpgradeModel::m_upgradeTime += gained;
  UpgradeModel::SaveUserUpgradeInfo();
}

void UpgradeController::GuideSelectUpgrade(bool show, engine::Ref<engine::Transform> container) {
  onGuideSelectUpgrade.Raise(show, std::move(container));
}

void UpgradeController::HandleUpdateStatsInfo(std::string_view name, float value, std::string_view unit) {
  onStatsInfoUpgrade.Raise(std::string(name), value, std::string(unit));
}

void UpgradeController::Reset() {
  onUpgradeStats.Clear();
  onGuideSelectUpgrade.Clear();
  onStatsInfoUpgrade.Clear();
}

STATIC_STATE(UpgradeController);

}  // namespace game
