/*
 * Moves hidden pieces along an arc to the places where they were laid out, once the hero enters a
 * trigger. OnCreate records both ends and hides the piece; the trigger may replace its start and
 * speed, then shows and starts it. OnUpdate turns the piece about a shifted centre until it
 * arrives.
 */
#include "game/level/mechanisms/circular_move.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/scene/time.h"
#include "game/core/state/constants.h"

namespace game {

namespace {

/// Closer than this to its place, a piece has arrived.
constexpr float kArrived = 0.05f;

/// Spherical interpolation of two vectors: the direction turns evenly, the length changes evenly.
glm::vec3 Slerp(glm::vec3 a, glm::vec3 b, float t) {
  const float la = glm::length(a), lb = glm::length(b);
  // A vector of almost no length has no direction to turn, so plain linear blending is used.
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const glm::vec3 na = a / la, nb = b / lb;
  const float cosine = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
  const float omega = std::acos(cosine);
  const float length = la + (lb - la) * t;
  const float sine = std::sin(omega);
  if (sine < 1e-6f) return a + (b - a) * t;  // (anti)parallel: no plane to turn in
  // For a right angle at t 0.5 both weights are 0.707, which gives a unit vector halfway between.
  const glm::vec3 direction = (std::sin((1 - t) * omega) * na + std::sin(t * omega) * nb) / sine;
  return direction * length;
}

}  // namespace

void ObjectCircularMove::OnCreate() {
  engine::Transform& t = transform();
  // Both ends are read before the piece is moved, since localStartPos is relative to its laid-out
  // place.
  m_startPosition = glm::vec3(t.TransformPoint(glm::vec2(localStartPos)), t.position().z + localStartPos.z);
  m_endPosition = t.position();
  t.SetPosition(m_startPosition);
  object().SetActive(false);
}

void ObjectCircularMove::StartMove() {
  object().SetActive(true);
  m_actived = true;
}

void ObjectCircularMove::UpdateParams(glm::vec3 start, float speed, float centerOffset, bool clockwise) {
  m_startPosition = start;
  m_speed = speed;
  m_centerOffset = centerOffset;
  m_clockwise = clockwise;
  transform().SetPosition(m_startPosition);
}

void ObjectCircularMove::OnUpdate() {
  if (!m_actived) return;
  m_slerpTime += engine::Time::deltaTime();
  const float shift = m_clockwise ? -m_centerOffset : m_centerOffset;
  // The shift bends the path: from (0, 0) to (4, 0) with offset 1 the centre is (3, 1), or (1, -1)
  // clockwise. With no shift the two arms point in opposite directions and Slerp falls back to a
  // straight line.
  const glm::vec3 center = (m_startPosition + m_endPosition) * 0.5f + glm::vec3(shift, shift, 0);
  // m_speed is the share of the way covered per second, so 0.5 takes 2 seconds.
  const float t = std::clamp(m_slerpTime * m_speed, 0.0f, 1.0f);
  transform().SetPosition(center + Slerp(m_startPosition - center, m_endPosition - center, t));
  if (glm::distance(transform().position(), m_endPosition) < kArrived) m_actived = false;
}

void ObjectCircularMoveTrigger::OnStart() {
  if (!m_childUseMyParams) return;
  for (const auto& mover : m_childs) {
    if (mover) mover->UpdateParams(startPos, m_speed, m_centerOffset, m_clockwise);
  }
}

void ObjectCircularMoveTrigger::OnTriggerEnter(engine::Collider& other) {
  // Nothing here clears the flag, so the trigger works once.
  if (m_actived || !other.object().CompareTag(GameTag::PLAYER)) return;
  m_actived = true;
  for (const auto& mover : m_childs) {
    if (!mover) continue;
    mover->object().SetActive(true);
    mover->m_actived = true;
  }
}

}  // namespace game
