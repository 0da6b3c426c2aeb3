#pragma once
// The hub of scenes, popups and the economy: class-wide events, and the operations that change the
// currencies, skins and weapons through the game state and then tell the screens, that open scenes and
// popups, and that start a level from the home screen. It keeps no state of its own.
//
// No operation checks a balance: the screens test it before they spend.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/event.h"
#include "game/core/state/kinds.h"
#include "game/core/state/run_records.h"

namespace game {

class MainController {
 public:
  MainController() = delete;

  // ---- Scenes and popups ----

  static inline engine::Event<SceneType> openSceneEvent;
  static inline engine::Event<SceneType> readySceneEvent;  ///< The scene has opened: the overlay is open.
  /// (open, what to run when the transition has finished)
  static inline engine::Event<bool, std::function<void()>> sceneTransitionEvent;
  static inline engine::Event<PopupType, bool> openPopupEvent;  ///< (popup, play its opening animation)
  static inline engine::Event<PopupType> closePopupEvent;
  static inline engine::Event<> finishPopupEvent;  ///< The last dialog has closed.
  static inline engine::Event<bool> activeReadyEvent;
  static inline engine::Event<bool, int> activeLoadingEvent;  ///< (show, child index)
  static inline engine::Event<std::string> noticeEvent;
  static inline engine::Event<bool> worldChangeEvent;  ///< (at the home screen's start)
  static inline engine::Event<PopupType, bool> activeHandOnButtonEvent;
  static inline engine::Event<PlayMode, bool> activateEventModeView;
  static inline engine::Event<PlayMode, bool> introduceNewModeEvent;
  static inline engine::Event<int, int> showWorldLevelsEvent;  ///< (world, 0)
  static inline engine::Event<> guideFindStar;

  // ---- Counters and rewards ----

  static inline engine::Event<int> updateCoinEvent;      ///< (coins to show)
  static inline engine::Event<int> updateCoinFakeEvent;  ///< (final coins)
  static inline engine::Event<int> updateHeartEvent;     ///< (hearts to show)
  static inline engine::Event<int> updateStarEvent;      ///< (stars to show)
  static inline engine::Event<int> bonusHeartEvent;      ///< (hearts granted): the fly-in
  static inline engine::Event<int> bonusCoinEvent;       ///< (coins granted): the fly-in
  static inline engine::Event<> notifyRewardsEvent;      ///< The home screen's reward dots refresh.
  static inline engine::Event<> claimX2DailyRewardEvent;
  static inline engine::Event<> resetUiEvent;
  static inline engine::Event<std::optional<LevelResult>>
      updateLevelResultEvent;  ///< (the last result or none)
  static inline engine::Event<LevelResult> showLevelResultInLevelSelectionEvent;
  static inline engine::Event<> updateSpinEvent;
  static inline engine::Event<> updateKeyTreasureEvent;

  // ---- Shop, skins and weapons ----

  static inline engine::Event<> updateShopPurchaseEvent;  ///< Every shop row refreshes itself.
  static inline engine::Event<ShopTabTypes> onShopOpenSpecificTabEvent;
  static inline engine::Event<> onChangeTabShopEvent;
  static inline engine::Event<> updateCharacterEvent;
  static inline engine::Event<std::string> equipWeaponEvent;  ///< (the weapon's skin id)

  // ---- Economy: every change of a balance is saved at once ----

  static void UpdateCoin(int delta);
  /// A delta of 0 only saves and refreshes.
  static void UpdateHeart(int delta);
  static void UpdateStar(int delta);
  static void BonusCoin(int coins);
  static void BonusHeart(int hearts);
  /// The run's coins are granted a second time.
  static void X2LevelReward();
  /// Counters that count up during fly-ins: they show the value and change nothing.
  static void SimulateUpdateCoin(int value) { updateCoinEvent.Raise(value); }
  static void SimulateUpdateStar(int value) { updateStarEvent.Raise(value); }
  static void SimulateUpdateHeart(int value) { updateHeartEvent.Raise(value); }
  static void UpdateFakeCoin(int coins) { updateCoinFakeEvent.Raise(coins); }
  static void NotifyRewards() { notifyRewardsEvent.Raise(); }

  // ---- Skins and weapons ----

  /// The caller has already taken the price.
  static void BuySkinWithCoin(std::string_view skin);
  static void BuySkinWithAds(std::string_view skin);
  static void BuyWeaponWithCoin(std::string_view weapon);
  static void BuyWeaponWithAds(std::string_view weapon);
  static void SelectSkin(std::string_view skin);
  static void SelectWeapon(std::string_view weapon);
  /// Worn for the current level only.
  static void TrySkin(std::string_view skin);
  /// Worn for the current level only, and equipped.
  static void TryWeapon(WeaponName weapon);
  /// The hero and its view change weapon; the first time a weapon is equipped it is saved, with the
  /// hold-to-charge hint for the battle axes.
  static void EquipWeapon(WeaponName weapon);

  // ---- Scenes, popups and screens ----

  static void OpenScene(SceneType scene) { openSceneEvent.Raise(scene); }
  static void SceneReady(SceneType scene) { readySceneEvent.Raise(scene); }
  /// With no transition listening nothing happens and `done` never runs.
  static void DoSceneTrasition(bool open, std::function<void()> done) {
    sceneTransitionEvent.Raise(open, std::move(done));
  }
  static void OpenPopup(PopupType popup, bool animated) { openPopupEvent.Raise(popup, animated); }
  static void ClosePopup(PopupType popup) { closePopupEvent.Raise(popup); }
  static void FinishPopup() { finishPopupEvent.Raise(); }
  static void ActiveReady(bool ready) { activeReadyEvent.Raise(ready); }
  /// Silent while the remote mask transition is configured.
  static void ActiveLoading(bool show, int childIndex);
  /// The home screen's first frame: character, last result, hearts, then the world.
  static void UpdateUI();
  static void ChangeWorld(bool init) { worldChangeEvent.Raise(init); }
  static void SelectTabShopByType(ShopTabTypes tab) { onShopOpenSpecificTabEvent.Raise(tab); }
  static void OnChangeTabShop() { onChangeTabShopEvent.Raise(); }
  static void UpdateShopItem() { updateShopPurchaseEvent.Raise(); }
  static void ClaimX2DailyReward() { claimX2DailyRewardEvent.Raise(); }
  static void ShowNotice(std::string_view message) { noticeEvent.Raise(std::string(message)); }
  static void ActiveHandOnButton(PopupType button, bool show) { activeHandOnButtonEvent.Raise(button, show); }
  /// Raises first, then records the mode as introduced.
  static void IntroduceNewMode(PlayMode mode, bool show);
  static void ShowWorldLevels(int world) { showWorldLevelsEvent.Raise(world, 0); }
  static void ShowResultInLevelSelection(const LevelResult& result) {
    showLevelResultInLevelSelectionEvent.Raise(result);
  }
  static void ActivateEventModeView(PlayMode mode, bool show) { activateEventModeView.Raise(mode, show); }
  static void GuideFindStar() { guideFindStar.Raise(); }

  // ---- Levels and start-up ----

  /// The boot: the save block, then the stat upgrades.
  static void LoadConfig(std::string_view ignored = "");
  /// A new run, then the interstitial "play" when the remote switch is on, the closing transition and the
  /// game.
  static void PlayGame(int world, int level, PlayMode mode);
  static void ReplayGame(int world, int level, PlayMode mode);
  /// The transition into the game, after the interstitial "play" when the remote switch is on.
  static void TransitionSceneGame();
  /// The home screen's skip after a failed run: a rewarded video, then the frontier is passed with no stars
  /// and the next level opens.
  static void SkipLevel();

  static void Reset();
};

}  // namespace game
