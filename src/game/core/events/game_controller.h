#pragma once
// The hub of a level run: class-wide events, and the operations that change the current run (the game state's
// GameInfo and LevelResult) and then raise them. Level objects, the hero, weapons, monsters, bosses and the
// game screen call the operations; the camera, the hero, level objects and the screens listen.
//
// An operation changes its state before it raises its events unless its comment says otherwise. Handlers may
// call back into the hub while an event is raised; they see the state of the step that raised it.
//
// After the home button has dropped the run's result the level runs on until the screen changes: the
// operations that need a result (points, the win, the fail, the level's readiness) then do nothing.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "game/core/state/kinds.h"
#include "game/core/state/run_records.h"

namespace game {

class ObjectChangeCameraOffset;

/// An offer of the boost panel.
using BoostItemOffer = std::variant<BoostDamageItem, BoostHealthItem>;

class GameController {
 public:
  GameController() = delete;

  // ---- Camera ----

  static inline engine::Event<float> updateTargetYCameraEvent;       ///< (height)
  static inline engine::Event<glm::vec3> updateRevivalCameraEvent;   ///< (checkpoint)
  static inline engine::Event<float, float> zoomCameraEvent;         ///< (ratio, seconds)
  static inline engine::Event<> shakeCameraEvent;                    ///< A strong shake.
  static inline engine::Event<float> vibrateCameraEvent;             ///< (force)
  static inline engine::Event<> vibrateCameraYEvent;                 ///<
  static inline engine::Event<glm::vec3, float> vibrateCustomEvent;  ///< (amplitude per axis, seconds)
  static inline engine::Event<> shakeCameraWeakEvent;                ///< A weak shake.
  static inline engine::Event<float> shakeCameraLoopEvent;           ///< (seconds)
  static inline engine::Event<float> updateBlendTimeEvent;           ///< (seconds)
  static inline engine::Event<Season, float> changeBackgroundEvent;  ///< (season, fade seconds)
  /// (zone, entered)
  static inline engine::Event<engine::Ref<ObjectChangeCameraOffset>, bool> changeCameraOffsetEvent;
  static inline engine::Event<Weather> updateWeatherEvent;

  // ---- The hero and input ----

  static inline engine::Event<bool> stopPlayerEvent;  ///< (at the finish)
  static inline engine::Event<> resumePlayerEvent;
  static inline engine::Event<bool> activeInputEvent;
  static inline engine::Event<std::string> changeSkinEvent;  ///< (skin id)
  static inline engine::Event<std::string, std::string>
      showCollectWeaponEffectEvent;  ///< (skin id, weapon id)
  static inline engine::Event<> activeMagnetEvent;
  static inline engine::Event<glm::vec3> teleportEvent;        ///< (destination)
  static inline engine::Event<glm::vec3> maskTeleClosedEvent;  ///< (destination): the overlay has closed.
  static inline engine::Event<InputTutorialType, InputTutorialTarget, bool> activateInputTutorialEvent;
  static inline engine::Event<> playerWinEvent;

  // ---- The run's counters ----

  /// (hearts in total, where the heart came from)
  static inline engine::Event<int, std::optional<glm::vec3>> updateHeartEvent;
  static inline engine::Event<int> updateHealthEvent;  ///< (the three-heart health)
  static inline engine::Event<bool> ballHurtEvent;     ///< (the three-heart health reached 0)
  /// (stars left, where the star was, fly direction)
  static inline engine::Event<int, std::optional<glm::vec3>, int> updatePointEvent;
  /// (treasure keys, where the key was, fly direction)
  static inline engine::Event<int, std::optional<glm::vec3>, int> updateTreasureKeyEvent;
  static inline engine::Event<> updateLevelCoinEvent;
  static inline engine::Event<> updateScoreEvent;
  static inline engine::Event<> activeTextEffectScoreEvent;
  static inline engine::Event<int> keyPickupEvent;                                  ///< (door keys held)
  static inline engine::Event<std::string, glm::vec2> keyActiveEvent;               ///< (key, lock position)
  static inline engine::Event<int, std::optional<glm::vec3>> getCoinAdsEvent;       ///< (coins, source)
  static inline engine::Event<int, std::optional<glm::vec3>> getStarAdInGameEvent;  ///< (stars, source)
  static inline engine::Event<int> getStarsEvent;                                   ///< (stars)
  static inline engine::Event<BoostItemOffer> activeBoostItemEvent;
  static inline engine::Event<BoostItemOffer> useBoostItemEvent;
  static inline engine::Event<> boostItemEvent;
  static inline engine::Event<> eatItemEvent;

  // ---- The run's steps ----

  static inline engine::Event<> loadMapEvent;    ///< The level loader loads the level template.
  static inline engine::Event<int> initUIEvent;  ///< (stars placed in the level)
  static inline engine::Event<> levelLoadedEvent;
  static inline engine::Event<> readyEvent;
  static inline engine::Event<> showProgressLevelEvent;
  static inline engine::Event<> readyPlayEvent;                   ///< Input and coins start.
  static inline engine::Event<glm::vec2, glm::vec2> finishEvent;  ///< (start point, end point)
  static inline engine::Event<QuitGameReason, bool> quitEvent;    ///< (reason, forced)
  static inline engine::Event<> checkedPointEvent;                ///< A checkpoint was taken.
  static inline engine::Event<glm::vec2> buffHeartEvent;  ///< (checkpoint): the revival's heart flies.
  static inline engine::Event<std::optional<glm::vec2>> loadSavePointEvent;  ///< (checkpoint): back in play.

  // ---- Level logic, bosses, cutscenes, screens ----

  /// (key, state, source or none)
  static inline engine::Event<std::string, bool, engine::Ref<engine::Object>> triggerEvent;
  static inline engine::Event<engine::Ref<engine::Object>> monsterDeadEvent;
  static inline engine::Event<engine::Ref<engine::Object>> objectDestroyedEvent;
  static inline engine::Event<int, int> updateBossHpEvent;  ///< (maximum, current)
  static inline engine::Event<> bossAppearEvent;
  static inline engine::Event<> bossReadyEvent;
  static inline engine::Event<> skipCutsceneEvent;
  static inline engine::Event<> maskSkipCutsceneClosedEvent;
  static inline engine::Event<bool> activateUIGameSceneEvent;   ///< (show)
  static inline engine::Event<bool> onDisableIngamePubscaleAd;  ///< (disable)

  // ---- In-level state ----

  /// The heart-family health: ignored while it is gone (0 or below) or within 0.5 s of game time of the last
  /// accepted change; capped at 3, not bounded below.
  static void UpdateHealth(int heath);
  /// Picked coins, each worth 5 at the level's end.
  static void UpdateCoin(int coins);
  /// Hearts of the saved total (saved), then the counters.
  static void UpdateHeart(int delta, std::optional<glm::vec3> source = std::nullopt);
  /// Stars collected; the score events in `Normal` mode only.
  static void UpdatePoint(int stars, std::optional<glm::vec3> item, int direction);
  static void UpdatePointStars(int stars);
  static void UpdatePointMonster(int points);
  static void UpdateKeyTreasure(int count, glm::vec3 item, int direction);
  /// A key picked twice is held twice.
  static void PickupKey(std::string_view key);
  static void RemoveKey(std::string_view key);
  /// Raises only while the key is held.
  static void ActiveKey(std::string_view key, glm::vec2 lockPosition);
  static void SavePoint(glm::vec2 position);
  static void DoTrigger(std::string_view key, bool state, engine::Ref<engine::Object> source = nullptr);
  static void KeepSkin(std::string_view skin);
  static void KeepWeapon(std::string_view weapon);
  /// Owns and wears the weapon (saved), then equips the weapon configured with that id.
  static void CollectWeapon(std::string_view weapon);
  /// Raises the offer; a health offer then multiplies the three-heart health by its ratio.
  static void ActiveBoostItem(const BoostItemOffer& item);

  // ---- Relays: each raises its event with its arguments ----

  static void UpdateTargetYCamera(float y) { updateTargetYCameraEvent.Raise(y); }
  static void ZoomCamera(float ratio, float time) { zoomCameraEvent.Raise(ratio, time); }
  static void ShakeCamera() { shakeCameraEvent.Raise(); }
  static void ShakeCameraWeak() { shakeCameraWeakEvent.Raise(); }
  static void ShakeCameraLoop(float time) { shakeCameraLoopEvent.Raise(time); }
  static void VibrateCustom(glm::vec3 vibration, float duration) {
    vibrateCustomEvent.Raise(vibration, duration);
  }
  static void VibrateCamera(float force) { vibrateCameraEvent.Raise(force); }
  static void VibrateCameraY() { vibrateCameraYEvent.Raise(); }
  static void UpdateBlendTime(float time) { updateBlendTimeEvent.Raise(time); }
  static void ChangeBackground(Season season, float fadeTime) {
    changeBackgroundEvent.Raise(season, fadeTime);
  }
  static void ChangeCameraOffset(engine::Ref<ObjectChangeCameraOffset> zone, bool entered);
  static void UpdateWeather(Weather weather) { updateWeatherEvent.Raise(weather); }
  static void ActiveInput(bool active) { activeInputEvent.Raise(active); }
  static void StopPlayer(bool isFinish) { stopPlayerEvent.Raise(isFinish); }
  static void ResumePlayer() { resumePlayerEvent.Raise(); }
  /// The finish gate: `finishEvent` with both points in 2D, then the hero stops.
  static void Finish(glm::vec3 start, glm::vec3 end);
  /// Input off, then `bossAppearEvent`.
  static void BossAppear();
  /// Input on, then `bossReadyEvent`.
  static void BossReady();
  static void UpdateBossHp(int maximum, int current) { updateBossHpEvent.Raise(maximum, current); }
  static void ActiveMagnet() { activeMagnetEvent.Raise(); }
  static void GetCoinAdsIngame(int coins, std::optional<glm::vec3> source) {
    getCoinAdsEvent.Raise(coins, source);
  }
  static void GetStarAdInGame(int stars, glm::vec3 position) { getStarAdInGameEvent.Raise(stars, position); }
  static void GetStars(int stars) { getStarsEvent.Raise(stars); }
  static void Teleport(glm::vec3 destination) { teleportEvent.Raise(destination); }
  static void MaskTeleClosed(glm::vec3 destination) { maskTeleClosedEvent.Raise(destination); }
  static void SkipCutscene() { skipCutsceneEvent.Raise(); }
  static void MaskSkipCutsceneClosed() { maskSkipCutsceneClosedEvent.Raise(); }
  static void ActivateUI(bool show) { activateUIGameSceneEvent.Raise(show); }
  static void MonsterDead(engine::Ref<engine::Object> monster) { monsterDeadEvent.Raise(std::move(monster)); }
  static void ObjectDestroyed(engine::Ref<engine::Object> object) {
    objectDestroyedEvent.Raise(std::move(object));
  }
  static void ChangeSkin(std::string_view skin) { changeSkinEvent.Raise(std::string(skin)); }
  static void ActivateInputTutorial(InputTutorialType type, InputTutorialTarget target, bool show) {
    activateInputTutorialEvent.Raise(type, target, show);
  }
  static void ShowCollectWeaponEffect(std::string_view skin, std::string_view weapon) {
    showCollectWeaponEffectEvent.Raise(std::string(skin), std::string(weapon));
  }
  static void DisableIngamePubscaleAd(bool disable) { onDisableIngamePubscaleAd.Raise(disable); }
  static void UseBoostItem(const BoostItemOffer& item) { useBoostItemEvent.Raise(item); }
  static void BoostItem() { boostItemEvent.Raise(); }
  static void EatItem() { eatItemEvent.Raise(); }
  static void PlayerWin() { playerWinEvent.Raise(); }

  // ---- The run's lifecycle (level_run.cpp) ----

  /// The game screen's first frame: the counters, the level's load, the hero's hit points.
  static void Init();
  /// The level template is in place: counts its stars, starts its display and analytics.
  static void LevelReady();
  /// The scene is ready; the progress bar shows from the second level on.
  static void Ready();
  static void ShowProgressLevel() { showProgressLevelEvent.Raise(); }
  static void ReadyPlay() { readyPlayEvent.Raise(); }
  /// The win, at most once a run: credits coins, stars, best stars, progress and bosses, then quits.
  static void CompleteLevel();
  /// The revive popup was declined; the caller quits with `Fail`.
  static void FailLevel();
  static void Quit(QuitGameReason reason, bool force) { quitEvent.Raise(reason, force); }
  /// The home button: leaves without a result.
  static void QuitLevel();
  /// Records the level as passed with no stars and starts the next one.
  static void SkipLevel();
  /// A fresh run of the same level.
  static void RestartGame(bool force);
  /// The hero's death animation has ended: a heart is spent and the hero revives, or the revive popup opens.
  static void RestartLevel();
  /// Back at the checkpoint, or the level restarts when none was reached.
  static void Revive();
  /// The camera has reached the checkpoint.
  static void BuffHeart();
  /// The revival's heart has reached the hero: back in play with immunity and hit points raised by their
  /// maximum.
  static void DoRevival();

  static void Reset();
};

}  // namespace game
