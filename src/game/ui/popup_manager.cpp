/*
 * Keeps three records in step: m_prev lists the types that are open or still shrinking, m_popups
 * maps a type to its live object, and m_queue holds the waiting requests. A request passes from
 * OnOpenPopup through OpenPopup to IOpen, or into the queue. A close passes through ClosePopup to
 * Finish once the panel has shrunk, and ServeNext then opens the next dialog or ends the sequence.
 * m_prev, not m_popups, decides whether a request must wait. The debug gesture runs beside this on
 * its own counter and timer.
 */
#include "game/ui/popup_manager.h"

#include <algorithm>

#include "engine/base/static_state.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"

namespace game {

engine::Ref<PopupManager> PopupManager::api;

void PopupManager::Reset() { api = nullptr; }

STATIC_STATE(PopupManager);

namespace {

const engine::Color kDark{0, 0, 0, 0.8f};
const engine::Color kPlain{1, 1, 1, 1};

// The prompts that open at once over the dialog that asked for them, without queueing.
bool OpensOnTop(PopupType type) { return type == PopupType::WatchAds || type == PopupType::WatchAdsStars; }

}  // namespace

bool PopupManager::IsDark(PopupType type) {
  switch (type) {
    case PopupType::DailyReward:
    case PopupType::Shop:
    case PopupType::Pause:
    case PopupType::ReviveStick:
    case PopupType::HeartStore:
    case PopupType::ShopIngame:
    case PopupType::UpgradeStats:
    case PopupType::WatchAdsStars: return true;
    default: return false;
  }
}

void PopupManager::OnCreate() {
  if (!api) api = this;
  Listen(MainController::openPopupEvent, &PopupManager::OnOpenPopup);
  Listen(MainController::closePopupEvent, &PopupManager::OnClosePopup);
  Listen(MainController::worldChangeEvent, &PopupManager::OnWorldChange);
  Listen(MainController::openSceneEvent, &PopupManager::OnOpenScene);
  m_cheatCounter = -1;
}

engine::Object* PopupManager::TemplateOf(PopupType type) const {
  // An entry whose popup is empty is skipped, so a type listed without an object counts as having
  // no template.
  for (const PopupTemplate& entry : m_popupTemplates) {
    if (entry.type == type && entry.popup) return entry.popup.get();
  }
  return nullptr;
}

engine::Object* PopupManager::Find(PopupType type) const {
  auto it = m_popups.find(type);
  return it != m_popups.end() && it->second ? it->second.get() : nullptr;
}

void PopupManager::ShowMask(bool show) {
  if (m_mask) m_mask->object().SetActive(show);
}

void PopupManager::OnOpenPopup(PopupType type, bool playAnim) {
  const bool onTop = OpensOnTop(type);
  // A second tap on a prompt that is already open would stack a copy that nothing could close.
  if (onTop && std::find(m_prev.begin(), m_prev.end(), type) != m_prev.end()) return;
  // A dialog that this build has no template for shows nothing and lays no backdrop; the requester still
  // hears the end of the sequence, so that it is never left waiting.
  if (!TemplateOf(type)) {
    // With a dialog still open nothing is announced here; the Finish of that dialog leads to the
    // end of the sequence later.
    if (m_prev.empty()) StartRoutine(IFinishEmpty());
    return;
  }
  ShowMask(true);
  if (onTop || m_prev.empty()) {
    OpenPopup(type, playAnim);
    GameController::DisableIngamePubscaleAd(true);
    return;
  }
  m_queue.push_back({type});
}

// Waits a frame, so that the requester's own call has returned before it hears the end, and tests
// again because a dialog may have opened meanwhile.
engine::Routine PopupManager::IFinishEmpty() {
  co_await engine::NextFrame();
  if (m_prev.empty() && m_queue.empty()) {
    ShowMask(false);
    MainController::FinishPopup();
  }
}

void PopupManager::OpenPopup(PopupType type, bool playAnim) {
  if (m_mask) m_mask->color = IsDark(type) ? kDark : kPlain;
  StartRoutine(IOpen(type, playAnim));
}

engine::Routine PopupManager::IOpen(PopupType type, bool playAnim) {
  engine::Object* original = TemplateOf(type);
  if (!original) co_return;
  // Recorded before the copy is made, so an ordinary request raised during Instantiate finds
  // m_prev filled and is queued.
  m_prev.push_back(type);
  engine::Object& popup = world().Instantiate(*original, &transform());
  m_popups[type] = &popup;
  if (engine::Transform* panel = popup.transform().Find("panel")) {
    if (playAnim) {
      panel->SetLocalScale(glm::vec3(0, 0, 1));
      Tweens().Scale(panel, glm::vec3(1, 1, 1), kAnimSeconds).SetEase(engine::Ease::OutBack).SetUnscaled();
    } else {
      panel->SetLocalScale(glm::vec3(1, 1, 1));
    }
  }
  co_return;
}

void PopupManager::OnClosePopup(PopupType type) { ClosePopup(type); }

void PopupManager::ClosePopup(PopupType type) {
  GameController::DisableIngamePubscaleAd(false);
  auto it = m_popups.find(type);
  if (it == m_popups.end()) return;
  engine::Ref<engine::Object> popup = std::move(it->second);
  // The entry goes at once, but the type stays in m_prev until Finish. A second close during the
  // shrink therefore finds nothing and returns, and an ordinary request made meanwhile waits in
  // the queue.
  m_popups.erase(it);
  engine::Transform* panel = popup ? popup->transform().Find("panel") : nullptr;
  // A dialog without a panel has nothing to shrink, and the in-game shop skips the shrink; both
  // finish within this call.
  if (!panel || type == PopupType::ShopIngame) {
    Finish(type, std::move(popup));
    return;
  }
  panel->SetLocalScale(glm::vec3(1, 1, 1));
  // The callback carries the reference to the dialog, because m_popups no longer holds it and
  // Finish still has to destroy it.
  Tweens()
      .Scale(panel, glm::vec3(0, 0, 1), kAnimSeconds)
      .SetEase(engine::Ease::InBack)
      .SetUnscaled()
      .OnComplete([this, type, popup = std::move(popup)] { Finish(type, popup); });
}

void PopupManager::Finish(PopupType type, engine::Ref<engine::Object> popup) {
  // Searched by type, not popped from the end, since dialogs need not close in the reverse of
  // their opening order. With Shop and WatchAds open, closing either one leaves the other in
  // m_prev and the queue keeps waiting.
  auto it = std::find(m_prev.begin(), m_prev.end(), type);
  if (it != m_prev.end()) m_prev.erase(it);
  if (popup) world().Destroy(*popup);
  if (!m_prev.empty()) return;
  ServeNext();
}

void PopupManager::ServeNext() {
  // Requests for dialogs without a template are passed over, so that the queue never stalls on them.
  while (!m_queue.empty() && !TemplateOf(m_queue.front().pType)) m_queue.erase(m_queue.begin());
  if (m_queue.empty()) {
    ShowMask(false);
    MainController::FinishPopup();
    return;
  }
  const PopupType next = m_queue.front().pType;
  m_queue.erase(m_queue.begin());
  // A queued request keeps only its type, so it opens animated whatever playAnim it was made with.
  OpenPopup(next, true);
}

// Forgets the open and the waiting types without destroying a dialog or announcing the end. Live
// objects stay in m_popups, so ClosePopup can still reach them.
void PopupManager::OnClearAllPrevPopup() {
  m_queue.clear();
  m_prev.clear();
}

void PopupManager::OnWorldChange(bool) {
  const ConfigLoader* catalogue = ConfigLoader::instance.get();
  if (!m_mask || !catalogue) return;
  // A world without a picture of its own keeps the backdrop's.
  const WorldLevelConfig* world = catalogue->currentWorld();
  if (world && world->background) m_mask->sprite = world->background;
}

void PopupManager::OnOpenScene(SceneType scene) {
  for (const engine::Ref<engine::Object>& button : m_cheatButtons) {
    if (button) button->SetActive(scene == SceneType::Home);
  }
}

// ---- The debug gesture: left, centre, right, each within a second of the one before ----

void PopupManager::CheatLeftOnclick() {
  // The counter is -1 at rest, 0 after the left tap and 1 after the centre one. A tap out of turn
  // is ignored and does not start the gesture over: a second left tap neither resets the counter
  // nor extends the time.
  if (m_cheatCounter != -1) return;
  m_cheatCounter = 0;
  StopRoutine(m_cheatTimer);
  m_cheatTimer = StartRoutine(ICheatReset());
}

void PopupManager::CheatCenterOnclick() {
  if (m_cheatCounter != 0) return;
  m_cheatCounter = 1;
  // Each accepted tap gets a fresh second: taps at 0, 0.9 and 1.8 seconds succeed, although the
  // first timer alone would have run out at 1.
  StopRoutine(m_cheatTimer);
  m_cheatTimer = StartRoutine(ICheatReset());
}

void PopupManager::CheatRightOnclick() {
  if (m_cheatCounter != 1) return;
  m_cheatCounter = -1;
  StopRoutine(m_cheatTimer);
  if (m_cheat) {
    // Takes the last sibling place, after the dialogs instantiated so far under the manager.
    m_cheat->transform().SetSiblingIndex(transform().childCount() - 1);
    m_cheat->SetActive(true);
  }
}

engine::Routine PopupManager::ICheatReset() {
  co_await engine::Seconds(kCheatSeconds);
  m_cheatCounter = -1;
}

}  // namespace game
