/*
 * Applies changes to the current run's records in MainModel and tells listeners through the
 * class-wide events. Operations on gameInfo or levelResult test the pointer first, because there
 * may be no run or no result at that moment. Some operations call others: UpdatePoint goes through
 * UpdatePointStars, and the finish and boss steps go through the player and input relays. Reset
 * drops the handlers of the events.
 */
#include "game/core/events/game_controller.h"

#include <algorithm>

#include "engine/base/static_state.h"
#include "engine/scene/time.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"

namespace game {

// ---- In-level state ----

void GameController::UpdateHealth(int heath) {
  if (!MainModel::gameInfo) return;
  GameInfo& run = *MainModel::gameInfo;
  if (run.health <= 0 || run.immortal()) return;
  // Stamped for gains as well as losses, so a heal also starts the short span in which further
  // changes are ignored.
  run.startImmortalTime = engine::Time::time();
  // At health 2, a change of +3 is cut from 5 to the cap of 3; at health 1, a change of -2 leaves
  // -1.
  run.health = std::min(run.health + heath, MapConstant::MAX_HEALTH);
  updateHealthEvent.Raise(run.health);
  // Only a loss counts as a hurt. The flag tests 0 or below because the health can drop past zero.
  if (heath < 0) ballHurtEvent.Raise(run.health <= 0);
}

void GameController::UpdateCoin(int coins) {
  if (!MainModel::gameInfo) return;
  MainModel::gameInfo->levelCoin += coins;
  updateLevelCoinEvent.Raise();
}

void GameController::UpdateHeart(int delta, std::optional<glm::vec3> source) {
  MainModel::UpdateHeart(delta);
  // Listeners get the new total, not the delta, so this has to follow the update above.
  updateHeartEvent.Raise(MainModel::totalHeart, source);
}

void GameController::UpdatePoint(int stars, std::optional<glm::vec3> item, int direction) {
  if (!MainModel::levelResult) return;
  LevelResult& result = *MainModel::levelResult;
  result.point += stars;
  // Handlers of the score events run inside this call and may drop the result, after which
  // `result` must not be used.
  if (result.playMode == PlayMode::Normal) UpdatePointStars(stars);
  // Tested and read afresh for that reason; when the result is gone, the star counter event is
  // skipped.
  if (MainModel::levelResult) updatePointEvent.Raise(MainModel::levelResult->remainPoint(), item, direction);
}

void GameController::UpdatePointStars(int /*stars*/) {
  // The text effect is raised before the score refresh, so its handlers run first.
  activeTextEffectScoreEvent.Raise();
  updateScoreEvent.Raise();
}

void GameController::UpdatePointMonster(int /*points*/) { updateScoreEvent.Raise(); }

void GameController::UpdateKeyTreasure(int count, glm::vec3 item, int direction) {
  if (!MainModel::gameInfo) return;
  MainModel::gameInfo->treasureKeys += count;
  updateTreasureKeyEvent.Raise(MainModel::gameInfo->treasureKeys, item, direction);
}

void GameController::PickupKey(std::string_view key) {
  if (!MainModel::gameInfo) return;
  MainModel::gameInfo->AddKey(key);
  keyPickupEvent.Raise(static_cast<int>(MainModel::gameInfo->keys.size()));
}

void GameController::RemoveKey(std::string_view key) {
  if (!MainModel::gameInfo) return;
  MainModel::gameInfo->RemoveKey(key);
  keyPickupEvent.Raise(static_cast<int>(MainModel::gameInfo->keys.size()));
}

void GameController::ActiveKey(std::string_view key, glm::vec2 lockPosition) {
  // The held key is only checked here and not used up; taking it away is RemoveKey's work.
  if (!MainModel::gameInfo || !MainModel::gameInfo->HasKey(key)) return;
  keyActiveEvent.Raise(std::string(key), lockPosition);
}

void GameController::SavePoint(glm::vec2 position) {
  if (!MainModel::gameInfo) return;
  MainModel::gameInfo->savePoint = position;
  checkedPointEvent.Raise();
}

void GameController::DoTrigger(std::string_view key, bool state, engine::Ref<engine::Object> source) {
  triggerEvent.Raise(std::string(key), state, std::move(source));
}

void GameController::KeepSkin(std::string_view skin) {
  // The run's result is optional here: without one, the skin is still recorded in MainModel as
  // available to collect.
  if (MainModel::levelResult) MainModel::levelResult->skin = skin;
  MainModel::SetAvailableSkinToCollect(skin);
}

void GameController::KeepWeapon(std::string_view weapon) {
  if (MainModel::levelResult) MainModel::levelResult->weapon = weapon;
  MainModel::SetAvailableWeaponToCollect(weapon);
}

void GameController::CollectWeapon(std::string_view weapon) {
  MainModel::BuyWeapon(weapon);
  MainModel::SetCurrentWeapon(weapon);
  const GameConfigObject* config = ConfigLoader::Config();
  const WeaponConfig* row = config ? config->GetWeaponBySkinName(weapon) : nullptr;
  // By now the weapon is already owned and current, so a missing row only skips the equipping
  // step.
  if (!row) {
    engine::LogError("the weapon \"{}\" was collected with no weapon configured", weapon);
    return;
  }
  MainController::EquipWeapon(row->weaponName);
}

void GameController::ActiveBoostItem(const BoostItemOffer& item) {
  activeBoostItemEvent.Raise(item);
  // A damage offer makes get_if return null, so for it the event is the only effect. Handlers of a
  // health offer run before the multiplication and see the old health.
  if (const auto* health = std::get_if<BoostHealthItem>(&item); health && MainModel::gameInfo) {
    MainModel::gameInfo->health *= health->ratio;
  }
}

// ---- Relays with more than one step ----

void GameController::ChangeCameraOffset(engine::Ref<ObjectChangeCameraOffset> zone, bool entered) {
  changeCameraOffsetEvent.Raise(std::move(zone), entered);
}

void GameController::Finish(glm::vec3 start, glm::vec3 end) {
  // Converting to vec2 drops z. Handlers of the finish run before the hero is told to stop.
  finishEvent.Raise(glm::vec2(start), glm::vec2(end));
  // True marks this stop as the one at the finish.
  StopPlayer(true);
}

void GameController::BossAppear() {
  // Input goes off before the boss event, so handlers that start the boss's entrance find it
  // already disabled.
  ActiveInput(false);
  bossAppearEvent.Raise();
}

void GameController::BossReady() {
  // The reverse of BossAppear: input is back before handlers learn that the boss is ready.
  ActiveInput(true);
  bossReadyEvent.Raise();
}

// ---- Static state ----

void GameController::Reset() {
  // The fold clears each event passed in, whatever its argument types. The events are static and
  // outlive a run, so a handler left in one would still be called later; a newly declared event
  // has to be added to one of these lists.
  auto clear = [](auto&... events) { (events.Clear(), ...); };
  clear(updateTargetYCameraEvent, updateRevivalCameraEvent, zoomCameraEvent, shakeCameraEvent,
        vibrateCameraEvent, vibrateCameraYEvent, vibrateCustomEvent, shakeCameraWeakEvent,
        shakeCameraLoopEvent, updateBlendTimeEvent, changeBackgroundEvent, changeCameraOffsetEvent,
        updateWeatherEvent);
  clear(stopPlayerEvent, resumePlayerEvent, activeInputEvent, changeSkinEvent, showCollectWeaponEffectEvent,
        activeMagnetEvent, teleportEvent, maskTeleClosedEvent, activateInputTutorialEvent, playerWinEvent);
  clear(updateHeartEvent, updateHealthEvent, ballHurtEvent, updatePointEvent, updateTreasureKeyEvent,
        updateLevelCoinEvent, updateScoreEvent, activeTextEffectScoreEvent, keyPickupEvent, keyActiveEvent,
        getCoinAdsEvent, getStarAdInGameEvent, getStarsEvent, activeBoostItemEvent, useBoostItemEvent,
        boostItemEvent, eatItemEvent);
  clear(loadMapEvent, initUIEvent, levelLoadedEvent, readyEvent, showProgressLevelEvent, readyPlayEvent,
        finishEvent, quitEvent, checkedPointEvent, buffHeartEvent, loadSavePointEvent);
  clear(triggerEvent, monsterDeadEvent, objectDestroyedEvent, updateBossHpEvent, bossAppearEvent,
        bossReadyEvent, skipCutsceneEvent, maskSkipCutsceneClosedEvent, activateUIGameSceneEvent,
        onDisableIngamePubscaleAd);
}

STATIC_STATE(GameController);

}  // namespace game
