/*
 * Runs three independent overlays of the screen. The connection check polls on a real-time loop
 * and freezes the game while its panel is up. Notices slide in on an event and hide themselves, a
 * newer one replacing the older. New play modes wait in a queue and are introduced one after
 * another; the end of each introduction is sent through the hub, whose event removes the mode and
 * starts the next.
 */
#include "game/scenes/screen_widgets.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "outside/services.h"

namespace game {

// ---- No internet ----

void InternetUI::OnStart() { StartRoutine(ICheck()); }

engine::Routine InternetUI::ICheck() {
  while (true) {
    // Waits in real time, because the panel sets the time scale to 0 and a scaled wait would then
    // never end.
    co_await engine::RealSeconds(kCheckSeconds);
    outside::Services* services = outside::Services::Find();
    // Without services or their ads part there is nothing to ask, and the connection counts as
    // present.
    const bool reachable = !services || !services->ads || services->ads->online();
    Check(reachable);
  }
}

void InternetUI::Check(bool reachable) {
  if (!m_panel) return;
  if (reachable) {
    // The time scale is touched only when this panel was up, so a check with a good connection
    // leaves other slow-downs alone. A paused game stays frozen after the panel goes.
    if (m_panel->activeSelf()) {
      if (!MainModel::paused) engine::Time::SetTimeScale(1);
      m_panel->SetActive(false);
    }
    return;
  }
  // The second flag is off during a change of screen, so the freeze cannot stall a transition. A
  // panel already up is not closed by it.
  if (RemoteConfig::showNoInternet && MainModel::readyToCheckInternet) {
    engine::Time::SetTimeScale(0);
    m_panel->SetActive(true);
  }
}

// ---- Notices ----

void MessageUI::OnCreate() {
  // Kept once as the resting place; reading it at each notice would take a position in the middle
  // of a slide.
  if (m_content) m_startPos = m_content->transform().localPosition();
  Listen(MainController::noticeEvent, &MessageUI::OnNotice);
}

void MessageUI::OnNotice(std::string message) {
  if (!m_content) return;
  engine::Transform& content = m_content->transform();
  if (engine::Transform* text = content.Find("text")) {
    if (auto* label = text->object().GetComponent<engine::UiText>()) label->text = message;
  }
  // Drops the earlier notice's movement, whose completion would otherwise hide the new message too
  // soon.
  engine::KillTweens(content);
  content.SetLocalPosition(m_startPos);
  m_content->SetActive(true);
  float drop = kSlide;
  if (MainModel::currentSceneType == SceneType::Game && MainModel::inCutscene) drop += kCutsceneExtra;
  engine::Ref<engine::Object> shown = m_content;
  const float restY = m_startPos.y;
  // Slides down, waits, slides back and hides. The second movement is created when the first ends,
  // so its delay counts from there. Unscaled time keeps notices moving while the game is frozen.
  Tweens().LocalMoveY(&content, restY - drop, kSlideSeconds).SetUnscaled().OnComplete([this, shown, restY] {
    if (!shown) return;
    Tweens()
        .LocalMoveY(&shown->transform(), restY, kSlideSeconds)
        .SetDelay(kShowSeconds)
        .SetUnscaled()
        .OnComplete([shown] {
          if (shown) shown->SetActive(false);
        });
  });
}

// ---- A new play mode ----

void ModeIntroduction::OnStart() {
  if (m_panel) {
    m_mask = m_panel->GetComponent<engine::UiImage>();
    m_panel->SetActive(false);
  }
  DisableAllIcons();
  Listen(MainController::introduceNewModeEvent, &ModeIntroduction::OnActive);
}

void ModeIntroduction::DisableAllIcons() {
  if (!m_panel) return;
  engine::Transform& panel = m_panel->transform();
  for (int i = 0; i < panel.childCount(); ++i) {
    engine::Object& icon = panel.GetChild(i).object();
    icon.SetActive(false);
    if (auto* rect = icon.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(m_iconStartPos);
  }
}

// Serves both ends of an introduction: show appends the mode, hide removes its first entry. A mode
// that arrives during another's introduction just waits in the queue.
void ModeIntroduction::OnActive(PlayMode mode, bool show) {
  auto it = std::find(m_toShowModes.begin(), m_toShowModes.end(), mode);
  if (show) {
    m_toShowModes.push_back(mode);
  } else if (it != m_toShowModes.end()) {
    m_toShowModes.erase(it);
  }
  if (m_panel) m_panel->SetActive(!m_toShowModes.empty());
  if (!m_toShowModes.empty() && !m_showing) ShowNext();
}

void ModeIntroduction::ShowNext() {
  m_showing = true;
  // Needs a queue that is not empty. The mode is copied because the completion below runs later,
  // when the queue may have changed.
  const PlayMode mode = m_toShowModes.front();
  ConfigLoader::SavePlayedModes(mode, false);
  DisableAllIcons();
  if (m_mask) m_mask->color = engine::Color{0, 0, 0, 0.6f};
  if (!m_objectToShow) return;
  engine::Transform& icon = m_objectToShow->transform();
  auto* rect = m_objectToShow->GetComponent<engine::RectTransform>();
  m_objectToShow->SetActive(true);
  if (rect) rect->SetAnchoredPosition(m_iconStartPos);
  icon.SetLocalScale(glm::vec3(1, 1, 1));
  engine::Ref<engine::RectTransform> rectRef = rect;
  Tweens()
      .Vector2([rectRef] { return rectRef ? rectRef->anchoredPosition() : glm::vec2(0); },
               [rectRef](glm::vec2 p) {
                 if (rectRef) rectRef->SetAnchoredPosition(p);
               },
               glm::vec2(0), m_moveInTime)
      .SetEase(engine::Ease::OutBack);
  if (m_buttonModeSelection) {
    // Moving to the button and shrinking start together once the icon has arrived and rested: with
    // 0.5 s in and 1 s of rest, both begin at 1.5 s.
    Tweens()
        .Move(&icon, m_buttonModeSelection->transform().position(), m_moveOutTime)
        .SetDelay(m_moveInTime + m_idleTime);
  }
  Tweens()
      .Scale(&icon, glm::vec3(0, 0, 1), m_moveOutTime)
      .SetDelay(m_moveInTime + m_idleTime)
      .OnComplete([this, mode] {
        MainController::ActiveHandOnButton(PopupType::ModeSelection, true);
        // Cleared before the hub is told, since the event leads back to OnActive, which starts the
        // next mode only when none is showing. With A and B queued, the end of A removes A and B
        // follows.
        m_showing = false;
        MainController::IntroduceNewMode(mode, false);
      });
  if (m_mask) {
    engine::Ref<engine::UiImage> mask = m_mask;
    Tweens()
        .Fade([mask] { return mask->color; }, [mask](engine::Color c) { mask->color = c; }, 0, 0.8f)
        .SetDelay(m_moveInTime + m_idleTime);
  }
}

}  // namespace game
