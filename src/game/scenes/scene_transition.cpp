/*
 * Covers and uncovers the screen on request of the event hubs, then lets the requester go on. A
 * change of screen stores the requester's action, blocks input and runs either the two bars or the
 * V mask; both ways end in Finish, which settles the state and calls the action. Teleports and
 * cutscenes drive the same bars with their own timings and report back through their hubs instead.
 * The closed flag tells a later request whether there is still something to animate. The mask also
 * fades the music, and the loading indicator runs on its own timer.
 */
#include "game/scenes/scene_transition.h"

#include "engine/render/display.h"
#include "engine/scene/routine.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/scenes/cutscene_controller.h"

namespace game {

// ---- SceneTransition ----

void SceneTransition::OnCreate() {
  if (m_fastForward) m_fastForward->SetActive(false);
  // The remote flag is read once, here; later requests look at the mask object's active state to
  // choose between mask and bars.
  if (m_maskV) m_maskV->object().SetActive(RemoteConfig::useVMask);
  Listen(MainController::sceneTransitionEvent, &SceneTransition::OnTransition);
  Listen(CutSceneController::transitionEvent, &SceneTransition::OnCutSceneTransition);
  Listen(CutSceneController::finishEvent, &SceneTransition::OnCutSceneFinish);
  Listen(CutSceneController::activateFastForwardEvent, &SceneTransition::OnActivateFastForwardCutscene);
  Listen(GameController::teleportEvent, &SceneTransition::OnTeleport);
  Listen(GameController::skipCutsceneEvent, &SceneTransition::OnStartSkipCutscene);
  m_isClose = true;
  // Authored closed for the reference screen; closed on any other screen's shape too.
  const float half = ClosedHeight();
  SetBars(half, half);
}

// The overlay begins closed, so the indicator is shown at once rather than after the usual wait.
void SceneTransition::OnStart() { MainController::ActiveLoading(true, 1); }

float SceneTransition::ClosedHeight() const {
  const engine::Canvas* canvas = m_canvas.get();
  if (!canvas) return 0;
  // Computed for the screen now, so that it holds before the canvas has been laid out.
  const glm::vec2 size = engine::Canvas::SizeFor(canvas->referenceResolution, canvas->scaleMode,
                                                 canvas->match, engine::ScreenSize());
  // Two bars of half the height meet in the middle: a canvas 1920 units high gives 960 for each.
  return size.y / 2;
}

bool SceneTransition::MaskActive() const { return m_maskV && m_maskV->object().activeSelf(); }

void SceneTransition::Block(bool block) {
  if (m_blockInput) m_blockInput->SetActive(block);
}

void SceneTransition::KillBars() {
  engine::KillTweens(m_top);
  engine::KillTweens(m_bot);
}

void SceneTransition::SetBars(float top, float bottom) {
  if (m_top) m_top->size.y = top;
  if (m_bot) m_bot->size.y = bottom;
}

engine::Tween& SceneTransition::Bar(const engine::Ref<engine::RectTransform>& bar, float to, float seconds,
                                    bool defaultEase) {
  // A missing bar yields an inert tween, so callers can chain delays and completions without
  // testing for it.
  if (!bar) return engine::Tween::Inert();
  // Animates from the height the bar has, with the bar as the target, which is how KillBars finds
  // the tween again.
  engine::Tween& tween =
      Tweens()
          .Float([bar] { return bar->size.y; }, [bar](float height) { bar->size.y = height; }, to, seconds)
          .SetTarget(*bar);
  if (!defaultEase) tween.SetEase(engine::Ease::Linear);
  return tween;
}

void SceneTransition::Finish(bool closed, bool showLoading) {
  // The state is settled before the action runs, since the action may start the next request.
  MainModel::readyToCheckInternet = true;
  m_isClose = closed;
  Block(false);
  if (showLoading) StartRoutine(IShowLoading());
  // Runs a copy, because the action may request another transition, which replaces m_action while
  // the old one is still executing.
  if (std::function<void()> action = m_action) action();
}

void SceneTransition::OnTransition(bool isOpen, std::function<void()> action) {
  m_action = std::move(action);
  Block(true);
  MainModel::readyToCheckInternet = false;
  // Also cancels a loading indicator still waiting from an earlier closing, which would otherwise
  // appear over the new request.
  StopAllRoutines();
  KillBars();
  if (MaskActive()) {
    // The bars are taken out of the way and the mask does the work; Finish then comes from the
    // mask's completion calls, not from a tween.
    SetBars(0, 0);
    if (isOpen) MainController::ActiveLoading(false, 1);
    m_maskV->TriggerMask(isOpen ? "out" : "in");
    return;
  }
  if (isOpen) {
    MainController::ActiveLoading(false, 1);
    if (!m_isClose) {
      Finish(false, false);
      return;
    }
    const float half = ClosedHeight();
    // Opening starts from the full height for the present screen, whatever height the bars were
    // left at.
    SetBars(half, half);
    Bar(m_top, 0, kScreenSeconds);
    // Both bars take equal time, so one of them carries the completion; giving it to both would
    // run the action twice.
    Bar(m_bot, 0, kScreenSeconds).OnComplete([this] { Finish(false, false); });
    return;
  }
  if (m_isClose) {
    // Already covered: the action runs at once, and the wait for the loading indicator begins
    // anew.
    Finish(true, true);
    return;
  }
  const float half = ClosedHeight();
  SetBars(0, 0);
  Bar(m_top, half, kScreenSeconds);
  Bar(m_bot, half, kScreenSeconds).OnComplete([this] { Finish(true, true); });
}

engine::Routine SceneTransition::IShowLoading() {
  // An opening within this second stops the routine, so quick changes of screen show no indicator.
  co_await engine::Seconds(kLoadingAfter);
  MainController::ActiveLoading(true, 1);
}

engine::Routine SceneTransition::IDelayCall(float delayTime, std::function<void()> action) {
  co_await engine::Seconds(delayTime);
  if (action) action();
}

// Closes for 0.3 s, reports the destination while the screen is covered, holds for 1 s and opens
// for 0.3 s: about 1.6 s in all. Input stays blocked until the end.
void SceneTransition::OnTeleport(glm::vec3 destination) {
  Block(true);
  KillBars();
  const float half = ClosedHeight();
  SetBars(0, 0);
  Bar(m_top, half, kTeleportSeconds);
  Bar(m_bot, half, kTeleportSeconds).OnComplete([this, destination] {
    GameController::MaskTeleClosed(destination);
    Bar(m_top, 0, kTeleportSeconds).SetDelay(kTeleportHold);
    Bar(m_bot, 0, kTeleportSeconds).SetDelay(kTeleportHold).OnComplete([this] { Block(false); });
  });
}

// The bars stay closed at the end; only the input block is lifted, after the hub has been told.
void SceneTransition::OnStartSkipCutscene() {
  Block(true);
  KillBars();
  const float half = ClosedHeight();
  SetBars(0, 0);
  Bar(m_top, half, kSkipSeconds);
  Bar(m_bot, half, kSkipSeconds).OnComplete([this] {
    GameController::MaskSkipCutsceneClosed();
    Block(false);
  });
}

void SceneTransition::OnActivateFastForwardCutscene(bool toActive) {
  if (m_fastForward) m_fastForward->SetActive(toActive);
}

// Picks a movement from three facts: whether the cutscene part is the finish, whether full cover
// is wanted, and whether the screen is closed now. Each path calls NextCutSceneAction once, which
// carries the cutscene on. A movement takes a quarter of the duration, so 2 s gives 0.5 s.
void SceneTransition::OnCutSceneTransition(bool isFull, float duration, bool finish) {
  const float t = duration * 0.25f;
  const float d = kCutsceneDelay;
  StopAllRoutines();
  KillBars();
  Block(false);
  MainController::ActiveLoading(false, 1);
  const float half = ClosedHeight();
  // Captured by value, since the copy held by the tween below runs after this function has
  // returned.
  auto letterbox = [this, t, d] {
    Bar(m_top, kLetterboxTop, t).SetDelay(d);
    Bar(m_bot, kLetterboxBottom, t).SetDelay(d);
  };
  // Closes fully first, then shrinks to the letterbox; the cutscene goes on as soon as the cover
  // is complete, while the bars are still moving back.
  if (!finish && isFull && !m_isClose) {
    Bar(m_top, half, t).OnComplete([letterbox] {
      letterbox();
      CutSceneController::NextCutSceneAction();
    });
    Bar(m_bot, half, t, /*defaultEase=*/true);
  } else if (!finish && isFull) {
    // Already covered, so the closing is left out and the bars go straight to the letterbox.
    letterbox();
    m_isClose = false;
    CutSceneController::NextCutSceneAction();
  } else if (!finish) {
    Bar(m_top, kLetterboxTop, t).OnComplete([this] {
      m_isClose = false;
      CutSceneController::NextCutSceneAction();
    });
    Bar(m_bot, kLetterboxBottom, t, /*defaultEase=*/true);
  } else if (isFull && !m_isClose) {
    Bar(m_top, half, t).SetDelay(d).OnComplete([this] {
      m_isClose = true;
      CutSceneController::NextCutSceneAction();
    });
    Bar(m_bot, half, t, /*defaultEase=*/true).SetDelay(d);
  } else if (isFull) {
    // Nothing has to move; just the short delay is kept before the cutscene goes on.
    StartRoutine(IDelayCall(d, [] { CutSceneController::NextCutSceneAction(); }));
  } else {
    CutSceneController::NextCutSceneAction();
  }
}

void SceneTransition::OnCutSceneFinish() {
  KillBars();
  Bar(m_top, 0, kScreenSeconds).SetDelay(kCutsceneDelay);
  Bar(m_bot, 0, kScreenSeconds).SetDelay(kCutsceneDelay).OnComplete([this] {
    m_isClose = false;
    Block(false);
    CutSceneController::NextCutSceneAction();
  });
}

// Unlike the bars, a closed mask starts no wait for the loading indicator.
void SceneTransition::MaskVCloseComplete() { Finish(true, false); }

void SceneTransition::MaskVOpenComplete() { Finish(false, false); }

// ---- MaskVController ----

void MaskVController::ShowHideChild(bool toShow, bool toShowVFake) {
  // Works through alpha alone, so the images' objects stay active.
  if (m_mask) m_mask->color.a = toShow ? 1.0f : 0.0f;
  if (m_bg) m_bg->color.a = toShow ? 1.0f : 0.0f;
  if (m_vImage) m_vImage->color.a = toShowVFake ? 1.0f : 0.0f;
}

void MaskVController::FadeMusic(float to, float seconds) {
  // Two fades at once would both write the volume. The new one starts from the current volume, so
  // a reversal makes no jump.
  if (m_adjustMusicVolumeTween) m_adjustMusicVolumeTween->Kill();
  m_adjustMusicVolumeTween =
      Tweens().Float([] { return SoundManager::GetCurrentMusicVolume(); },
                     [](float volume) { SoundManager::AdjustVolumeMusic(volume); }, to, seconds);
}

void MaskVController::TriggerMask(std::string_view key) {
  ShowHideChild(true, key != "in");
  if (m_animator) m_animator->SetTrigger(key);
  FadeMusic(0, 0.5f);
  if (engine::Object* sound = m_currentSound.get()) engine::Destroy(*sound);
  // The covering plays the clip of the uncovering's field, and the other way round.
  m_currentSound = SoundManager::PlaySound(key == "in" ? m_audioOut : m_audioIn);
}

void MaskVController::MaskCloseComplete() {
  if (m_sceneTransition) m_sceneTransition->MaskVCloseComplete();
  // Leaves all three images visible, the same look that the "out" trigger starts from.
  ShowHideChild(true, true);
}

void MaskVController::MaskOpenComplete() {
  if (m_sceneTransition) m_sceneTransition->MaskVOpenComplete();
  ShowHideChild(false, false);
  // The music comes back only here, after uncovering; it stays faded out while the screen is
  // covered.
  FadeMusic(1, m_resumeMusicDuration);
}

// ---- CircleLoading ----

void CircleLoading::OnCreate() { Listen(MainController::activeLoadingEvent, &CircleLoading::OnActive); }

void CircleLoading::OnActive(bool active, int childIndex) {
  engine::Object* fader = m_fader.get();
  if (!fader) return;
  fader->SetActive(active);
  // Exactly the child with this index is active: index 1 shows the second child, and an index out
  // of range shows none.
  for (int i = 0; i < fader->transform().childCount(); ++i)
    fader->transform().GetChild(i).object().SetActive(i == childIndex);
  // The old timer goes first. Shown at 0 s and again at 4 s, the indicator hides at 9 s, not at 5
  // s.
  StopRoutine(m_waitStop);
  if (active) m_waitStop = StartRoutine(WaitStop());
}

engine::Routine CircleLoading::WaitStop() {
  co_await engine::Seconds(kAutoHide);
  if (m_fader) m_fader->SetActive(false);
}

}  // namespace game
