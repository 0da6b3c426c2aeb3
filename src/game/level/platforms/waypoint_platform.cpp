/*
 * Moves platforms along waypoints in fixed steps, with a shared base that keeps the path, the wait
 * and the direction. OnFixedUpdate first uses up any wait and then hands Travel a distance budget.
 * MovingPlatform spends it along its path and lets Arrive choose the next waypoint;
 * MovingPlatformByKey goes to the waypoint whose key was triggered.
 */
#include "game/level/platforms/waypoint_platform.h"

#include <algorithm>
#include <utility>

#include "engine/scene/time.h"
#include "game/core/events/game_controller.h"

namespace game {

namespace {

/// Closer than this, two points give no direction.
constexpr float kMinLength = 1e-5f;

glm::vec2 UnitOrZero(glm::vec2 v) {
  const float length = glm::length(v);
  return length > kMinLength ? v / length : glm::vec2(0);
}

}  // namespace

// ---- What both movers share ----

void WaypointMover::OnCreate() {
  m_rigibody = GetComponent<engine::Rigidbody>();
  m_worldNode.clear();
  // Only x and y go through the transform; a node's z is added to the platform's own. The path is
  // fixed here in world space, so moving the platform does not move its waypoints.
  const float z = transform().position().z;
  for (const glm::vec3& node : localNodes) {
    m_worldNode.emplace_back(transform().TransformPoint(glm::vec2(node)), z + node.z);
  }
}

void WaypointMover::Init() {
  m_current = 0;
  m_dir = 1;
  m_next = nodeCount() >= 2 ? 1 : 0;
  m_waitTime = WaitAt(0);
  m_started = platformType == MovingPlatformType::PingPong;
}

// Straight after Init the swap makes waypoint 0 the target; the platform arrives where it already
// stands, and Arrive sends it on to 1.
void WaypointMover::MoveForward() {
  m_started = true;
  m_dir = 1;
  std::swap(m_current, m_next);
}

// An elevator stopped at the last waypoint, say 3, has m_current 3 and m_next 4. The swap makes 3
// the target again, it counts as reached at once, and Arrive goes on to 2.
void WaypointMover::MoveBackward() {
  m_started = true;
  m_dir = -1;
  std::swap(m_current, m_next);
}

void WaypointMover::ResetPlatform() {
  if (!m_worldNode.empty()) transform().SetPosition(m_worldNode.front());
  Init();
}

float WaypointMover::WaitAt(int index) const {
  return index >= 0 && index < static_cast<int>(waitTimes.size()) ? waitTimes[static_cast<size_t>(index)] : 0;
}

glm::vec3 WaypointMover::position() const { return transform().position(); }

// The velocity is already a distance for one step, since the budget is speed times dt; multiplying
// by dt here would count time twice.
void WaypointMover::MoveBody(glm::vec2 velocity) {
  if (m_rigibody) m_rigibody->MovePosition(m_rigibody->position() + kMoveRatio * velocity);
}

void WaypointMover::OnFixedUpdate() {
  if (!m_started || m_current == m_next) return;
  // Reversed twice at an end, a platform heads for a waypoint past the path: it stays where it is.
  if (!InPath(m_next)) {
    m_started = false;
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  if (m_waitTime > 0) {
    m_waitTime -= dt;
    return;
  }
  Travel(speed * dt);
}

// ---- The platform that runs its path ----

void MovingPlatform::Travel(float budget) {
  // Waypoints that lie together could be reached again and again within one step: each at most once.
  for (int reached = 0; budget > 0 && reached <= nodeCount() && InPath(m_next); ++reached) {
    const glm::vec3 target = m_worldNode[static_cast<size_t>(m_next)];
    const glm::vec3 p = position();
    const glm::vec2 direction = UnitOrZero(glm::vec2(target) - glm::vec2(p));
    float amount = budget;
    // The direction was taken before Arrive changes m_next, so this move still heads for the
    // waypoint being reached. With a budget of 0.2 and 0.05 left to go, 0.15 remains for the next
    // leg.
    if (glm::distance(p, target) < kArriveDistance) {
      amount = glm::distance(glm::vec2(p), glm::vec2(target));
      Arrive();
    }
    m_velocity = direction * amount * m_slowSpeedRatio;
    MoveBody(m_velocity);
    // A wait at the waypoint ends the step, and the rest of the budget is dropped.
    if (m_waitTime > 0.001f) return;
    budget -= amount;
    if (!m_started) return;
  }
}

// With three waypoints, PingPong turns at 2 towards 1, and Loop goes from 2 to 0. Elevator stops
// with m_next one past the end, which the swap in MoveBackward relies on.
void MovingPlatform::Arrive() {
  const int last = nodeCount() - 1;
  m_current = m_next;
  m_waitTime = WaitAt(m_current);
  if (m_dir >= 1) {
    m_next = m_current + 1;
    if (m_next > last) {
      switch (platformType) {
        case MovingPlatformType::Loop: m_next = 0, m_dir = 1; break;
        case MovingPlatformType::Elevator: m_started = false; break;
        case MovingPlatformType::PingPong: m_next = last - 1, m_dir = -1; break;
      }
    }
  } else {
    m_next = m_current - 1;
    if (m_next < 0) {
      switch (platformType) {
        case MovingPlatformType::Loop: m_next = last, m_dir = -1; break;
        case MovingPlatformType::Elevator: m_started = false; break;
        case MovingPlatformType::PingPong: m_next = 1, m_dir = 1; break;
      }
    }
  }
}

// ---- The platform that the waypoint keys send ----

void MovingPlatformByKey::OnCreate() {
  WaypointMover::OnCreate();
  Listen(GameController::triggerEvent, &MovingPlatformByKey::OnTrigger);
}

int MovingPlatformByKey::FindTargetNodeIndex(std::string_view key) const {
  auto it = std::find(keys.begin(), keys.end(), key);
  return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

void MovingPlatformByKey::OnTrigger(std::string key, bool state, engine::Ref<engine::Object> /*source*/) {
  if (!state) return;
  const int index = FindTargetNodeIndex(key);
  // This turns away an unknown key, whose index is -1, and a key listed beyond the last waypoint.
  if (!InPath(index)) return;
  m_next = index;
  m_waitTime = WaitAt(index);
  m_started = true;
}

void MovingPlatformByKey::Travel(float budget) {
  const glm::vec3 p = position();
  if (glm::distance(p, m_worldNode[static_cast<size_t>(m_next)]) < kArriveDistance) {
    const int following = m_next + 1;
    // Waypoints without a key are passed through. With keys "a", "", "b", triggering "a" leads to
    // waypoint 0 and on to 1, where the platform stops because 2 has a key of its own.
    const bool passThrough =
        InPath(following) && (following >= static_cast<int>(keys.size()) || keys[following].empty());
    if (!passThrough) {
      m_started = false;
      return;
    }
    m_next = following;
  }
  const glm::vec2 direction = UnitOrZero(glm::vec2(m_worldNode[static_cast<size_t>(m_next)]) - glm::vec2(p));
  m_velocity = direction * budget * m_slowSpeedRatio;
  MoveBody(m_velocity);
}

}  // namespace game
