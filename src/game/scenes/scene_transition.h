#pragma once
// The transition overlay of the game scene's persistent canvas: a top and a bottom bar whose heights close
// over the screen (half the canvas height each) and open it again (0), for every change of screen, every
// teleport of the hero and every cutscene, with an input blocker while they move. A "V" mask may stand in for
// the bars at changes of screen (the remote flag "USE_NEW_MASK"), and a loading indicator shows when the
// screen stays covered for a while.
//
// Requests come only through the hubs' events. A request kills the running bar animations without their
// completion, so callers issue one change of screen at a time.

#include <functional>
#include <string_view>

#include "engine/animator/animator.h"
#include "engine/audio/audio.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace game {

class MaskVController;

class SceneTransition : public engine::Component {
 public:
  static constexpr float kScreenSeconds = 0.5f;    ///< A change of screen, each way.
  static constexpr float kTeleportSeconds = 0.3f;  ///< A teleport's closing and opening.
  static constexpr float kTeleportHold = 1;        ///< Seconds that a teleport keeps the screen covered.
  static constexpr float kSkipSeconds = 1;         ///< Closing for a skipped cutscene.
  static constexpr float kLetterboxTop = 120;      ///< The bars during a cutscene, in canvas units.
  static constexpr float kLetterboxBottom = 220;
  static constexpr float kCutsceneDelay = 0.1f;
  static constexpr float kLoadingAfter = 1;  ///< Seconds closed before the loading indicator shows.

  engine::Ref<engine::Object> m_blockInput;  ///< Active: presses are swallowed.
  engine::Ref<engine::RectTransform> m_top;
  engine::Ref<engine::RectTransform> m_bot;
  engine::Ref<engine::Canvas> m_canvas;  ///< Its height makes the closed bars.
  engine::Ref<MaskVController> m_maskV;
  engine::Ref<engine::Object> m_fastForward;  ///< The hold-to-skip control of cutscenes.
  FIELDS(m_blockInput, m_top, m_bot, m_canvas, m_maskV, m_fastForward)

  bool isClose() const { return m_isClose; }
  /// The height of each bar when closed: half the canvas's height.
  float ClosedHeight() const;

  void MaskVCloseComplete();
  void MaskVOpenComplete();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void OnTransition(bool isOpen, std::function<void()> action);
  void OnCutSceneTransition(bool isFull, float duration, bool finish);
  void OnCutSceneFinish();
  void OnActivateFastForwardCutscene(bool toActive);
  void OnTeleport(glm::vec3 destination);
  void OnStartSkipCutscene();
  engine::Routine IShowLoading();
  engine::Routine IDelayCall(float delayTime, std::function<void()> action);

  bool MaskActive() const;
  void Block(bool block);
  void KillBars();
  void SetBars(float top, float bottom);
  /// Animates a bar's height; linear unless `defaultEase`.
  engine::Tween& Bar(const engine::Ref<engine::RectTransform>& bar, float to, float seconds,
                     bool defaultEase = false);
  /// The end of a change of screen: the state first, then the requester's action.
  void Finish(bool closed, bool showLoading);

  bool m_isClose = true;
  std::function<void()> m_action;
};

/// The "V" mask that covers ("in") and uncovers ("out") the screen through its animator, whose clips call
/// MaskCloseComplete and MaskOpenComplete at their ends; it fades the music out while it moves.
class MaskVController : public engine::Component {
 public:
  engine::Ref<SceneTransition> m_sceneTransition;
  engine::Ref<engine::Animator> m_animator;
  engine::Ref<engine::UiImage> m_mask;
  engine::Ref<engine::UiImage> m_bg;
  engine::Ref<engine::UiImage> m_vImage;
  float m_resumeMusicDuration = 1.5f;  ///< Seconds for the music to come back after uncovering.
  engine::Asset<engine::AudioClip> m_audioIn;
  engine::Asset<engine::AudioClip> m_audioOut;
  FIELDS(m_sceneTransition, m_animator, m_mask, m_bg, m_vImage, m_resumeMusicDuration, m_audioIn, m_audioOut)
  METHODS(MaskCloseComplete, MaskOpenComplete)

  void TriggerMask(std::string_view key);
  void ShowHideChild(bool toShow, bool toShowVFake);
  void MaskCloseComplete();
  void MaskOpenComplete();

 private:
  void FadeMusic(float to, float seconds);

  engine::Ref<engine::Tween> m_adjustMusicVolumeTween;
  engine::Ref<engine::Object> m_currentSound;
};

/// The loading indicator: one look for each child, chosen by index; it hides by itself after 5 s.
class CircleLoading : public engine::Component {
 public:
  static constexpr float kAutoHide = 5;

  engine::Ref<engine::Object> m_fader;
  FIELDS(m_fader)

  void OnActive(bool active, int childIndex);

 protected:
  void OnCreate() override;

 private:
  engine::Routine WaitStop();

  engine::RoutineHandle m_waitStop;
};

}  // namespace game
