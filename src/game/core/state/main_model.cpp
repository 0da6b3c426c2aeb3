/*
 * Holds the player's progress in static fields and mirrors it in the key-value store. LoadConfig
 * fills the fields from the store; after that, a saving operation changes its field and calls
 * SaveAllInfo, which writes the whole block from memory. The load must therefore come before any
 * saving operation, or the empty values of Reset would replace the stored progress. The login date
 * and the combo countdown bypass the fields and go straight to the store.
 */
#include "game/core/state/main_model.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/scene/time.h"
#include "engine/storage/key_value_store.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/remote_config.h"
#include "game/core/state/constants.h"
#include "game/core/state/data_key.h"
#include "game/core/util/dates.h"
#include "game/core/util/enum_text.h"
#include "game/core/util/saved_text.h"

namespace game {

bool MainModel::paused;
bool MainModel::readyToCheckInternet;
SceneType MainModel::currentSceneType;
bool MainModel::isTablet;
bool MainModel::configLoaded;
bool MainModel::hasBonusLevelCoin;
std::string MainModel::trySkin;
std::string MainModel::tryWeapon;
bool MainModel::hasNewSkin;
bool MainModel::hasNewWeapon;
glm::vec3 MainModel::npcSellerPos;
std::optional<GameInfo> MainModel::gameInfo;
std::optional<LevelResult> MainModel::levelResult;
bool MainModel::inCutscene;
bool MainModel::skinComboJustShowed;
std::string MainModel::currentSkin;
std::string MainModel::currentWeapon;
std::string MainModel::availableSkinToUnlock;
std::string MainModel::availableWeaponToUnlock;
int MainModel::totalCoin;
int MainModel::totalHeart;
int MainModel::totalStar;
TextIntMap MainModel::countAdsItemShop;
int MainModel::availableComboAdsWatched;
bool MainModel::buttonKeepSkinIntroduced;
std::vector<std::string> MainModel::unlockedSkins;
std::vector<std::string> MainModel::unlockedWeapons;
std::vector<std::string> MainModel::equipedWeapons;
std::vector<std::string> MainModel::bossCollection;
std::string MainModel::newBossUnlock;
TextIntMap MainModel::countNumberOfFreeBossPlay;

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Game(); }

bool Contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

/// A saved map, or an empty one (its key's default) when the text is damaged.
TextIntMap LoadMap(std::string_view key) {
  std::optional<TextIntMap> map = PlayerPrefsExtension::GetDictionary(key, "");
  if (map) return *map;
  // The bad text goes into the log because LoadConfig writes the block back right after loading,
  // which replaces it in the store.
  engine::LogWarning("the saved map \"{}\" is damaged (\"{}\"): it starts empty", key,
                     Store().GetString(key));
  return {};
}

}  // namespace

// Clears memory only; the stored keys stay, and the next load brings the progress back. These are
// not a new player's values: hearts are 0 here, while a load without a saved count gives 3.
void MainModel::Reset() {
  paused = false;
  readyToCheckInternet = false;
  currentSceneType = SceneType::Game;
  isTablet = false;
  configLoaded = false;
  hasBonusLevelCoin = false;
  trySkin.clear();
  tryWeapon.clear();
  hasNewSkin = false;
  hasNewWeapon = false;
  npcSellerPos = glm::vec3(0);
  gameInfo.reset();
  levelResult.reset();
  inCutscene = false;
  skinComboJustShowed = false;
  currentSkin.clear();
  currentWeapon.clear();
  availableSkinToUnlock.clear();
  availableWeaponToUnlock.clear();
  totalCoin = 0;
  totalHeart = 0;
  totalStar = 0;
  countAdsItemShop.Clear();
  availableComboAdsWatched = 0;
  buttonKeepSkinIntroduced = false;
  unlockedSkins.clear();
  unlockedWeapons.clear();
  equipedWeapons.clear();
  bossCollection.clear();
  newBossUnlock.clear();
  countNumberOfFreeBossPlay.Clear();
}

STATIC_STATE(MainModel);
// The fields start as after a reset: their initial values live in Reset only.
[[maybe_unused]] static const bool g_mainModelInitial = (MainModel::Reset(), true);

// ---- The save block ----

void MainModel::LoadConfig(std::string_view) {
  configLoaded = true;
  LoadUserInfo();
  // Must follow the load: in the other order the reset values would overwrite the saved progress.
  SaveAllInfo();
}

// Overwrites every field of the block, so counts changed in memory and not yet saved are lost. A
// new saved field needs a line here, in SaveAllInfo and in Reset.
void MainModel::LoadUserInfo() {
  engine::KeyValueStore& store = Store();
  currentSkin = store.GetString(DataKey::CURRENT_SKIN, GameConstant::DEFAULT_SKIN);
  unlockedSkins = PlayerPrefsExtension::GetListString(DataKey::UNLOCK_SKINS, GameConstant::DEFAULT_SKIN);
  currentWeapon = store.GetString(DataKey::CURRENT_WEAPON, GameConstant::DEFAULT_WEAPON);
  unlockedWeapons =
      PlayerPrefsExtension::GetListString(DataKey::UNLOCK_WEAPONS, GameConstant::DEFAULT_WEAPON);
  equipedWeapons =
      PlayerPrefsExtension::GetListString(DataKey::EQUIPED_WEAPONS, GameConstant::DEFAULT_EQUIPED_WEAPON);
  availableSkinToUnlock = store.GetString(DataKey::AVAILABLE_SKIN_TO_COLLECT, "");
  availableWeaponToUnlock = store.GetString(DataKey::AVAILABLE_WEAPON_TO_COLLECT, "");
  availableComboAdsWatched = store.GetInt(DataKey::AVAILABLE_COMBO_ADS_WATCHED, 0);
  const std::string bosses = store.GetString(DataKey::BOSS_COLLECTION, "");
  // An empty text becomes a list without entries and never reaches the parser. The other lists
  // start with a default entry instead.
  bossCollection = bosses.empty() ? std::vector<std::string>() : PlayerPrefsExtension::ParseList(bosses);
  newBossUnlock = store.GetString(DataKey::NEW_BOSS_UNLOCK, "");
  // The 3 applies only while the key is absent; a player who saved 0 hearts loads 0.
  totalHeart = store.GetInt(DataKey::USER_HEART, 3);
  totalCoin = store.GetInt(DataKey::USER_COIN, 0);
  totalStar = store.GetInt(DataKey::USER_STAR, 0);
  countAdsItemShop = LoadMap(DataKey::COUNT_ADS_ITEM_SHOP);
  // Only a stored 1 reads as true; any other number reads as false and is saved back as 0.
  buttonKeepSkinIntroduced = store.GetInt(DataKey::INTRODUCED_BUTTON_KEEP_COMBO, 0) == 1;
  countNumberOfFreeBossPlay = LoadMap(DataKey::COUNT_NUMBER_OF_FREE_BOSS_PLAY);
}

// Writes from memory without comparing, so changes made by the in-memory operations are stored
// here too. The single flush at the end covers all the keys set above it.
void MainModel::SaveAllInfo() {
  engine::KeyValueStore& store = Store();
  store.SetString(DataKey::CURRENT_SKIN, currentSkin);
  store.SetString(DataKey::CURRENT_WEAPON, currentWeapon);
  PlayerPrefsExtension::SetListString(DataKey::UNLOCK_SKINS, unlockedSkins);
  PlayerPrefsExtension::SetListString(DataKey::UNLOCK_WEAPONS, unlockedWeapons);
  PlayerPrefsExtension::SetListString(DataKey::EQUIPED_WEAPONS, equipedWeapons);
  store.SetString(DataKey::AVAILABLE_SKIN_TO_COLLECT, availableSkinToUnlock);
  store.SetString(DataKey::AVAILABLE_WEAPON_TO_COLLECT, availableWeaponToUnlock);
  store.SetInt(DataKey::AVAILABLE_COMBO_ADS_WATCHED, availableComboAdsWatched);
  PlayerPrefsExtension::SetListString(DataKey::BOSS_COLLECTION, bossCollection);
  store.SetString(DataKey::NEW_BOSS_UNLOCK, newBossUnlock);
  store.SetInt(DataKey::USER_HEART, totalHeart);
  store.SetInt(DataKey::USER_COIN, totalCoin);
  store.SetInt(DataKey::USER_STAR, totalStar);
  PlayerPrefsExtension::SetDictionary(DataKey::COUNT_ADS_ITEM_SHOP, &countAdsItemShop);
  store.SetInt(DataKey::INTRODUCED_BUTTON_KEEP_COMBO, buttonKeepSkinIntroduced ? 1 : 0);
  PlayerPrefsExtension::SetDictionary(DataKey::COUNT_NUMBER_OF_FREE_BOSS_PLAY, &countNumberOfFreeBossPlay);
  store.Flush();
}

// ---- A run ----

void MainModel::InitGameInfo(int level, int world, PlayMode mode) {
  // Replaces the records of the previous run, so pointers or references into the old ones must not
  // be kept across this call.
  gameInfo.emplace(0, level, world, mode);
  levelResult.emplace();
  levelResult->skin = "";
  levelResult->weapon = "";
  // Asked once as the run starts, so the result keeps the answer from before the level was played.
  levelResult->isReplay = ConfigLoader::IsReplay(world, level);
  levelResult->playMode = mode;
  trySkin.clear();
  tryWeapon.clear();
}

void MainModel::ResetSavePoint() {
  if (gameInfo) gameInfo->health = MapConstant::MAX_HEALTH;
}

// ---- Saving operations ----

void MainModel::UpdateTotalCoin(int delta) {
  // The delta is signed: 100 coins with -30 leaves 70. Nothing stops at zero, so 20 coins with -30
  // would be stored as -10.
  totalCoin += delta;
  SaveAllInfo();
}

void MainModel::UpdateHeart(int delta) {
  totalHeart += delta;
  SaveAllInfo();
}

void MainModel::UpdateTotalStar(int delta) {
  totalStar += delta;
  SaveAllInfo();
}

void MainModel::BuySkin(std::string_view skin) {
  // An owned skin returns before the flag is set, so it does not count as new again. This function
  // neither takes coins nor equips the skin.
  if (Contains(unlockedSkins, skin)) return;
  unlockedSkins.emplace_back(skin);
  hasNewSkin = true;
  SaveAllInfo();
}

void MainModel::BuyWeapon(std::string_view weapon) {
  if (Contains(unlockedWeapons, weapon)) return;
  unlockedWeapons.emplace_back(weapon);
  hasNewWeapon = true;
  SaveAllInfo();
}

void MainModel::SetCurrentSkin(std::string_view skin) {
  currentSkin = skin;
  // CurrentSkin prefers the trial skin, so without this the newly equipped one would stay hidden
  // behind it. The copy above comes first, which also lets a caller pass trySkin itself.
  trySkin.clear();
  SaveAllInfo();
}

void MainModel::SetCurrentWeapon(std::string_view weapon) {
  currentWeapon = weapon;
  // Ends the trial for the same reason as with skins. The hero's hit points and armor do not
  // change here; STGameModel::Init picks up the new weapon when it next runs.
  tryWeapon.clear();
  SaveAllInfo();
}

void MainModel::SaveEquipWeapons(WeaponName weapon) {
  // The list holds member names where currentWeapon holds an id: WindySword is stored as
  // "WindySword", while its id is "w2".
  const std::string name = EnumName(weapon);
  if (Contains(equipedWeapons, name)) return;
  equipedWeapons.push_back(name);
  SaveAllInfo();
}

void MainModel::SetAvailableSkinToCollect(std::string_view skin) {
  availableSkinToUnlock = skin;
  SaveAllInfo();
}

void MainModel::SetAvailableWeaponToCollect(std::string_view weapon) {
  availableWeaponToUnlock = weapon;
  SaveAllInfo();
}

void MainModel::SetAdsWatchedToCollectCombo(int count) {
  availableComboAdsWatched = count;
  SaveAllInfo();
}

void MainModel::IntroduceButtonKeepSkin() {
  buttonKeepSkinIntroduced = true;
  SaveAllInfo();
}

void MainModel::UpdateBossCollection(std::string_view boss) {
  if (Contains(bossCollection, boss)) return;
  // There is one notice only, so a second new boss replaces the unseen notice of the first. A boss
  // already collected returned above and brings no notice back.
  newBossUnlock = boss;
  bossCollection.emplace_back(boss);
  SaveAllInfo();
}

void MainModel::ClearNotiBossUnlock(std::string_view boss) {
  // Looking at one boss must not remove the notice of another.
  if (boss != newBossUnlock) return;
  newBossUnlock.clear();
  SaveAllInfo();
}

// ---- In memory only ----

void MainModel::ResetAdsWatchedToCollectCombo() {
  availableComboAdsWatched = 0;
  // This flushes the store but does not write the count above, which is stored only when
  // SaveAllInfo next runs.
  ResetKeepSkinCountdown();
}

void MainModel::SetNumberOfFreeBossPlay(std::string_view boss, int count) {
  countNumberOfFreeBossPlay.Set(boss, count);
}

void MainModel::AddItemShopCount(std::string_view item, int count) { countAdsItemShop.Set(item, count); }

// ---- Keys outside the block ----

void MainModel::ResetKeepSkinCountdown() {
  // Both keys go together, so that no start time is left without its duration.
  Store().DeleteKey(DataKey::KEEP_SKIN_COUNTDOWN_TIME);
  Store().DeleteKey(DataKey::KEEP_SKIN_START_TIME);
  Store().Flush();
}

void MainModel::SaveLoginTime() {
  Store().SetString(DataKey::LAST_LOGIN_TIME, FormatSavedDate(engine::Clock::LocalNow()));
  Store().Flush();
}

// Asking does not record a new day: once the date differs, the answer stays true until
// SaveLoginTime runs.
bool MainModel::IsFirstLoginOfDate() {
  const std::string saved = Store().GetString(DataKey::LAST_LOGIN_TIME, "");
  if (saved.empty()) {
    SaveLoginTime();
    return false;
  }
  const engine::DateTime now = engine::Clock::LocalNow();
  std::optional<CalendarDate> last = ParseSavedDate(saved);
  if (!last) {
    // With the key gone, the next call takes the empty branch above, stores today and answers
    // false once more.
    Store().DeleteKey(DataKey::LAST_LOGIN_TIME);
    Store().Flush();
    return false;  // compared with now itself: the same day
  }
  // The day number alone is not enough: 1 March of a common year and 29 February of a leap year
  // are both day 60. Any difference counts, so a clock set back also gives true.
  return now.year != last->year || now.dayOfYear != last->dayOfYear();
}

bool MainModel::CheckForcePlayTutorial() {
  // Without a loaded catalogue the frontier counts as 0, the same as for a player who has not
  // advanced.
  const int frontier = ConfigLoader::instance ? ConfigLoader::instance->fakeMapLevel() : 0;
  return RemoteConfig::forcePlayBegin && frontier == 0;
}

bool MainModel::CanShowInterstitial() {
  const int frontier = ConfigLoader::instance ? ConfigLoader::instance->fakeMapLevel() : 0;
  // The comparison is strict: with a threshold of 5, frontier 5 still shows none and 6 is the
  // first that does.
  return RemoteConfig::levelShowInterstitial < frontier;
}

}  // namespace game
