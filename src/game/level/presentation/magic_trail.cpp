/*
 * Places, stretches and turns the trail each frame from its two ends, and destroys it once either
 * is gone. The y scale read at creation is kept because the update rewrites the whole scale.
 */
#include "game/level/presentation/magic_trail.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace game {

namespace {

bool Gone(const engine::Ref<engine::Transform>& end) { return !end || end->object().destroyRequested(); }

}  // namespace

void ObjectMagicTrail::OnCreate() { m_baseScaleY = transform().localScale().y; }

void ObjectMagicTrail::OnStart() {
  if (m_start) transform().SetPosition(m_start->position());
}

void ObjectMagicTrail::OnUpdate() {
  if (Gone(m_start) || Gone(m_end)) {
    world().Destroy(object());
    return;
  }
  const glm::vec3 from = m_start->position();
  const glm::vec2 span = glm::vec2(m_end->position()) - glm::vec2(from);
  transform().SetPosition(from);
  // Ends 5 units apart give an x scale of 9.
  transform().SetLocalScale(glm::vec3(2 * glm::length(span) - 1, m_baseScaleY, 1));
  const float target = std::atan2(span.y, span.x) * 180 / glm::pi<float>();
  const float now = transform().rotation();
  // Wrapped to at most half a turn either way: from 170 to -170 degrees the gap is 20, not -340.
  const float gap = std::remainder(target - now, 360.0f);
  // Nearly there: take the target at once rather than creep toward it.
  if (std::cos(gap * glm::pi<float>() / 180) >= 0.999999f) {
    transform().SetRotation(target);
    return;
  }
  const float step = kTurnSpeed * engine::Time::deltaTime();
  transform().SetRotation(now + std::clamp(gap, -step, step));
}

}  // namespace game
