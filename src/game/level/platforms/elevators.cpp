/*
 * Turns trigger keys into runs of the platform on the same object. The shared base filters the
 * events by key and by change of state, remembers who fired, and calls Forward or Backward, which
 * each driver passes on to its own kind of platform. Three drivers also answer a revive when
 * canReset is set, clearing the state so that the next press counts as new. The plate elevator has
 * no such reset; it adds looks, a return speed and an arrow that follows the run.
 */
#include "game/level/platforms/elevators.h"

#include <cmath>

#include "game/core/events/game_controller.h"
#include "game/level/platforms/catchers.h"

namespace game {

namespace {

/// Closer than this, two points give no direction.
constexpr float kMinLength = 1e-5f;
/// The plate and the platform's collider stand this much inside the platform's art.
constexpr float kBoxInset = 0.5f;

}  // namespace

// ---- What the drivers share ----

void ElevatorDriver::OnCreate() { Listen(GameController::triggerEvent, &ElevatorDriver::OnTrigger); }

void ElevatorDriver::OnTrigger(std::string key, bool state, engine::Ref<engine::Object> source) {
  // After one true, a second true is dropped before the source is recorded, so the object told to
  // reset is the one whose event was last accepted.
  if (key != Key() || state == m_state) return;
  // An event without a source keeps the one remembered before.
  if (source) m_triggerSource = source;
  m_state = state;
  if (state) {
    Forward();
  } else {
    Backward();
  }
}

void ElevatorDriver::ReleaseHero() {
  // The catcher listens for the revive as well, but which listener runs first is not settled here,
  // so drivers call this before they move the platform. A second call finds no hero in the list
  // and does nothing.
  if (auto* catcher = GetComponent<STPlatformCatcher>()) catcher->RemovePlayer();
}

void ElevatorDriver::ResetSource() {
  if (m_triggerSource) m_triggerSource->SendMessage(kResetStateMessage);
}

// ---- The waypoint platform's drivers ----

void ObjectElevatorPath::OnCreate() {
  ElevatorDriver::OnCreate();
  Listen(GameController::buffHeartEvent, &ObjectElevatorPath::OnBuffHeart);
}

void ObjectElevatorPath::Forward() {
  if (auto* platform = GetComponent<MovingPlatform>()) platform->MoveForward();
}

void ObjectElevatorPath::Backward() {
  if (auto* platform = GetComponent<MovingPlatform>()) platform->MoveBackward();
}

void ObjectElevatorPath::OnBuffHeart(glm::vec2 /*savePoint*/) {
  if (!canReset) return;
  // Cleared directly rather than through OnTrigger, so no run back starts. Left at true, it would
  // make the driver ignore the next press. Being false already, it also ignores a false that the
  // source might fire while it resets.
  m_state = false;
  ResetSource();
}

void ObjectMoveableGround::OnCreate() {
  ElevatorDriver::OnCreate();
  Listen(GameController::buffHeartEvent, &ObjectMoveableGround::OnBuffHeart);
}

void ObjectMoveableGround::Forward() {
  if (auto* platform = GetComponent<MovingPlatform>()) platform->MoveForward();
}

void ObjectMoveableGround::Backward() {
  if (auto* platform = GetComponent<MovingPlatform>()) platform->MoveBackward();
}

void ObjectMoveableGround::OnBuffHeart(glm::vec2 /*savePoint*/) {
  if (!canReset) return;
  ResetSource();
  m_state = false;
  // Must come before ResetPlatform: a hero still parented to the platform would be moved away from
  // the checkpoint with it.
  ReleaseHero();
  if (auto* platform = GetComponent<MovingPlatform>()) platform->ResetPlatform();
  if (m_backupTrigger) m_backupTrigger->SetActive(true);
}

// ---- The tween platform's drivers ----

void STObjectElevatorPath::OnCreate() {
  ElevatorDriver::OnCreate();
  Listen(GameController::buffHeartEvent, &STObjectElevatorPath::OnBuffHeart);
}

void STObjectElevatorPath::Forward() {
  if (auto* platform = GetComponent<STMovingPlatform>()) platform->MoveForward();
}

void STObjectElevatorPath::Backward() {
  if (auto* platform = GetComponent<STMovingPlatform>()) platform->MoveBackward();
}

void STObjectElevatorPath::OnBuffHeart(glm::vec2 /*savePoint*/) {
  if (!canReset) return;
  m_state = false;
  ResetSource();
  if (m_backupTrigger) m_backupTrigger->SetActive(true);
  // The hero is let go before the run is rebuilt, so the restarted platform does not carry him
  // off.
  ReleaseHero();
  if (auto* platform = GetComponent<STMovingPlatform>()) platform->RestartMove();
}

// ---- The plate elevator ----

void ObjectElevatorArrow::OnCreate() {
  // The plate gets the key once, here; a later change of m_key would not reach it.
  if (m_press) m_press->m_key = m_key;
  m_state = false;
  ShowLook(0);
  if (m_arrowRenderer) m_arrow = &m_arrowRenderer->transform();
  m_platform = GetComponent<STMovingPlatform>();
  m_boxCollider = GetComponent<engine::BoxCollider>();
  ElevatorDriver::OnCreate();
}

// An index beyond the list leaves the present sprite in place, so either list may be short or
// empty.
void ObjectElevatorArrow::ShowLook(size_t index) {
  if (m_platformRenderer && index < m_platformSprites.size())
    m_platformRenderer->sprite = m_platformSprites[index];
  if (m_circleRenderer && index < m_circleSprites.size()) m_circleRenderer->sprite = m_circleSprites[index];
}

void ObjectElevatorArrow::MoveForward() {
  m_checkStop = false;
  if (m_platform) {
    m_platform->MoveForward();
    m_platform->UpdateVelocity(1);
  }
  ShowLook(1);
  UpdateArrow(true);
}

void ObjectElevatorArrow::MoveBackward() {
  // Arms OnUpdate, which watches for the end of the return.
  m_checkStop = true;
  if (m_platform) {
    m_platform->MoveBackward();
    m_platform->UpdateVelocity(m_slowSpeedRatio);
  }
  ShowLook(0);
  UpdateArrow(false);
}

void ObjectElevatorArrow::OnUpdate() {
  // Once the return has ended the arrow turns forward again, showing where the next press leads.
  // Clearing the flag makes this happen once per return.
  if (!m_checkStop || (m_platform && m_platform->Started())) return;
  UpdateArrow(true);
  m_checkStop = false;
}

void ObjectElevatorArrow::UpdateArrow(bool isForward) {
  if (!m_arrow || !m_platform) return;
  const std::vector<glm::vec2>& path = m_platform->worldNodes();
  glm::vec2 direction(0);
  if (path.size() >= 2) direction = isForward ? path[1] - path[0] : path[0] - path[1];
  const float length = glm::length(direction);
  direction = length > kMinLength ? direction / length : glm::vec2(0);
  // Half a turn on from the angle between left and the direction: the arrow points along it (0 is +x).
  const glm::vec2 left(-1, 0);
  // Up, (0,1), gives atan2(-1, 0), which is -90, and half a turn more makes 90. Right gives -180
  // and so 0. A path without a direction gives 0 and so 180, an arrow pointing left.
  const float angle =
      glm::degrees(std::atan2(left.x * direction.y - left.y * direction.x, glm::dot(left, direction)));
  // The sum lies between 0 and 360, and fmod turns a full 360 into 0.
  m_arrow->SetRotation(std::fmod(angle + 180.0f, 360.0f));
}

void ObjectElevatorArrow::UpdateBox() {
  // Looked up here rather than taken from m_boxCollider, so it also works before OnCreate has run.
  // With the default m_sizeX of 5.515625 both colliders become 5.015625 wide; their heights stay.
  auto* box = GetComponent<engine::BoxCollider>();
  if (box) box->SetSize({m_sizeX - kBoxInset, box->size().y});
  if (m_platformRenderer) m_platformRenderer->size.x = m_sizeX;
  if (m_pressCollider) m_pressCollider->SetSize({m_sizeX - kBoxInset, m_pressCollider->size().y});
}

}  // namespace game
