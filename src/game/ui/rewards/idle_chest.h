#pragma once
// The idle chest in a top corner of the game screen: it counts down, then opens for coins or hearts. The
// chests come in a fixed cycle; the place in the cycle and the running countdown are saved, so that the
// countdown goes on in wall-clock time across levels and application starts. The seconds shown follow game
// time, readiness follows the wall clock.
//
// Saved: "idle-chest-index", the next chest of the cycle; "chest-start-time" and "chest-countdown-time",
// the countdown's start and length in seconds as decimal text (deleted after each opening).

#include <string>
#include <vector>

#include "engine/animator/animator.h"
#include "engine/audio/clip.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace game {

enum class IdleRewardType { Coin = 0, Heart = 1, Skin = 2 };

struct IdleChestReward {
  IdleRewardType rewardType = IdleRewardType::Coin;
  int value = 0;
  FIELDS(rewardType, value)
};

class IdleChestManager : public engine::Component {
 public:
  static constexpr std::string_view ANIM_IDLE = "idle";
  static constexpr std::string_view ANIM_READY = "ready";
  static constexpr std::string_view ANIM_OPEN = "open";
  /// Seconds of game time between the reward and the chest's hiding.
  static constexpr float kHideSeconds = 2;
  /// At most this many coins fly for a coin reward.
  static constexpr int kMaxCoins = 10;

  std::vector<int> m_chestConditions;  ///< Countdown of each chest of the cycle, in seconds.
  std::vector<IdleChestReward> m_chestReward;
  engine::Ref<engine::SkeletonAnimation> m_chestSpine;  ///< Skins "1", "2" ... by chest.
  engine::Ref<engine::Animator> m_animator;             ///< The show and hide motions.
  engine::Ref<engine::Button> m_button;
  engine::Ref<engine::UiText> m_timerText;
  engine::Ref<engine::Object> m_coinHeartDisplay;            ///< The reward label: "text" and "icon".
  std::vector<engine::Asset<engine::Sprite>> m_rewardIcons;  ///< The heart, then the coin.
  engine::Ref<engine::Object> m_itemHeart;                   ///< The heart that flies.
  engine::Ref<engine::Transform> m_avatar;                   ///< Where a heart flies to.
  engine::Ref<engine::RectTransform>
      m_coinCompleteHolder;  ///< Holds the flying coins; its "coin" is their template.
  engine::Ref<engine::Transform> m_coinLevelStartPos;      ///< Where coins appear.
  engine::Ref<engine::Transform> m_coinCompleteFinishPos;  ///< Where coins fly to.
  engine::Asset<engine::AudioClip> m_audioCollectCoin;
  engine::Asset<engine::AudioClip> m_audioRainCoin;
  engine::Ease m_moveChestEase = engine::Ease::Linear;
  FIELDS(m_chestConditions, m_chestReward, m_chestSpine, m_animator, m_button, m_timerText,
         m_coinHeartDisplay, m_rewardIcons, m_itemHeart, m_avatar, m_coinCompleteHolder, m_coinLevelStartPos,
         m_coinCompleteFinishPos, m_audioCollectCoin, m_audioRainCoin, m_moveChestEase)
  METHODS(OnChestClick, HideChestComplete, MoveChestToCenter)

  /// The timer's text: the minutes part of the span and its seconds, "mm:ss" (hours are not shown).
  static std::string TimerText(double remaining);

  /// The wall clock has passed the countdown's end.
  bool HasChestReward() const;
  void OnChestClick();
  void HideChestComplete();
  void MoveChestToCenter();

  bool Claiming() const { return m_claiming; }
  int currentChestIndex() const { return m_currentChestIndex; }
  bool onRightSide() const { return m_onRightSide; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  int ChestDuration() const;
  double SavedStart(double now) const;
  double SavedLength() const;
  void OnAnimComplete(engine::TrackEntry& entry);
  void OnCutScene(bool isFull, float duration, bool finish);
  void OnActive(bool show);
  void DressChest();
  void ShowChest();
  void HideChest();
  void OpenChest();
  void OpenChestComplete();
  void ShowCoinHeartDisplay(int value, bool coins);
  void CreateHeart(int value);
  void HeartLanded(int value);
  void StopRain();
  engine::Routine IScheduleChest();
  engine::Routine IHideLater();
  engine::Routine ICreateCompleteCoin(int value);
  engine::Routine ICoinMoveFinish(int value);

  int m_currentChestIndex = 0;
  bool m_claiming = false;
  bool m_inCutscene = false;
  bool m_onRightSide = true;
  std::vector<engine::Ref<engine::Object>> m_coins;
  engine::Ref<engine::Object> m_soundRainCoin;
  engine::RoutineHandle m_schedule;
  engine::Ref<engine::UiText> m_rewardText;
  engine::Ref<engine::UiImage> m_rewardIcon;
};

}  // namespace game

ENUM_NAMES(game::IdleRewardType, Coin, Heart, Skin);
