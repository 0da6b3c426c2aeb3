/*
 * Reacts to the hero's contacts, and for shots also to trigger keys, by switching virtual cameras
 * or calling the GameController hub for offset, zoom, input and blend time. Contacts count only
 * when the collider's own object carries the player tag. The path and zoom areas undo their effect
 * on exit, while a shot runs as a timed routine that ends by itself.
 */
#include "game/level/camera/camera_areas.h"

#include "engine/scene/routine.h"
#include "engine/scene/world.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"
#include "game/level/camera/change_camera_offset.h"

namespace game {

namespace {

bool IsHero(const engine::Collider& other) { return other.object().CompareTag(GameTag::PLAYER); }

/// The first active object with the tag, in the tree's order.
engine::Object* FindWithTag(const engine::Object& object, std::string_view tag) {
  // An inactive object hides its whole subtree from the search, which goes depth first: a match
  // deep under the first child wins over the second child.
  if (!object.activeInHierarchy()) return nullptr;
  if (object.CompareTag(tag)) return const_cast<engine::Object*>(&object);
  for (const auto& child : object.children()) {
    if (engine::Object* found = FindWithTag(*child, tag)) return found;
  }
  return nullptr;
}

engine::Object* FindWithTag(const engine::World& world, std::string_view tag) {
  for (const auto& root : world.roots()) {
    if (engine::Object* found = FindWithTag(*root, tag)) return found;
  }
  return nullptr;
}

}  // namespace

// ---- ObjectChangeCameraOffset ----

void ObjectChangeCameraOffset::Report(engine::Collider& other, bool entered) {
  // The test is on the collider's local offset, not on where the hero stands: one set at 0.2 is
  // ignored, one at 0.5 or more is reported. Entry and exit use the same test, so the reports stay
  // paired.
  if (!IsHero(other) || other.offset().y < kBodyOffset) return;
  GameController::ChangeCameraOffset(this, entered);
}

// ---- ObjectCameraPath ----

void ObjectCameraPath::OnStart() {
  engine::Object* follow = FindWithTag(world(), GameTag::CAMERA_FOLLOW);
  if (follow && m_virtualCamera) m_virtualCamera->follow = &follow->transform();
}

void ObjectCameraPath::OnTriggerEnter(engine::Collider& other) {
  if (IsHero(other) && m_virtualCamera) m_virtualCamera->object().SetActive(true);
}

void ObjectCameraPath::OnTriggerExit(engine::Collider& other) {
  if (IsHero(other) && m_virtualCamera) m_virtualCamera->object().SetActive(false);
}

// ---- ObjectZoomCamera ----

void ObjectZoomCamera::OnTriggerEnter(engine::Collider& other) {
  if (IsHero(other)) GameController::ZoomCamera(m_ratio, m_time);
}

void ObjectZoomCamera::OnTriggerExit(engine::Collider& other) {
  // A ratio of 1 brings the lens back to its start size.
  if (IsHero(other)) GameController::ZoomCamera(1, m_time);
}

// ---- STObjectTriggerVirtualCamera ----

void STObjectTriggerVirtualCamera::OnStart() {
  // Set at start, ahead of Show, because the controller announces its blend time at the moment it
  // is enabled.
  if (m_blendController) m_blendController->SetBlendTime(m_blendTime);
  Listen(GameController::triggerEvent, &STObjectTriggerVirtualCamera::OnTrigger);
}

void STObjectTriggerVirtualCamera::OnTrigger(std::string_view key, bool state, engine::Ref<engine::Object>) {
  // Only a key switched on starts the shot; the same key switched off is ignored. With a key set,
  // the hero's entry does nothing.
  if (key == m_key && state && !m_actived) Show();
}

void STObjectTriggerVirtualCamera::OnTriggerEnter(engine::Collider& other) {
  if (IsHero(other) && m_key.empty() && !m_actived) Show();
}

void STObjectTriggerVirtualCamera::Show() {
  // Set before the routine starts and not cleared here, so later keys or entries cannot start a
  // second shot.
  m_actived = true;
  StartRoutine(IShow());
}

engine::Routine STObjectTriggerVirtualCamera::IShow() {
  GameController::ActiveInput(false);
  if (m_virtualCamera) m_virtualCamera->SetActive(true);
  // The wait covers the blend as well as the hold: with the defaults, 3 + 3 = 6 seconds from the
  // switch.
  co_await engine::Seconds(m_blendTime + m_showTime);
  // During a cutscene the input stays off, since the cutscene may still need it so.
  if (!MainModel::inCutscene) GameController::ActiveInput(true);
  if (m_virtualCamera) m_virtualCamera->SetActive(false);
  GameController::UpdateBlendTime(kBackBlendTime);
}

void STObjectTriggerVirtualCamera::UpdateCamPos(glm::vec3 position) {
  m_virtualCameraPosition = position;
  // The camera's depth is fixed at -5, whereas GetCamPos returns the position as given, with its
  // own z.
  if (m_virtualCamera) m_virtualCamera->transform().SetPosition(glm::vec3(position.x, position.y, -5));
}

}  // namespace game
