#pragma once
// The home screen: the frontier level with the play button, the hero in the current skin and weapon, the
// heart total, the buttons that open the popups with their news dots, and the hint hand that points at
// buttons. On entry it opens the popups that are due (reward skin, daily reward, boss collection), then
// plays out the result of the level just played: the win with its effect, jingle, doubled-reward buttons
// and coin and star fly-ins, or the fail jingle. A win waits while popups show and plays when the last one
// has closed. It also counts down the combo offer on the keep-combo button.
//
// The coin and star counters and the bonus fly-ins are widgets of their own (currency_widgets.h).

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/core/state/kinds.h"
#include "game/core/state/run_records.h"

namespace game {

class MainScene : public engine::Component {
 public:
  // Texts.
  engine::Ref<engine::UiText> m_textHeart;
  engine::Ref<engine::UiText> m_textLevel;
  engine::Ref<engine::UiText> m_textLevelButtonPlay;
  engine::Ref<engine::UiText> m_textLevelButtonNext;
  engine::Ref<engine::UiText> m_textKeepComboCountdown;
  // The hero and his picture, the hint hand and the world's picture.
  engine::Ref<engine::UiImage> m_avatar;
  engine::Ref<engine::SkeletonAnimation> m_characterSpine;
  engine::Ref<engine::SkeletonAnimation> m_hand;
  engine::Ref<engine::UiImage> m_background;
  // The result panels: complete (with "button-select-level", "button-x2-reward" and its "hand",
  // "button-x2-reward-ads", "text-nothanks"), failed, and the win effect.
  engine::Ref<engine::Object> m_objComplete;
  engine::Ref<engine::Object> m_objFail;
  engine::Ref<engine::Object> m_effectWin;
  // Buttons.
  engine::Ref<engine::Object> m_buttonPlay;  ///< With a child "hand".
  std::vector<engine::Ref<engine::Object>> m_playButtons;
  engine::Ref<engine::Object> m_buttonModeSelection;  ///< With "spine" and "noti".
  engine::Ref<engine::Object> m_buttonShop;           ///< With "noti".
  engine::Ref<engine::Object> m_buttonKeepCombo;      ///< With "spine".
  engine::Ref<engine::Object> m_buttonUpgradeStats;   ///< Its third child is its dot.
  engine::Ref<engine::Object> m_buttonBag;            ///< With "noti".
  // Fly-in anchors.
  engine::Ref<engine::Transform> m_coinLevelStartPos;
  engine::Ref<engine::RectTransform> m_coinCompleteHolder;  ///< With a child "coin", the template.
  engine::Ref<engine::Transform> m_coinCompleteFinishPos;
  engine::Ref<engine::RectTransform> m_starCompleteHolder;  ///< With a child "star".
  engine::Ref<engine::Transform> m_starCompleteFinishPos;
  // The upgrade introduction: a darkening mask and its circular opening.
  engine::Ref<engine::RectTransform> m_maskIntroduceUpgrade;
  engine::Ref<engine::RectTransform> m_maskCircle;
  // Sound.
  std::string m_music;  ///< The home music when the world names none.
  engine::Asset<engine::AudioClip> m_audioCollectCoin;
  engine::Asset<engine::AudioClip> m_audioVictory;
  engine::Asset<engine::AudioClip> m_audioRainCoin;
  engine::Asset<engine::AudioClip> m_audioGameOver;

  FIELDS(m_textHeart, m_textLevel, m_textLevelButtonPlay, m_textLevelButtonNext, m_textKeepComboCountdown,
         m_avatar, m_characterSpine, m_hand, m_background, m_objComplete, m_objFail, m_effectWin,
         m_buttonPlay, m_playButtons, m_buttonModeSelection, m_buttonShop, m_buttonKeepCombo,
         m_buttonUpgradeStats, m_buttonBag, m_coinLevelStartPos, m_coinCompleteHolder,
         m_coinCompleteFinishPos, m_starCompleteHolder, m_starCompleteFinishPos, m_maskIntroduceUpgrade,
         m_maskCircle, m_music, m_audioCollectCoin, m_audioVictory, m_audioRainCoin, m_audioGameOver)
  METHODS(PlayOnclick, RetryOnclick, ModeSelectionOnClick, DailyRewardOnclick, HeartStoreOnClick,
          KeepSkinOnClick, SkinSelectionOnClick, UpgradeStatsOnClick, UpdateInfoUserOnclick, HeartAdsOnclick,
          SkipLevelOnclick, X2LevelRewardOnclick, X2FreeLevelRewardOnclick, OnResetUi)

  /// The anchored place of the upgrade mask while it introduces the upgrade button (the template places
  /// the mask's pivot so that its opening then sits on the button).
  static constexpr glm::vec2 kUpgradeMaskPosition{2066, -1504};
  /// At most this many coins fly after a win; each stands for an equal share.
  static constexpr int kMaxFlyingCoins = 20;

  // Shared by every visit, for the whole run.
  static engine::Ref<engine::Transform> m_avatarObject;  ///< Where hearts fly to.
  static engine::Ref<engine::Transform> m_coinObject;    ///< Where coins fly to.
  static bool m_showDaily;                               ///< The daily reward has opened by itself once.

  // ---- Buttons (bound in the template) ----
  void PlayOnclick();
  void RetryOnclick();
  void ModeSelectionOnClick();
  void DailyRewardOnclick();
  void HeartStoreOnClick();
  void KeepSkinOnClick();
  void SkinSelectionOnClick();
  void UpgradeStatsOnClick();
  void UpdateInfoUserOnclick();
  void HeartAdsOnclick();
  void SkipLevelOnclick();
  void X2LevelRewardOnclick();
  void X2FreeLevelRewardOnclick();

  // ---- Hub handlers ----
  void OnChangeSkin();
  void OnUpdateHeart(int heart);
  void OnUpdateLevelResult(std::optional<LevelResult> result);
  void OnWorldChange(bool init);
  void OnReady(SceneType scene);
  void OnActiveReady(bool ready);
  void OnHandActivate(PopupType type, bool show);
  void OnGuideSelectUpgrade(bool show, engine::Ref<engine::Transform> parent);
  void OnGuideFindStar();
  void OnEventModeViewActivated(PlayMode, bool) {}
  void OnUpdateNotiReward();
  void OnFinishPopup();
  void OnClosePopup(PopupType type);
  void OnResetUi();

  // ---- The entry and the result ----
  void ShowLevelComplete(const LevelResult& result);
  void ShowEffectWin(const LevelResult& result);
  void ShowLevelFail();
  void IntroduceUpgradeStats(bool show);
  void IntroduceButtonKeepCombo();
  void SchedulePlaySoundBG(float seconds);
  void RemoveAllUnusedSound();
  void CheckNotiShop();
  void CheckNotiUpgrade();
  void CheckNotiBag();

  bool ready() const { return m_ready; }
  bool hasPopup() const { return m_hasPopup; }
  const std::optional<LevelResult>& pendingResult() const { return m_levelResult; }

  /// The keep-combo countdown: "01:02:05" below a day, else "1d 1h".
  static std::string FormatCountdown(double seconds);

  static void Reset();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Routine SceneIn();
  engine::Routine IShowWinEffect();
  engine::Routine ScheduleShowHeartStore();
  engine::Routine ScheduleShowUpgradeStats();
  engine::Routine ScheduleShowNoThanks();
  engine::Routine IPlaySoundBG(float seconds);
  engine::Routine CreateCompleteCoin(int count);
  engine::Routine CoinMoveFinish(int coin);
  engine::Routine CreateCompleteStar(int count);
  engine::Routine StarMoveFinish(int star);
  engine::Routine ScaleMaskCircle();
  engine::Routine ScheduleShowButtonKeepCombo();
  engine::Routine ICountdownKeepCombo();

  void PlayHomeMusic();
  void RestartNoThanks();
  void StopNoThanks();
  void ShowKeepCombo(bool show);
  /// Puts the hint hand under a parent at a place, turned and scaled, and shows it looping its click.
  void PlaceHand(engine::Transform& parent, glm::vec2 anchor, glm::vec2 position, float scale);
  void HideHand();
  engine::Object* CompleteChild(std::string_view name) const;
  static void SetChildActive(engine::Object* parent, std::string_view name, bool active);
  /// Scatters copies of a holder's child from the level's start point over the holder.
  engine::Routine Scatter(engine::RectTransform& holder, std::string_view child, int count,
                          std::vector<engine::Ref<engine::Object>>& into);
  /// A fly-in copy's path to its target: through its place moved up and to the left.
  void FlyTo(engine::Object& item, engine::Transform& target, std::function<void()> landed);

  bool m_ready = false;
  bool m_isFail = false;
  std::optional<LevelResult> m_levelResult;
  bool m_hasPopup = false;
  std::vector<engine::Ref<engine::Object>> m_coins;
  std::vector<engine::Ref<engine::Object>> m_stars;
  engine::Ref<engine::Object> m_soundBGObject;
  engine::Ref<engine::Object> m_soundWinObject;
  engine::Ref<engine::Object> m_soundLoseObject;
  engine::Ref<engine::Object> m_soundRainCoin;
  engine::RoutineHandle m_showNoThanksRoutine;
  engine::RoutineHandle m_countdownRoutine;
};

}  // namespace game
