#include "game/core/config/remote_config.h"

#include "engine/base/static_state.h"

namespace game {

int RemoteConfig::levelShowInterstitial;
std::string RemoteConfig::m_levelsShowRateUs;
std::vector<std::string> RemoteConfig::levelsShowRateUs;
int RemoteConfig::timeDelayNothanks;
bool RemoteConfig::forcePlayBegin;
int RemoteConfig::levelShowPopupRateUs;
int RemoteConfig::levelShowX2Reward;
bool RemoteConfig::showAdBanner;
bool RemoteConfig::showNoInternet;
bool RemoteConfig::showIntersNextLevel;
int RemoteConfig::levelBackToMain;
std::map<std::string, std::string> RemoteConfig::testLevels;
std::vector<std::string> RemoteConfig::levelsShowBoosterStore;
std::string RemoteConfig::m_interstitialTimes;
InterstitialTimeConfig RemoteConfig::interstitialTimes;
bool RemoteConfig::showAppOpen;
bool RemoteConfig::showIdleChestIngame;
int RemoteConfig::levelShowButtonPause;
int RemoteConfig::buttonCutsceneStyle;
bool RemoteConfig::showX4ExtendRight;
int RemoteConfig::levelModX2Button;
int RemoteConfig::worldLoopBegin;
bool RemoteConfig::useVMask;
int RemoteConfig::levelShowButtonBossCollection;
int RemoteConfig::skinComboLifetime;
int RemoteConfig::skinComboAdsCondition;
std::vector<std::string> RemoteConfig::showUpgradeAtLevels;
std::string RemoteConfig::m_levelsUpMonsterPower;
LevelsUpMonsterPowerConfig RemoteConfig::levelsUpMonsterPower;
bool RemoteConfig::useBannerAdaptive;
std::string RemoteConfig::m_levelsUpBossPower;
LevelsUpBossPowerConfig RemoteConfig::levelsUpBossPower;
int RemoteConfig::reloadRewardNpcSeller;
std::string RemoteConfig::m_levelsSpecialShop;
std::vector<std::string> RemoteConfig::levelsSpecialShop;
int RemoteConfig::levelShowLuckySpin;
int RemoteConfig::levelShowInterstitialResume;
int RemoteConfig::levelShowDailyReward;
bool RemoteConfig::ramadan;
int RemoteConfig::chestReward;
int RemoteConfig::levelShowButtonSurvival;
int RemoteConfig::levelShowLeaderBoard;
bool RemoteConfig::showWorldTarget;
bool RemoteConfig::showReplayLeaderBoardCompleted;
int RemoteConfig::levelShowPopupChangeName;
int RemoteConfig::startBestPrize9Chest;
bool RemoteConfig::useGoldSpin;
int RemoteConfig::coinSkinRandom;
bool RemoteConfig::showRatingInPause;
int RemoteConfig::levelUnlockRedBlue;
int RemoteConfig::levelUnlockStickFight;

namespace {

using Key = RemoteConfig::Key;
using Kind = RemoteConfig::Kind;

Key Number(std::string_view name, int* field, int fallback) {
  return {.name = name, .kind = Kind::Number, .number = field, .defaultNumber = fallback};
}
Key Flag(std::string_view name, bool* field, bool fallback) {
  return {.name = name, .kind = Kind::Flag, .flag = field, .defaultNumber = fallback ? 1 : 0};
}
Key CommaList(std::string_view name, std::string* text, std::vector<std::string>* items) {
  return {.name = name, .kind = Kind::CommaList, .text = text, .items = items};
}
Key Json(std::string_view name, std::string* text) {
  return {.name = name, .kind = Kind::Json, .text = text};
}
Key WithRemoteDefault(Key key, std::string_view text) {
  key.remoteDefault = text;
  key.hasRemoteDefault = true;
  return key;
}

}  // namespace

const std::vector<RemoteConfig::Key>& RemoteConfig::Keys() {
  using R = RemoteConfig;
  static const std::vector<Key> keys{
      Number(KEY_SHOW_INTER_AT_LEVEL, &R::levelShowInterstitial, 1),
      WithRemoteDefault(CommaList(KEY_SHOW_SPECIAL_SHOP, &R::m_levelsSpecialShop, &R::levelsSpecialShop), ""),
      CommaList(KEY_LEVELS_SHOW_RATE_US, &R::m_levelsShowRateUs, &R::levelsShowRateUs),
      Number(KEY_TIME_DELAY_NOTHANKS, &R::timeDelayNothanks, 2000),
      Flag(KEY_FORCE_PLAY_BEGIN, &R::forcePlayBegin, true),
      Number(KEY_SHOW_POPUP_RATE_US, &R::levelShowPopupRateUs, -1),
      Number(KEY_SHOW_LUCKY_SPIN, &R::levelShowLuckySpin, 5),
      Number(KEY_SHOW_X2_LEVEL_REWARD, &R::levelShowX2Reward, 5),
      Number(KEY_SHOW_INTER_ON_RESUME_AT_LEVEL, &R::levelShowInterstitialResume, 5),
      Flag(KEY_SHOW_ADS_BANNER, &R::showAdBanner, false),
      Flag(KEY_SHOW_NO_INTERNET, &R::showNoInternet, true),
      Number(KEY_SHOW_DAILY_REWARD, &R::levelShowDailyReward, 4),
      Flag(KEY_SHOW_AD_INTERS_FACEBOOK, &R::showIntersNextLevel, true),
      Flag(KEY_RAMADAN_EVENT, &R::ramadan, true),
      Number(KEY_CHEST_REWARD, &R::chestReward, 1000),
      Number(KEY_NOT_BACK_TO_MAIN, &R::levelBackToMain, 2),
      WithRemoteDefault({.name = KEY_LEVEL_TEST_LIST, .kind = Kind::TestList}, ""),
      WithRemoteDefault({.name = KEY_LEVELS_SHOW_SHOP_BOOSTER,
                         .kind = Kind::LevelList,
                         .items = &R::levelsShowBoosterStore},
                        "6,9"),
      Json(KEY_TIME_DELAY_SHOW_INTER, &R::m_interstitialTimes),
      Flag(KEY_SHOW_APP_OPEN, &R::showAppOpen, false),
      Number(KEY_LEVEL_SHOW_BUTTON_SURVIVAL, &R::levelShowButtonSurvival, 11),
      Flag(KEY_SHOW_IDLE_CHEST_INGAME, &R::showIdleChestIngame, true),
      Number(KEY_LEVEL_SHOW_LEADER_BOARD, &R::levelShowLeaderBoard, 9999),
      Number(KEY_SHOW_BUTTON_PAUSE_AT_LEVEL, &R::levelShowButtonPause, 3),
      Flag(KEY_SHOW_WORLD_TARGET, &R::showWorldTarget, false),
      Flag(KEY_SHOW_REPLAY_LEADERBOARD_COMPLETE, &R::showReplayLeaderBoardCompleted, false),
      Number(KEY_SHOW_POP_UP_CHANGE_NAME_AT_LEVEL, &R::levelShowPopupChangeName, 99999),
      Number(KEY_START_9CHEST_BEST_PRIZE_AT, &R::startBestPrize9Chest, 3),
      Flag(KEY_USE_GOLD_SPIN, &R::useGoldSpin, false),
      Number(KEY_BUTTON_AD_CUT_SCENE_STYLE, &R::buttonCutsceneStyle, 0),
      Flag(KEY_SHOW_X4_EXTEND_RIGHT, &R::showX4ExtendRight, false),
      Number(KEY_LEVEL_MOD_SHOW_BTN_WATCH_AD_X2, &R::levelModX2Button, 1),
      Number(KEY_COIN_SKIN_RANDOM, &R::coinSkinRandom, 0),
      Number(KEY_WORLD_LOOP_BEGIN, &R::worldLoopBegin, -1),
      Flag(KEY_USE_NEW_MASK, &R::useVMask, false),
      Flag(KEY_SHOW_RATING_IN_PAUSE, &R::showRatingInPause, false),
      Number(KEY_LEVEL_UNLOCK_RED_BLUE, &R::levelUnlockRedBlue, 998),
      Number(KEY_LEVEL_UNLOCK_STICK_FIGHT, &R::levelUnlockStickFight, 999),
      Number(KEY_LEVEL_SHOW_BTN_BOSSES, &R::levelShowButtonBossCollection, 9),
      Number(KEY_TIME_COUNTDOWN_SKIN_COMBO, &R::skinComboLifetime, 86400),
      Number(KEY_N_ADS_SKIN_COMBO, &R::skinComboAdsCondition, 3),
      WithRemoteDefault(
          {.name = KEY_SHOW_UPGRADE_AT_LEVELS, .kind = Kind::LevelList, .items = &R::showUpgradeAtLevels},
          "3,7"),
      Json(KEY_SET_UP_MONSTER_POWER, &R::m_levelsUpMonsterPower),
      Flag(KEY_USE_BANNER_ADAPTIVE, &R::useBannerAdaptive, false),
      Json(KEY_SET_UP_BOSSES_POWER, &R::m_levelsUpBossPower),
      Number(KEY_RELOAD_REWARD_NPC_SELLER, &R::reloadRewardNpcSeller, 5),
      WithRemoteDefault({.name = KEY_MAP_SORT_ORDER, .kind = Kind::DefaultOnly}, ""),
      WithRemoteDefault({.name = KEY_SHOW_DECOR, .kind = Kind::DefaultOnly}, "false"),
  };
  return keys;
}

void RemoteConfig::Reset() {
  for (const Key& key : Keys()) {
    if (key.number) *key.number = key.defaultNumber;
    if (key.flag) *key.flag = key.defaultNumber == 1;
    if (key.text) key.text->clear();
    if (key.items) key.items->clear();
  }
  testLevels.clear();
  interstitialTimes = {};
  levelsUpMonsterPower = {};
  levelsUpBossPower = {};
}

STATIC_STATE(RemoteConfig);
// The fields start as after a reset: their defaults live in Keys() only.
[[maybe_unused]] static const bool g_remoteConfigDefaults = (RemoteConfig::Reset(), true);

}  // namespace game
