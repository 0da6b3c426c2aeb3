#include "engine/physics/trajectory.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Keeps the fall from the apex to the higher end longer than zero, so the flight time is never zero.
constexpr float kApexClearance = 0.01f;
}  // namespace

Launch LaunchVelocity(glm::vec2 from, glm::vec2 to, float height, float gravity) {
  Launch out;
  const float g = std::abs(gravity);
  if (!std::isfinite(height)) height = 0;
  if (g < 1e-6f) {
    out.velocity = to - from;
    out.time = 1;
    out.apex = std::max(from.y, to.y);
    return out;
  }
  out.apex = std::max({from.y + std::max(height, 0.0f), from.y + kApexClearance, to.y + kApexClearance});
  const float rise = out.apex - from.y;
  const float fall = out.apex - to.y;
  const float vy = std::sqrt(2 * g * rise);
  out.time = vy / g + std::sqrt(2 * fall / g);
  out.velocity = {(to.x - from.x) / out.time, gravity < 0 ? vy : -vy};
  if (gravity > 0) out.apex = from.y - rise;  // an upward pull throws downward: the arc is mirrored
  return out;
}

glm::vec2 TrajectoryPoint(glm::vec2 from, glm::vec2 velocity, float gravity, float t) {
  return from + velocity * t + glm::vec2(0, 0.5f * gravity * t * t);
}

}  // namespace engine
