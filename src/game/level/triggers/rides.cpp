/*
 * Moves two rides: a cart the hero steers with the move input while he is in its trigger, and a
 * scale whose fuller floor sinks as the other rises. Input events only store a direction for the
 * cart, and its fixed update turns that into motion between the two ends of the line. Each scale
 * floor counts what stands on it in its own fixed update; the scale compares the counts, moves
 * both bodies by opposite steps and fits the ropes to them. With equal counts the floors drift
 * back to where they started.
 */
#include "game/level/triggers/rides.h"

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "game/core/state/constants.h"
#include "game/player/input/input_controller.h"

namespace game {

// ---- ObjectCar ----

void ObjectCar::OnStart() {
  // The cart's starting place is the left end of its travel; the right end is measured from it.
  if (m_truckle) m_startPos = m_truckle->transform().localPosition();
  m_start = false;
}

// Without a line the length is 0, so the right end falls on the start and the cart cannot go
// right.
float ObjectCar::TravelLength() const { return m_line ? m_line->drawSize().x - kCartLength : 0; }

void ObjectCar::OnPlayerTriggerEnter(engine::Ref<engine::Collider> other) {
  if (other && other->object().CompareTag(GameTag::PLAYER)) RegMove();
}

void ObjectCar::OnPlayerTriggerExit(engine::Ref<engine::Collider> other) {
  if (!other || !other->object().CompareTag(GameTag::PLAYER)) return;
  // Cleared here because the release event no longer reaches the cart once the handlers are
  // removed; a hero leaving with the key held would otherwise leave it running.
  m_start = false;
  m_direction = 0;
  UnRegMove();
}

void ObjectCar::RegMove() {
  UnRegMove();  // the hero's colliders enter one by one: the handlers are added once
  m_moves.push_back(Listen(InputController::leftAction, &ObjectCar::OnMoveLeft));
  m_moves.push_back(Listen(InputController::rightAction, &ObjectCar::OnMoveRight));
  m_moves.push_back(Listen(InputController::releaseMove, &ObjectCar::OnStopMove));
}

void ObjectCar::UnRegMove() {
  // The handles lie in the order RegMove added them: left, right, release. RegMove calls this
  // first, when the list may still be empty, so each index is checked before it is read.
  InputController::leftAction.Remove(m_moves.size() > 0 ? m_moves[0] : engine::Subscription{});
  InputController::rightAction.Remove(m_moves.size() > 1 ? m_moves[1] : engine::Subscription{});
  InputController::releaseMove.Remove(m_moves.size() > 2 ? m_moves[2] : engine::Subscription{});
  m_moves.clear();
}

void ObjectCar::OnMoveRight() {
  m_start = true;
  m_direction = 1;
}

void ObjectCar::OnMoveLeft() {
  m_start = true;
  m_direction = -1;
}

void ObjectCar::OnStopMove() {
  m_start = false;
  m_direction = 0;
}

void ObjectCar::OnFixedUpdate() {
  if (!m_start || !m_truckle) return;
  engine::Transform& cart = m_truckle->transform();
  m_lockMove = false;
  const float x = cart.localPosition().x;
  const float end = m_startPos.x + TravelLength();
  // An end locks only movement further outward. With the start at x 0 and a travel of 6, a cart
  // that has reached 6.05 is put back to 6 while right is held, but left moves it off at once.
  if (m_direction <= 0 && x <= m_startPos.x) {
    cart.SetLocalPosition(m_startPos);
    m_lockMove = true;
  } else if (m_direction > 0 && x >= end) {
    cart.SetLocalPosition(glm::vec3(end, m_startPos.y, m_startPos.z));
    m_lockMove = true;
  }
  if (m_lockMove) return;
  const glm::vec3 local =
      cart.localPosition() +
      glm::vec3(m_speed * engine::Time::deltaTime() * static_cast<float>(m_direction), 0, 0);
  const engine::Transform* parent = cart.parent();
  // The limits and the step are in the parent's space while MovePosition is given a world point,
  // so the target is converted last.
  const glm::vec2 target = parent ? parent->TransformPoint(glm::vec2(local)) : glm::vec2(local);
  m_truckle->MovePosition(target);
}

void ObjectCar::UpdateLine() {
  if (m_startPointObj) m_startPointObj->transform().SetLocalPosition(glm::vec3(m_startPoint, 0));
  if (m_endPointObj) m_endPointObj->transform().SetLocalPosition(glm::vec3(m_endPoint, 0));
  if (!m_line) return;
  engine::Transform& line = m_line->transform();
  line.SetLocalPosition(glm::vec3(m_startPoint, 0));
  const glm::vec2 d = m_endPoint - m_startPoint;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Start and end at the same point would divide by zero, so the direction becomes zero and the
  // line gets length 0.
  const glm::vec2 direction = length < 0.00001f ? glm::vec2(0) : d / length;
  m_line->size = glm::vec2(length, m_line->drawSize().y);
  // The line is stretched from the start point and turned towards the end, in degrees: from (0, 0)
  // to (3, 3) it is about 4.24 long at 45.
  line.SetLocalRotation(std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f);
}

void ObjectCar::UpdatePos(glm::vec2 start, glm::vec2 end) {
  // The arguments are world points, but the markers and the line are placed in the car's local
  // space.
  m_startPoint = transform().InverseTransformPoint(start);
  m_endPoint = transform().InverseTransformPoint(end);
  UpdateLine();
}

// The reverse of UpdateLine: takes the two points from where the markers stand now. A missing
// marker leaves its point as it was.
void ObjectCar::InitPoint() {
  if (m_startPointObj) m_startPoint = glm::vec2(m_startPointObj->transform().localPosition());
  if (m_endPointObj) m_endPoint = glm::vec2(m_endPointObj->transform().localPosition());
}

// Gives the marker's world position, unlike the local m_startPoint, and zero when there is no
// marker.
glm::vec2 ObjectCar::GetStartPoint() const {
  return m_startPointObj ? glm::vec2(m_startPointObj->transform().position()) : glm::vec2(0);
}

glm::vec2 ObjectCar::GetEndPoint() const {
  return m_endPointObj ? glm::vec2(m_endPointObj->transform().position()) : glm::vec2(0);
}

// ---- ObjectIslandScaleFloor ----

void ObjectIslandScaleFloor::OnFixedUpdate() {
  if (!m_collider) return;
  const engine::Bounds b = m_collider->bounds();
  // The test line runs across the full width of the floor, m_offset above its top edge. Hits are
  // counted, not masses, so a heavy body weighs no more than a light one.
  const float y = b.max().y + m_offset;
  childCount =
      static_cast<int>(engine::Physics::LinecastAll({b.min().x, y}, {b.max().x, y}, m_layerMask).size());
}

// ---- ObjectIslandScale ----

void ObjectIslandScale::OnCreate() {
  if (m_leftFloor) m_leftRigidbody = m_leftFloor->GetComponent<engine::Rigidbody>();
  if (m_rightFloor) m_rightRigidbody = m_rightFloor->GetComponent<engine::Rigidbody>();
}

void ObjectIslandScale::OnStart() {
  // Kept in world space, since RevertFloor compares them with the rigidbody positions.
  if (m_leftFloor) m_leftStartPos = m_leftFloor->transform().position();
  if (m_rightFloor) m_rightStartPos = m_rightFloor->transform().position();
  m_weightRate = 0;
  UpdateRopePosition();
  UpdateRopeLenght();
  UpdatePulleyPosition();
}

void ObjectIslandScale::OnFixedUpdate() {
  if (!m_leftFloor || !m_rightFloor || !m_leftRigidbody || !m_rightRigidbody) return;
  const int l = m_leftFloor->childCount;
  const int r = m_rightFloor->childCount;
  // Only the sign decides the movement: 5 against 1 sinks at the same speed as 2 against 1.
  m_weightRate = static_cast<float>(l - r);
  if (l == r) {
    Revert();
  } else if (l > r) {
    // The left floor can sink only while the right one has room to rise; at kTopHeight the pair
    // stops, which keeps both floors moving by equal amounts.
    if (!RightMax()) LeftMoveDown();
    UpdateRopeLenght();
  } else {
    if (!LeftMax()) RightMoveDown();
    UpdateRopeLenght();
  }
}

bool ObjectIslandScale::LeftMax() const {
  return m_leftFloor && m_leftFloor->transform().localPosition().y >= kTopHeight;
}
bool ObjectIslandScale::RightMax() const {
  return m_rightFloor && m_rightFloor->transform().localPosition().y >= kTopHeight;
}

void ObjectIslandScale::Nudge(engine::Rigidbody& body, glm::vec2 direction, float speed) {
  body.MovePosition(body.position() + kSpeedUnit * direction * speed * engine::Time::fixedDeltaTime());
}

void ObjectIslandScale::LeftMoveDown() {
  Nudge(*m_leftRigidbody, {0, -1}, m_moveSpeed);
  Nudge(*m_rightRigidbody, {0, 1}, m_moveSpeed);
  RotatePulley(true, m_moveSpeed);
}

void ObjectIslandScale::RightMoveDown() {
  Nudge(*m_rightRigidbody, {0, -1}, m_moveSpeed);
  Nudge(*m_leftRigidbody, {0, 1}, m_moveSpeed);
  RotatePulley(false, m_moveSpeed);
}

bool ObjectIslandScale::RevertFloor(engine::Rigidbody& body, glm::vec3 start, bool& down) {
  const glm::vec2 at = body.position();
  const glm::vec2 d = at - glm::vec2(start);
  // Close enough counts as home. Without this slack a step could overshoot the start and the floor
  // would tremble around it.
  if (std::sqrt(d.x * d.x + d.y * d.y) < kRevertTolerance) return false;
  down = at.y >= start.y;
  Nudge(body, {0, down ? -1.0f : 1.0f}, m_revertSpeed);
  UpdateRopeLenght();
  return true;
}

void ObjectIslandScale::Revert() {
  bool leftDown = false, rightDown = false;
  // The pulleys follow the left floor alone, so they are not turned twice in one step. Once that
  // floor is home they stand still, even if the right one is still on its way.
  if (RevertFloor(*m_leftRigidbody, m_leftStartPos, leftDown)) RotatePulley(leftDown, m_revertSpeed);
  RevertFloor(*m_rightRigidbody, m_rightStartPos, rightDown);
}

void ObjectIslandScale::RotatePulley(bool isLeft, float rotateSpeed) {
  const float turn = (isLeft ? rotateSpeed : -rotateSpeed) * kPulleyTurn * engine::Time::fixedDeltaTime();
  for (engine::Transform* pulley : {m_leftCircle.get(), m_rightCircle.get()})
    if (pulley) pulley->SetLocalRotation(pulley->localRotation() + turn);
}

void ObjectIslandScale::UpdateRopePosition() {
  if (m_leftRope && m_leftFloor)
    m_leftRope->transform().SetLocalPosition(glm::vec3(m_leftFloor->transform().localPosition().x, 0, 0));
  if (m_rightRope && m_rightFloor)
    m_rightRope->transform().SetLocalPosition(glm::vec3(m_rightFloor->transform().localPosition().x, 0, 0));
  // The centre rope starts at the left rope, so the left rope has to be placed first.
  if (m_centerRope && m_leftRope)
    m_centerRope->transform().SetLocalPosition(glm::vec3(m_leftRope->transform().localPosition().x, 0, 0));
}

void ObjectIslandScale::UpdateRopeLenght() {
  if (!m_leftFloor || !m_rightFloor) return;
  const engine::Transform& left = m_leftFloor->transform();
  const engine::Transform& right = m_rightFloor->transform();
  // The side ropes hang from local y 0, so a floor at local y -3 gets a rope 3 long. The centre
  // rope spans the horizontal gap between the floors.
  if (m_leftRope) m_leftRope->size = glm::vec2(kRopeWidth, std::abs(left.localPosition().y));
  if (m_rightRope) m_rightRope->size = glm::vec2(kRopeWidth, std::abs(right.localPosition().y));
  if (m_centerRope)
    m_centerRope->size = glm::vec2(kRopeWidth, std::abs(left.position().x - right.position().x));
}

void ObjectIslandScale::UpdatePulleyPosition() {
  if (m_leftCircle && m_leftFloor) {
    // Each pulley sits inward of its floor, so the inset is added on the left and subtracted on
    // the right.
    m_leftCircle->SetLocalPosition(
        glm::vec3(m_leftFloor->transform().localPosition().x + kPulleyInset, -kPulleyInset, 0));
  }
  if (m_rightCircle && m_rightFloor) {
    m_rightCircle->SetLocalPosition(
        glm::vec3(m_rightFloor->transform().localPosition().x - kPulleyInset, -kPulleyInset, 0));
  }
}

// Resizes the sprite about its middle and moves the end pieces with it: size 4 puts them at -2 and
// 2. The collider becomes kColliderExtra wider than the sprite and keeps its height. Floor and
// collider are handled apart, so either may be missing.
void ObjectIslandScale::SizeFloor(ObjectIslandScaleFloor* floor, engine::BoxCollider* collider, float size) {
  if (floor) {
    if (auto* sprite = floor->GetComponent<engine::SpriteRenderer>())
      sprite->size = glm::vec2(size, kFloorHeight);
    if (engine::Transform* left = floor->transform().Find("left"))
      left->SetLocalPosition(glm::vec3(-size / 2, 0, 0));
    if (engine::Transform* right = floor->transform().Find("right"))
      right->SetLocalPosition(glm::vec3(size / 2, 0, 0));
  }
  if (collider) collider->SetSize({size + kColliderExtra, collider->size().y});
}

void ObjectIslandScale::UpdateLeftSize() { SizeFloor(m_leftFloor.get(), m_leftCollider.get(), m_leftSize); }
void ObjectIslandScale::UpdateRightSize() {
  SizeFloor(m_rightFloor.get(), m_rightCollider.get(), m_rightSize);
}

}  // namespace game
