#pragma once
// Values that the game's operators tune remotely, without a new build: level thresholds for advertisements,
// buttons and popups, switches, an offer's lifetime and price, level replacements for testing, and three
// documents (interstitial cool-down, monster and boss power). Every value is a static field with its default
// in code; the rest of the game reads the fields directly, whenever it needs them, and never waits for a
// fetch. The component sits on a persistent object of the boot scene.
//
// The last values read are cached in the store, each under its key, so that a start without network, or
// before the fetch ends, runs on them. At creation the cached numbers, flags and texts are read back; once
// the backend has passed its check, the cached lists and documents are read too, the backend is given the
// defaults, and the values are fetched, activated, read, cached and announced (configLoadedEvt). A document
// is cached only once it has been read, so that a bad one never stands in the way of a later start.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "game/core/config/remote_records.h"

namespace outside {
struct FetchResult;
class RemoteConfigBackend;
}  // namespace outside

namespace game {

class RemoteConfig : public engine::Component {
 public:
  // Key names: KEY_ + the key, but for four.
  static constexpr std::string_view KEY_SHOW_INTER_AT_LEVEL = "SHOW_INTER_AT_LEVEL";
  static constexpr std::string_view KEY_SHOW_SPECIAL_SHOP = "SHOW_SPECIAL_SHOP";
  static constexpr std::string_view KEY_LEVELS_SHOW_RATE_US = "LEVELS_SHOW_RATE_US";
  static constexpr std::string_view KEY_TIME_DELAY_NOTHANKS = "TIME_DELAY_NOTHANKS";
  static constexpr std::string_view KEY_FORCE_PLAY_BEGIN = "FORCE_PLAY_BEGIN";
  static constexpr std::string_view KEY_SHOW_POPUP_RATE_US = "LEVEL_SHOW_POPUP_RATE_US";
  static constexpr std::string_view KEY_SHOW_LUCKY_SPIN = "LEVEL_SHOW_LUCKY_SPIN";
  static constexpr std::string_view KEY_SHOW_X2_LEVEL_REWARD = "LEVEL_SHOW_X2_LEVEL_REWARD";
  static constexpr std::string_view KEY_SHOW_INTER_ON_RESUME_AT_LEVEL = "SHOW_INTER_ON_RESUME_AT_LEVEL";
  static constexpr std::string_view KEY_SHOW_ADS_BANNER = "SHOW_ADS_BANNER";
  static constexpr std::string_view KEY_SHOW_NO_INTERNET = "SHOW_NO_INTERNET";
  static constexpr std::string_view KEY_SHOW_DAILY_REWARD = "SHOW_DAILY_REWARD";
  static constexpr std::string_view KEY_SHOW_AD_INTERS_FACEBOOK = "SHOW_AD_INTERS_FACEBOOK";
  static constexpr std::string_view KEY_RAMADAN_EVENT = "RAMADAN_EVENT";
  static constexpr std::string_view KEY_CHEST_REWARD = "CHEST_REWARD";
  static constexpr std::string_view KEY_NOT_BACK_TO_MAIN = "NOT_BACK_TO_MAIN";
  static constexpr std::string_view KEY_LEVEL_TEST_LIST = "LEVEL_TEST_LIST";
  static constexpr std::string_view KEY_LEVELS_SHOW_SHOP_BOOSTER = "LEVELS_SHOW_SHOP_BOOSTER";
  static constexpr std::string_view KEY_TIME_DELAY_SHOW_INTER = "TIME_DELAY_SHOW_INTER";
  static constexpr std::string_view KEY_SHOW_APP_OPEN = "SHOW_APP_OPEN";
  static constexpr std::string_view KEY_LEVEL_SHOW_BUTTON_SURVIVAL = "LEVEL_SHOW_BUTTON_SURVIVAL";
  static constexpr std::string_view KEY_SHOW_IDLE_CHEST_INGAME = "SHOW_IDLE_CHEST_INGAME";
  static constexpr std::string_view KEY_LEVEL_SHOW_LEADER_BOARD = "LEVEL_SHOW_LEADERBOARD";
  static constexpr std::string_view KEY_SHOW_BUTTON_PAUSE_AT_LEVEL = "SHOW_BUTTON_PAUSE_AT_LEVEL";
  static constexpr std::string_view KEY_SHOW_WORLD_TARGET = "SHOW_WORLD_TARGET";
  static constexpr std::string_view KEY_SHOW_REPLAY_LEADERBOARD_COMPLETE = "SHOW_REPLAY_LEADERBOARD_COMPLETE";
  static constexpr std::string_view KEY_SHOW_POP_UP_CHANGE_NAME_AT_LEVEL = "SHOW_POP_UP_CHANGE_NAME_AT_LEVEL";
  static constexpr std::string_view KEY_START_9CHEST_BEST_PRIZE_AT = "START_9CHEST_BEST_PRIZE_AT";
  static constexpr std::string_view KEY_USE_GOLD_SPIN = "USE_GOLD_SPIN";
  static constexpr std::string_view KEY_BUTTON_AD_CUT_SCENE_STYLE = "BUTTON_AD_CUT_SCENE_STYLE";
  static constexpr std::string_view KEY_SHOW_X4_EXTEND_RIGHT = "SHOW_X4_EXTEND_RIGHT";
  static constexpr std::string_view KEY_LEVEL_MOD_SHOW_BTN_WATCH_AD_X2 = "LEVEL_MOD_SHOW_BTN_WATCH_AD_X2";
  static constexpr std::string_view KEY_COIN_SKIN_RANDOM = "COIN_SKIN_RANDOM";
  static constexpr std::string_view KEY_WORLD_LOOP_BEGIN = "WORLD_LOOP_BEGIN";
  static constexpr std::string_view KEY_USE_NEW_MASK = "USE_NEW_MASK";
  static constexpr std::string_view KEY_SHOW_RATING_IN_PAUSE = "SHOW_RATING_IN_PAUSE";
  static constexpr std::string_view KEY_LEVEL_UNLOCK_RED_BLUE = "LEVEL_UNLOCK_RED_BLUE";
  static constexpr std::string_view KEY_LEVEL_UNLOCK_STICK_FIGHT = "LEVEL_UNLOCK_STICK_FIGHT";
  static constexpr std::string_view KEY_LEVEL_SHOW_BTN_BOSSES = "LEVEL_SHOW_BTN_BOSSES";
  static constexpr std::string_view KEY_TIME_COUNTDOWN_SKIN_COMBO = "TIME_COUNTDOWN_SKIN_COMBO";
  static constexpr std::string_view KEY_N_ADS_SKIN_COMBO = "N_ADS_SKIN_COMBO";
  static constexpr std::string_view KEY_SHOW_UPGRADE_AT_LEVELS = "SHOW_UPGRADE_AT_LEVELS";
  static constexpr std::string_view KEY_SET_UP_MONSTER_POWER = "SET_UP_MONSTER_POWER";
  static constexpr std::string_view KEY_USE_BANNER_ADAPTIVE = "USE_BANNER_ADAPTIVE";
  static constexpr std::string_view KEY_SET_UP_BOSSES_POWER = "SET_UP_BOSSES_POWER";
  static constexpr std::string_view KEY_RELOAD_REWARD_NPC_SELLER = "RELOAD_REWARD_NPC_SELLER";
  // Handed to the backend as defaults only, never read back.
  static constexpr std::string_view KEY_MAP_SORT_ORDER = "MAP_SORT_ORDER";
  static constexpr std::string_view KEY_SHOW_DECOR = "SHOW_DECOR";

  // Values read by the game. Levels are global level numbers. The defaults in code are in Keys().

  /// Interstitials only when the frontier's global level is above this.
  static int levelShowInterstitial;
  /// The levels whose win view asks for a store review: the comma list as received (trimmed), and split.
  static std::string m_levelsShowRateUs;
  static std::vector<std::string> levelsShowRateUs;
  /// Milliseconds before the decline choice shows on the win view.
  static int timeDelayNothanks;
  /// The game scene opens a level at once instead of the home screen.
  static bool forcePlayBegin;
  static int levelShowPopupRateUs;
  /// The doubled reward is offered above this level, and on every replay.
  static int levelShowX2Reward;
  static bool showAdBanner;
  static bool showNoInternet;
  /// An interstitial before a level starts; while on, a finished level goes home without its own one.
  static bool showIntersNextLevel;
  /// A first win below this level goes straight on to the next level.
  static int levelBackToMain;
  /// Level replacements for testing: level path -> the path to load instead.
  static std::map<std::string, std::string> testLevels;
  /// The levels whose first win opens the heart store (items as received, not trimmed).
  static std::vector<std::string> levelsShowBoosterStore;
  /// The least time between two interstitials, by level range: as received, and read.
  static std::string m_interstitialTimes;
  static InterstitialTimeConfig interstitialTimes;
  /// The app-open advertisement starts at boot.
  static bool showAppOpen;
  static bool showIdleChestIngame;
  /// The pause and idle-chest buttons in a level from this level on.
  static int levelShowButtonPause;
  /// The style index of the cutscene board's buttons.
  static int buttonCutsceneStyle;
  /// The idle-chest widget is anchored on the left instead of the right.
  static bool showX4ExtendRight;
  /// The doubled-reward button shows on every n-th level; readers take 0 or less as 1.
  static int levelModX2Button;
  /// Above 0: a world index at or beyond it loads and shows as that index modulo this value.
  static int worldLoopBegin;
  /// The animated mask transition replaces the loading bars.
  static bool useVMask;
  /// The boss collection's button shows above this level.
  static int levelShowButtonBossCollection;
  /// Seconds that an offered skin-and-weapon combo lasts.
  static int skinComboLifetime;
  /// Rewarded videos to watch to keep the combo.
  static int skinComboAdsCondition;
  /// The levels whose first win opens the stat upgrades, once an upgrade was bought.
  static std::vector<std::string> showUpgradeAtLevels;
  /// Monster hit-point and damage increase in percent, by level range: as received, and read.
  static std::string m_levelsUpMonsterPower;
  static LevelsUpMonsterPowerConfig levelsUpMonsterPower;
  static bool useBannerAdaptive;
  /// Boss hit-point increase in percent, by boss name: as received, and read.
  static std::string m_levelsUpBossPower;
  static LevelsUpBossPowerConfig levelsUpBossPower;
  /// Meetings with the in-level seller after which its offer resets.
  static int reloadRewardNpcSeller;

  // Fetched and cached like the others; nothing in the game reads them.
  static std::string m_levelsSpecialShop;
  static std::vector<std::string> levelsSpecialShop;
  static int levelShowLuckySpin;
  static int levelShowInterstitialResume;
  static int levelShowDailyReward;
  static bool ramadan;
  static int chestReward;
  static int levelShowButtonSurvival;
  static int levelShowLeaderBoard;
  static bool showWorldTarget;
  static bool showReplayLeaderBoardCompleted;
  static int levelShowPopupChangeName;
  static int startBestPrize9Chest;
  static bool useGoldSpin;
  static int coinSkinRandom;
  static bool showRatingInPause;
  static int levelUnlockRedBlue;
  static int levelUnlockStickFight;

  /// How a key is received, cached and kept.
  enum class Kind {
    Number,      ///< A 32-bit whole number, cached as one.
    Flag,        ///< Cached as 1 or 0, true only for 1.
    CommaList,   ///< A text, trimmed, cached, split at "," into `items`.
    Json,        ///< A document, cached as received and read into its record.
    TestList,    ///< Names of keys that each hold a replacement path; not cached.
    LevelList,   ///< A comma list of levels into `items`; not cached.
    DefaultOnly  ///< Only handed to the backend as a default.
  };
  struct Key {
    std::string_view name;
    Kind kind;
    int* number = nullptr;
    bool* flag = nullptr;
    std::string* text = nullptr;                ///< CommaList and Json: the text as received.
    std::vector<std::string>* items = nullptr;  ///< CommaList and LevelList.
    int defaultNumber = 0;                      ///< Number and Flag (1 for true): the default in code.
    /// Json: reads a document into the key's record; false (the record unchanged) when it is no such
    /// document.
    bool (*read)(std::string_view document) = nullptr;
    /// The fixed default handed to the backend, where the key has one; for Number and Flag keys the field's
    /// value at that moment is handed instead.
    std::string_view remoteDefault;
    bool hasRemoteDefault = false;

    bool cached() const {
      return kind != Kind::TestList && kind != Kind::LevelList && kind != Kind::DefaultOnly;
    }
  };
  /// Every key, in the order the remote values are read.
  static const std::vector<Key>& Keys();

  /// Every field back to its default in code, the lists, map and records empty.
  static void Reset();

  // The steps of the start-up, in order.

  /// The cached numbers, flags and texts, each with the field's value as the fallback; lists and documents
  /// stay unread.
  static void LoadLocalData();
  /// The start-up hub's news that analytics may start: the backend's dependency check, then the rest.
  void OnInit();
  /// The cached lists and documents are read (an unreadable document counts as empty), and the backend gets
  /// the defaults: for numbers and flags the fields' values now, so that a key missing on the server keeps
  /// its last value.
  static void SetDefault();
  /// Fetches with a cache expiry of 0, activates whatever the outcome, then reads every key.
  void FetchDataAsync();
  void FetchComplete(const outside::FetchResult& result);
  /// Reads every key from the backend in table order into its field and the cache, then flushes and tells
  /// the start-up hub. A value that does not read (a number that is no number, a bad document) ends the
  /// read at its key: the keys before it keep their new values, and no news is raised.
  static void ParseData();

 private:
  void OnCreate() override;
  static outside::RemoteConfigBackend& Backend();
};

}  // namespace game
