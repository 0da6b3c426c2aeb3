/*
 * Applies changes of balances, skins and weapon choices to the game state and then raises an
 * event, so a listener that reads the model finds the new value. Starting a level follows a chain:
 * a new run record, possibly an interstitial, the closing transition, then the Game scene. The run
 * has to exist before the chain begins, since nothing later in it creates one. Ads go through a
 * service that may be absent, and the two helpers at the top decide what happens then.
 */
#include "game/core/events/main_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"
#include "game/core/state/stat_upgrades.h"
#include "game/core/util/enum_text.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {

/// An interstitial through the ads service; without the service the flow goes on at once.
void ShowInterstitial(std::string_view placement, std::function<void()> then) {
  if (AdsManager::api) {
    AdsManager::api->ShowInterstitial(std::string(placement), std::move(then));
  } else {
    // Runs before this function returns, whereas the service receives the continuation to call
    // itself.
    then();
  }
}

/// A rewarded video through the ads service; without the service there is no video and no reward.
void ShowVideoReward(std::string_view placement, std::function<void()> reward) {
  if (AdsManager::api) {
    AdsManager::api->ShowVideoReward(std::string(placement), std::move(reward));
  } else {
    // The reward callback is dropped, so whatever the caller put in it, such as a level skip, does
    // not happen.
    MainController::ShowNotice(GameConstant::MESSAGE_NO_ADS);
  }
}

/// The transition closes, then the game opens.
void CloseIntoGame() {
  // The scene opens only from the transition's callback, so the game is not entered unless
  // something listens to sceneTransitionEvent and runs it.
  MainController::DoSceneTrasition(false, [] { MainController::OpenScene(SceneType::Game); });
}

/// The weapon component's skin id of a configured weapon.
std::optional<std::string> WeaponSkin(WeaponName weapon) {
  const GameConfigObject* config = ConfigLoader::Config();
  // A missing configuration and a missing row both end as a null row, so one test covers the two.
  const WeaponConfig* row = config ? config->GetWeapon(weapon) : nullptr;
  if (!row) {
    engine::LogError("the weapon {} is not configured", EnumName(weapon));
    return std::nullopt;
  }
  // The linked weapon's own skin wins; the name written in the row serves only when no weapon is
  // linked.
  return row->weapon ? row->weapon->skin : row->weaponSkinName;
}

}  // namespace

// ---- Economy ----

void MainController::UpdateCoin(int delta) {
  MainModel::UpdateTotalCoin(delta);
  updateCoinEvent.Raise(MainModel::totalCoin);
  NotifyRewards();
}

void MainController::UpdateHeart(int delta) {
  MainModel::UpdateHeart(delta);
  updateHeartEvent.Raise(MainModel::totalHeart);
  NotifyRewards();
}

void MainController::UpdateStar(int delta) {
  MainModel::UpdateTotalStar(delta);
  updateStarEvent.Raise(MainModel::totalStar);
}

// The total already holds the coins when the event is raised, and the event carries the amount
// granted, not the new total. A listener must not add it to the balance again.
void MainController::BonusCoin(int coins) {
  MainModel::UpdateTotalCoin(coins);
  bonusCoinEvent.Raise(coins);
  NotifyRewards();
}

void MainController::BonusHeart(int hearts) {
  MainModel::UpdateHeart(hearts);
  bonusHeartEvent.Raise(hearts);
}

void MainController::X2LevelReward() {
  if (!MainModel::levelResult) return;
  // The result holds coins before the ratio: a result of 11 adds another 11 * 5 = 55, the same
  // amount CompleteLevel credited.
  BonusCoin(MainModel::levelResult->coin * MapConstant::COIN_RATIO);
  resetUiEvent.Raise();
}

// ---- Skins and weapons ----

void MainController::BuySkinWithCoin(std::string_view skin) {
  MainModel::BuySkin(skin);
  TrackingManager::UnlockSkin(skin);
}

void MainController::BuySkinWithAds(std::string_view skin) {
  MainModel::BuySkin(skin);
  TrackingManager::UnlockSkin(skin);
}

// Unlike skins, weapon purchases send no tracking event from here.
void MainController::BuyWeaponWithCoin(std::string_view weapon) { MainModel::BuyWeapon(weapon); }

void MainController::BuyWeaponWithAds(std::string_view weapon) { MainModel::BuyWeapon(weapon); }

void MainController::SelectSkin(std::string_view skin) {
  MainModel::SetCurrentSkin(skin);
  // The event carries no skin, so listeners have to read the model; the choice must be stored
  // before the raise.
  updateCharacterEvent.Raise();
}

void MainController::SelectWeapon(std::string_view weapon) {
  MainModel::SetCurrentWeapon(weapon);
  updateCharacterEvent.Raise();
}

void MainController::TrySkin(std::string_view skin) {
  MainModel::trySkin = skin;
  GameController::ChangeSkin(skin);
}

void MainController::TryWeapon(WeaponName weapon) {
  // Looked up before anything is stored, so an unconfigured weapon leaves the earlier trial weapon
  // in place.
  std::optional<std::string> skin = WeaponSkin(weapon);
  if (!skin) return;
  MainModel::tryWeapon = *skin;
  EquipWeapon(weapon);
}

void MainController::EquipWeapon(WeaponName weapon) {
  std::optional<std::string> skin = WeaponSkin(weapon);
  if (!skin) return;
  // Raised on every call, also for a weapon equipped before; the list test below holds back only
  // the hint and the save.
  equipWeaponEvent.Raise(*skin);
  const std::vector<std::string>& equipped = MainModel::equipedWeapons;
  // The list holds WeaponName member names, not skin ids, so the search uses EnumName and would
  // miss with the skin found above.
  if (std::find(equipped.begin(), equipped.end(), EnumName(weapon)) != equipped.end()) return;
  if (weapon == WeaponName::BattleAxe || weapon == WeaponName::VerovBattleAxe) {
    GameController::ActivateInputTutorial(InputTutorialType::Hold, InputTutorialTarget::Fight, true);
  }
  MainModel::SaveEquipWeapons(weapon);
}

// ---- Screens ----

void MainController::ActiveLoading(bool show, int childIndex) {
  if (RemoteConfig::useVMask) return;
  activeLoadingEvent.Raise(show, childIndex);
}

void MainController::UpdateUI() {
  updateCharacterEvent.Raise();
  // The result is optional: after QuitLevel has cleared it, listeners receive an empty one and
  // must handle that.
  updateLevelResultEvent.Raise(MainModel::levelResult);
  updateHeartEvent.Raise(MainModel::totalHeart);
  updateSpinEvent.Raise();
  updateKeyTreasureEvent.Raise();
  ChangeWorld(true);
}

void MainController::IntroduceNewMode(PlayMode mode, bool show) {
  introduceNewModeEvent.Raise(mode, show);
  ConfigLoader::SaveIntroducedModes(mode);
}

// ---- Levels and start-up ----

void MainController::LoadConfig(std::string_view) {
  MainModel::LoadConfig();
  UpgradeModel::LoadConfig();
}

void MainController::PlayGame(int world, int level, PlayMode mode) {
  // InitGameInfo takes the level before the world, the reverse of this method's parameters. Both
  // are ints, so a swap would compile. It must also run first, because the replay test below reads
  // the new run's result.
  MainModel::InitGameInfo(level, world, mode);
  if (mode == PlayMode::Boss) {
    const GameConfigObject* config = ConfigLoader::Config();
    // For a boss run the level is an index into bossLevels: with 3 entries, 0 to 2 are accepted
    // and 3 clears no notice, though the game still opens.
    if (config && level >= 0 && level < static_cast<int>(config->bossLevels.size())) {
      MainModel::ClearNotiBossUnlock(config->bossLevels[static_cast<size_t>(level)].bossName);
    }
  } else if (mode == PlayMode::Normal && MainModel::levelResult->isReplay) {
    TrackingManager::Impression("IMPRESSION_SELECT_LEVEL_REPLAY");
  }
  TransitionSceneGame();
}

void MainController::TransitionSceneGame() {
  if (RemoteConfig::showIntersNextLevel) {
    ShowInterstitial("play", CloseIntoGame);
  } else {
    CloseIntoGame();
  }
}

void MainController::ReplayGame(int world, int level, PlayMode mode) {
  MainModel::InitGameInfo(level, world, mode);
  // The interstitial is requested on every replay; showIntersNextLevel governs only
  // TransitionSceneGame.
  ShowInterstitial("replay", CloseIntoGame);
}

void MainController::SkipLevel() {
  // All the work sits in the reward callback, so until the video is rewarded no progress is saved
  // and no run is replaced.
  ShowVideoReward("skip_level", [] {
    // Level and world come from the saved frontier, while the mode and the path come from the last
    // run, if there is one.
    const int level = ConfigLoader::mapLevel();
    const int world = ConfigLoader::worldLevel();
    const PlayMode mode = MainModel::gameInfo ? MainModel::gameInfo->playMode : PlayMode::Normal;
    const std::string levelPath = MainModel::gameInfo ? MainModel::gameInfo->levelPath : std::string();
    TrackingManager::SkipLevelHome(level, world);
    if (ConfigLoader::instance) ConfigLoader::instance->SaveMapLevel(level, world, 0, mode);
    if (ConfigLoader::IsBossLevel(levelPath))
      MainModel::UpdateBossCollection(ConfigLoader::GetBossName(levelPath));
    // The frontier is read again instead of reusing level and world, which still name the level
    // just skipped.
    MainModel::InitGameInfo(ConfigLoader::mapLevel(), ConfigLoader::worldLevel(), mode);
    CloseIntoGame();
  });
}

// ---- Static state ----

void MainController::Reset() {
  // The fold clears the listed events one by one, whatever their argument types.
  auto clear = [](auto&... events) { (events.Clear(), ...); };
  // These three calls together name every event declared in the class. A new event has to be added
  // to one of them, or its listeners survive a Reset.
  clear(openSceneEvent, readySceneEvent, sceneTransitionEvent, openPopupEvent, closePopupEvent,
        finishPopupEvent, activeReadyEvent, activeLoadingEvent, noticeEvent, worldChangeEvent,
        activeHandOnButtonEvent, activateEventModeView, introduceNewModeEvent, showWorldLevelsEvent,
        guideFindStar);
  clear(updateCoinEvent, updateCoinFakeEvent, updateHeartEvent, updateStarEvent, bonusHeartEvent,
        bonusCoinEvent, notifyRewardsEvent, claimX2DailyRewardEvent, resetUiEvent, updateLevelResultEvent,
        showLevelResultInLevelSelectionEvent, updateSpinEvent, updateKeyTreasureEvent);
  clear(updateShopPurchaseEvent, onShopOpenSpecificTabEvent, onChangeTabShopEvent, updateCharacterEvent,
        equipWeaponEvent);
}

STATIC_STATE(MainController);

}  // namespace game
