#pragma once
// The names of the saved keys of the whole game. A key's owner reads and writes it; the names stand here so
// that two owners never pick one name. Misspellings are the saved names and stay.

#include <string_view>

namespace game {

struct DataKey {
  // Level catalogue: the progress frontier, best stars, play modes.
  static constexpr std::string_view MAP_LEVEL = "map-level";
  static constexpr std::string_view WORLD_LEVEL = "world-level";
  static constexpr std::string_view WORLD_POINT = "world-point-";      ///< + world number
  static constexpr std::string_view RAMADAN_POINT = "ramadan-point-";  ///< used without a suffix
  static constexpr std::string_view RED_BLUE_POINT = "red-blue-point";
  static constexpr std::string_view STICK_POINT = "stick-point";
  static constexpr std::string_view MODE_PLAYED = "mode-played";
  static constexpr std::string_view MODE_INTRODUCED = "mode-introduced";

  // The save block of the game state.
  static constexpr std::string_view CURRENT_SKIN = "current-skin";
  static constexpr std::string_view CURRENT_WEAPON = "current-weapon";
  static constexpr std::string_view UNLOCK_SKINS = "unlock-skins";
  static constexpr std::string_view UNLOCK_WEAPONS = "unlock-weapons";
  static constexpr std::string_view EQUIPED_WEAPONS = "equiqed-weapons";
  static constexpr std::string_view USER_COIN = "user-coin";
  static constexpr std::string_view USER_HEART = "user-heart";
  static constexpr std::string_view USER_STAR = "user-star";
  static constexpr std::string_view COUNT_ADS_ITEM_SHOP = "count-ads-item-shop";
  static constexpr std::string_view AVAILABLE_SKIN_TO_COLLECT = "available-skin-to-collect";
  static constexpr std::string_view AVAILABLE_WEAPON_TO_COLLECT = "available-weapon-to-collect";
  static constexpr std::string_view AVAILABLE_COMBO_ADS_WATCHED = "available-combo-ads-watched";
  static constexpr std::string_view BOSS_COLLECTION = "boss-collection";
  static constexpr std::string_view NEW_BOSS_UNLOCK = "new-boss-unlock";
  static constexpr std::string_view INTRODUCED_BUTTON_KEEP_COMBO = "introduced-button-keep-combo";
  static constexpr std::string_view COUNT_NUMBER_OF_FREE_BOSS_PLAY = "count_number_of_free_boss_play";

  // Sound switches, 1 or 0.
  static constexpr std::string_view MUSIC = "music-setting";
  static constexpr std::string_view SOUND = "sound-setting";

  // Screens: daily reward, idle chest, combo offer, boss collection.
  static constexpr std::string_view DAILY_REWARD_COUNT = "daily-rewards-count";
  static constexpr std::string_view DAILY_REWARD_TIME = "daily-rewards-time";  ///< "MM/dd/yyyy"
  static constexpr std::string_view CHEST_START_TIME =
      "chest-start-time";  ///< seconds since 1970 as a double
  static constexpr std::string_view CHEST_COUNTDOWN_TIME = "chest-countdown-time";  ///< seconds as a double
  static constexpr std::string_view IDLE_CHEST_INDEX = "idle-chest-index";
  static constexpr std::string_view KEEP_SKIN_START_TIME = "keep-skin-start-time";
  static constexpr std::string_view KEEP_SKIN_COUNTDOWN_TIME = "keep-skin-countdown-time";
  static constexpr std::string_view LAST_LOGIN_BOSSES = "last_login_bosses";  ///< "MM/dd/yyyy"
  static constexpr std::string_view LAST_LOGIN_TIME = "last-login-time";      ///< "MM/dd/yyyy"

  // Typed keys of small saved values.
  static constexpr std::string_view SOLD_OUT_BOOSTER = "sold-out-booster";
  static constexpr std::string_view PREFIX_BALL_SKILL = "ball-skill-";
  static constexpr std::string_view GOT_UNIQUE_SKINS = "got-unique-skins";
  static constexpr std::string_view PLAYED_CUTSCENE = "played-cutscene";
  static constexpr std::string_view SOLD_OUT_HEART = "sold-out-heart";
  static constexpr std::string_view COMBO_ADS_WATCHED_PREFIX = "combo-";

  /// Read by the input and the hero; nothing writes it.
  static constexpr std::string_view FIRST_BOSS_KILLED = "first-boss-killed";
  static constexpr std::string_view SURVIVAL_BUTTON_CLICKED = "survival-clicked";
};

}  // namespace game
