#pragma once
// The levels of the six upgradeable stats (0 to 100, saved) and the facade that the rest of the game uses:
// upgraded values for combat and the level's coin bonus, buying a level, and the upgrade screen's events.
// The numbers of each stat come from the upgrade configuration of the catalogue.
//
// Saved: "stats-upgrade-level" holds name-level entries joined by "," ("Damage-3,Max HP-0"), in the order the
// stats were first looked up; "upgrade-time" the number of levels bought.

#include <string>
#include <string_view>

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "game/core/util/ordered_map.h"

namespace game {

class UpgradeModel {
 public:
  UpgradeModel() = delete;

  static constexpr std::string_view KEY_STATS_UPGRADE_LEVEL = "stats-upgrade-level";
  static constexpr std::string_view KEY_UPGRADE_TIME = "upgrade-time";

  /// Stat name -> level. A name looked up for the first time is added at level 0.
  static TextIntMap statsLevelByStatsName;
  static int m_maxStatLevel;
  /// Levels bought so far; 0 means the upgrade tutorial is still due.
  static int m_upgradeTime;

  static int MaxStatLevel() { return m_maxStatLevel; }
  static int UpgradeTime() { return m_upgradeTime; }

  /// Reads the saved levels and count, and hears the remote values' arrival.
  static void LoadConfig();
  /// Nothing to do: the upgrade numbers are not remote.
  static void UpdateDataFromRemoteConfig() {}
  static int GetStatLevelByStatName(std::string_view name);
  /// One level more, saved; false (and nothing else) at the maximum.
  static bool UpgradeStats(std::string_view name);
  static void UpdateUpgradeTime(int added = 1);
  /// The stat's value at its level, over the caller's base value.
  static float GetStatsValueByConfig(std::string_view name, float baseValue);
  /// increaseRate x level; 0 for a name not stored (it is not added).
  static float GetRateValue(std::string_view name);
  /// Some stored stat's next step costs at most the coin balance (the home screen's badge).
  static bool CheckNotiUpgrade();
  /// Every stored stat is at the maximum (also when none is stored).
  static bool IsMaxedAllStat();
  static void SaveUserUpgradeInfo();
  /// A damaged entry is logged and left out, a level outside 0 to the maximum brought within it.
  static void LoadUserUpgradeInfo();

  static void Reset();
};

class UpgradeController {
 public:
  UpgradeController() = delete;

  /// A level was bought: the stat's name.
  static engine::Event<std::string> onUpgradeStats;
  /// Show or hide the tutorial hand over a container.
  static engine::Event<bool, engine::Ref<engine::Transform>> onGuideSelectUpgrade;
  /// A row refreshed its value: the stat's name, the value shown, its unit.
  static engine::Event<std::string, float, std::string> onStatsInfoUpgrade;

  static float GetStatsValueByConfig(std::string_view name, float baseValue) {
    return UpgradeModel::GetStatsValueByConfig(name, baseValue);
  }
  static float GetRateValue(std::string_view name) { return UpgradeModel::GetRateValue(name); }
  /// Buys one level: the price is taken when the balance covers it (a level granted by a rewarded video finds
  /// it short and is free).
  static void UprgadeStats(std::string_view name);
  static void UpgradeAllStatsMax();
  static void GuideSelectUpgrade(bool show, engine::Ref<engine::Transform> container);
  static void HandleUpdateStatsInfo(std::string_view name, float value, std::string_view unit);

  static void Reset();
};

}  // namespace game
