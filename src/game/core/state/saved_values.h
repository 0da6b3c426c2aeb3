#pragma once
// Small saved values outside the save block, each under a key of its own with its default: booster amounts,
// rewarded videos watched per item, sold-out lists, played cutscenes. Every call goes straight to the store;
// the setters that say so flush it at once.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/state/kinds.h"

namespace game {

class PlayerPrefController {
 public:
  PlayerPrefController() = delete;

  /// Under the booster's member name ("Magnet").
  static void SetBoosterAmount(BoosterType booster, int amount);
  static int GetBoosterAmount(BoosterType booster);
  /// "item" + index.
  static void SetAdsWatched(int index, int count);
  static int GetAdsWatched(int index);
  /// "item-heart-" + index: videos watched for that row of the heart shop.
  static void SetAdsWatchedHeartItem(int index, int count);
  static int GetAdsWatchedHeartItem(int index);
  /// Whole numbers joined by ","; a missing key reads as [-1]. None when the saved text is damaged.
  static void SetSoldOutList(const std::vector<int>& list);
  static std::optional<std::vector<int>> GetSoldOutList();
  static void SetSoldOutHeartList(const std::vector<int>& list);
  static std::optional<std::vector<int>> GetSoldOutHeartList();
  /// "ball-skill-" + skin id; flushed.
  static void SetAdsWatchedUniqueSkin(std::string_view skin, int count);
  static int GetAdsWatchedUniqueSkin(std::string_view skin);
  /// Skin ids joined by ","; a missing key reads as ["-1"]; flushed.
  static void SetGotUniqueSkin(const std::vector<std::string>& skins);
  static std::vector<std::string> GetGotUniqueSkin();
  /// "combo-" + the hero skin's name: videos watched toward keeping its combo; flushed.
  static void SetAdsWatchedKeepCombo(std::string_view skin, int count);
  static int GetAdsWatchedKeepCombo(std::string_view skin);
  /// (high score, stars) of a level, under two keys; flushed once.
  static void SetHistoryLevel(int level, std::pair<int, int> history);
  static std::pair<int, int> GetHistoryLevel(int level);
  /// Adds a cutscene's name when it is new, and flushes; nothing at all when it is there.
  static void SaveAllPlayedCutscene(std::string_view name);
  static std::vector<std::string> GetAllPlayedCutscene();
};

}  // namespace game
