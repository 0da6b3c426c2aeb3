/*
 * Binds each remote key to a static field through one table, and moves values through that table
 * in stages. Reset writes the built-in defaults, LoadLocalData lays the cached values over them,
 * and the start-up event then runs a chain of backend callbacks: dependency check, instance,
 * defaults, fetch, activation, ParseData. ParseData writes the fields and the cache, then reports
 * success. The order matters, because each stage takes what the one before left in the fields as
 * its fallback. All the state is static, so it is shared by the whole program.
 */
#include "game/core/config/remote_config.h"

#include <cctype>
#include <cstdint>

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/storage/key_value_store.h"
#include "game/core/util/saved_text.h"
#include "game/services/system_controller.h"
#include "outside/services.h"

namespace game {

// The definitions carry no values: numbers and flags are zero until the Reset call at the end of
// this file writes the defaults from Keys(). A new field needs a row there, or a line of its own
// in Reset.
int RemoteConfig::levelShowInterstitial;
// This is the raw text, which is what the cache holds; the list below is split from it. After
// LoadLocalData the text is filled but the list is still empty, until SetDefault or ParseData
// splits it. The other pairs of an m_ text and a parsed value work the same way.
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

// The fallback becomes the field's value in Reset, and from there the default given to the backend
// when no cached value has replaced it.
Key Number(std::string_view name, int* field, int fallback) {
  return {.name = name, .kind = Kind::Number, .number = field, .defaultNumber = fallback};
}
// The default shares the number slot as 1 or 0; Reset turns it back with a comparison to 1.
Key Flag(std::string_view name, bool* field, bool fallback) {
  return {.name = name, .kind = Kind::Flag, .flag = field, .defaultNumber = fallback ? 1 : 0};
}
Key CommaList(std::string_view name, std::string* text, std::vector<std::string>* items) {
  return {.name = name, .kind = Kind::CommaList, .text = text, .items = items};
}
Key Json(std::string_view name, std::string* text, bool (*read)(std::string_view)) {
  return {.name = name, .kind = Kind::Json, .text = text, .read = read};
}
// The record is a template argument, so each instance is a plain function without captured state
// and fits the function pointer in Key. It reads straight into the static record.
template <class Record, Record* field>
bool ReadInto(std::string_view document) {
  return ReadDocument(document, *field);
}
// Works on a copy of the row and returns it. SetDefault goes by the flag, not by the text, to
// decide whether a text key has a default to register.
Key WithRemoteDefault(Key key, std::string_view text) {
  key.remoteDefault = text;
  key.hasRemoteDefault = true;
  return key;
}

}  // namespace

// The order of rows is part of the behaviour: ParseData walks them from the top and stops at the
// first number, flag or document it cannot read, so moving a row changes which keys still get new
// values in such a case. The table is built on the first call, which lets Reset use it during
// static initialisation.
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
      Json(KEY_TIME_DELAY_SHOW_INTER, &R::m_interstitialTimes,
           ReadInto<InterstitialTimeConfig, &R::interstitialTimes>),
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
      Json(KEY_SET_UP_MONSTER_POWER, &R::m_levelsUpMonsterPower,
           ReadInto<LevelsUpMonsterPowerConfig, &R::levelsUpMonsterPower>),
      Flag(KEY_USE_BANNER_ADAPTIVE, &R::useBannerAdaptive, false),
      Json(KEY_SET_UP_BOSSES_POWER, &R::m_levelsUpBossPower,
           ReadInto<LevelsUpBossPowerConfig, &R::levelsUpBossPower>),
      Number(KEY_RELOAD_REWARD_NPC_SELLER, &R::reloadRewardNpcSeller, 5),
      WithRemoteDefault({.name = KEY_MAP_SORT_ORDER, .kind = Kind::DefaultOnly}, ""),
      WithRemoteDefault({.name = KEY_SHOW_DECOR, .kind = Kind::DefaultOnly}, "false"),
  };
  return keys;
}

// Restores the fields only; the stored cache is not touched. The test levels and the three records
// are reset by name because no row holds a pointer to them: a Json row reaches its record only
// through its read function.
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

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Game(); }

// Only the ends are trimmed: " 3, 7 " becomes "3, 7". The cast to unsigned char is needed because
// isspace is undefined for negative values, which bytes of non-ASCII text can be.
std::string Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

/// Split at ",", items untrimmed; the empty text gives no item.
std::vector<std::string> SplitItems(std::string_view text) {
  if (text.empty()) return {};
  return SplitText(text, ',');
}

// The search resumes at the place of the erasure, where the following text has moved up, so
// adjacent copies go too: "LEVEL_TEST_LEVEL_TEST_5" becomes "5". The part must not be empty, since
// an empty one is found at once every time and the loop would not end.
std::string RemoveAll(std::string text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
  return text;
}

/// A key's value as a 32-bit number: received as 64 bits, its low 32 bits kept.
int Narrow(int64_t value) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

// The cache is read before the subscription, so OnInit starts from cached values, and numbers and
// flags are usable before the backend has answered.
void RemoteConfig::OnCreate() {
  object().persistent = true;
  LoadLocalData();
  Listen(SystemController::initFirebaseEvent, &RemoteConfig::OnInit);
}

// The backend is looked up on each call and not kept. Callers get a reference and need no null
// check, because a missing backend throws.
outside::RemoteConfigBackend& RemoteConfig::Backend() {
  outside::Services& services = outside::Services::Get();
  if (!services.remoteConfig) throw engine::GoneError("no remote-configuration backend is installed");
  return *services.remoteConfig;
}

// Each field's present value is passed as the fallback, so a key that was not stored keeps its
// default from Reset. Texts are loaded raw and parsed later in SetDefault. The last case writes
// through the text pointer, so a kind without a text field must not count as cached.
void RemoteConfig::LoadLocalData() {
  for (const Key& key : Keys()) {
    if (!key.cached()) continue;
    const std::string name(key.name);
    switch (key.kind) {
      case Kind::Number: *key.number = Store().GetInt(name, *key.number); break;
      // Only a stored 1 means true; another number reads as false.
      case Kind::Flag: *key.flag = Store().GetInt(name, *key.flag ? 1 : 0) == 1; break;
      default: *key.text = Store().GetString(name, *key.text); break;
    }
  }
}

void RemoteConfig::OnInit() {
  Backend().CheckDependencies({*this, [this](bool available) {
                                 if (!available) {
                                   // The chain ends here without the dependencies: numbers and
                                   // flags keep their cached or default values, and SetDefault
                                   // does not run to parse the cached texts.
                                   SystemVariable::firebaseReady = false;
                                   return;
                                 }
                                 Backend().CreateDefaultInstance();
                                 SystemVariable::firebaseReady = true;
                                 // The defaults are handed over before the fetch starts, and only
                                 // after the instance has been created.
                                 SetDefault();
                                 FetchDataAsync();
                               }});
}

// Does two jobs in one walk: it parses the cached texts into their lists and records, and collects
// the defaults for the backend. Numbers and flags hand over the field's present value, not the one
// in the table. If the cache held 8 for KEY_SHOW_LUCKY_SPIN, the default registered is 8, although
// its row says 5, so the last value received outlives a restart.
void RemoteConfig::SetDefault() {
  std::map<std::string, outside::RemoteDefault, std::less<>> defaults;
  for (const Key& key : Keys()) {
    if (key.kind == Kind::CommaList) *key.items = SplitItems(*key.text);
    if (key.kind == Kind::Json && !key.text->empty() && !key.read(*key.text)) {
      // A cached document that does not read counts as none: the record stays as it is.
      engine::LogWarning("the cached remote value {} is no document that the game reads; it is set aside",
                         key.name);
      // Only the field is emptied; the stored copy stays until ParseData writes over it.
      key.text->clear();
    }
    const std::string name(key.name);
    if (key.kind == Kind::Number) {
      defaults[name] = int64_t{*key.number};
    } else if (key.kind == Kind::Flag) {
      defaults[name] = *key.flag;
    } else if (key.hasRemoteDefault) {
      // Text keys without the mark get no entry at all, so the backend is told nothing about them.
      defaults[name] = std::string(key.remoteDefault);
    }
  }
  Backend().SetDefaults(defaults);
}

void RemoteConfig::FetchDataAsync() { Backend().Fetch(0, {*this, &RemoteConfig::FetchComplete}); }

// Neither the fetch result nor the activation flag is looked at: ParseData runs after a failed
// fetch as well, and reads whatever values the backend holds then.
void RemoteConfig::FetchComplete(const outside::FetchResult&) {
  Backend().Activate({*this, [](bool) { ParseData(); }});
}

// Applies the keys one by one, with no rollback. If KEY_SHOW_X2_LEVEL_REWARD yields no number,
// KEY_SHOW_LUCKY_SPIN before it already has its new value in field and store, while
// KEY_SHOW_INTER_ON_RESUME_AT_LEVEL after it keeps the old one. The flush and the success report
// at the end are reached only when the whole table was read.
void RemoteConfig::ParseData() {
  const outside::RemoteConfigBackend& backend = Backend();
  for (const Key& key : Keys()) {
    const std::string name(key.name);
    switch (key.kind) {
      case Kind::Number: {
        const std::optional<int64_t> value = backend.Int64(name);
        if (!value) return;
        *key.number = Narrow(*value);
        // The narrowed number is what gets stored, so the next start loads exactly what the field
        // holds now: a received 4294967301 is kept as 5.
        Store().SetInt(name, *key.number);
        break;
      }
      case Kind::Flag: {
        const std::optional<bool> value = backend.Bool(name);
        if (!value) return;
        *key.flag = *value;
        // Written as 1 or 0, the form that LoadLocalData compares with 1.
        Store().SetInt(name, *value ? 1 : 0);
        break;
      }
      case Kind::CommaList:
        *key.text = Trim(backend.Text(name));
        // The stored text is trimmed at its ends only, and the items are not trimmed: "3, 7" gives
        // "3" and " 7", and the second does not equal "7".
        Store().SetString(name, *key.text);
        *key.items = SplitItems(*key.text);
        break;
      case Kind::Json: {
        // Read before it is cached, so that a bad document never reaches the cache. An empty one keeps the
        // record as it was.
        const std::string text = backend.Text(name);
        // The read fills the record itself, so a successful one takes effect here, before the text
        // is kept.
        if (!text.empty() && !key.read(text)) {
          engine::LogWarning(
              "the remote value {} is no document that the game reads; it and the keys after it keep "
              "their values",
              key.name);
          return;
        }
        *key.text = text;
        // An empty text is stored too. At the next start SetDefault then skips the read, and the
        // record keeps its reset values.
        Store().SetString(name, text);
        break;
      }
      case Kind::TestList: {
        // Cleared before the text is looked at, so a blank list takes away the replacements of an
        // earlier pass.
        testLevels.clear();
        const std::string text = backend.Text(name);
        if (Trim(text).empty()) break;
        // Each item names a key of its own that holds the replacement for the item's level path.
        for (const std::string& item : SplitItems(text)) {
          // The item is used as a key exactly as split, so a space after a comma would become part
          // of the key's name.
          const std::string replacement = backend.Text(item);
          // A blank replacement adds no entry. With a filled one, the item "LEVEL_TEST_12" gives
          // an entry under "12", holding the text untrimmed.
          if (Trim(replacement).empty()) continue;
          testLevels[RemoveAll(item, "LEVEL_TEST_")] = replacement;
        }
        break;
      }
      case Kind::LevelList: {
        // These lists are not written to the store, so after a start they stay empty until this
        // case runs. The text registered by SetDefault goes to the backend, not into the list:
        // "6,9" becomes the items "6" and "9" only when the backend returns it here.
        key.items->clear();
        const std::string text = backend.Text(name);
        if (Trim(text).empty()) break;
        *key.items = SplitItems(text);
        break;
      }
      // Such a key has no field to fill; its row exists so that SetDefault registers its default.
      case Kind::DefaultOnly: break;
    }
  }
  // One flush covers all the writes of the walk. The report comes last, when every field already
  // holds its new value.
  Store().Flush();
  SystemController::LoadConfigSuccess();
}

// The initialiser below must stay under the field definitions. Dynamic initialisers in one file
// run from top to bottom, so a Reset placed higher could clear strings and maps that are not yet
// constructed.
STATIC_STATE(RemoteConfig);
// The fields start as after a reset: their defaults live in Keys() only.
[[maybe_unused]] static const bool g_remoteConfigDefaults = (RemoteConfig::Reset(), true);

}  // namespace game
