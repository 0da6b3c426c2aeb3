#pragma once
// Thrown things: the launch velocity that carries a body from one point to another over a given apex.

#include <glm/glm.hpp>

namespace engine {

struct Launch {
  glm::vec2 velocity{0, 0};
  float time = 0;  ///< Seconds from the launch to the target.
  float apex = 0;  ///< World height of the top of the arc.
};

/// The velocity that reaches `to` from `from` under `gravity` (units per second squared, negative falls),
/// with its apex `height` above the launch point. The apex is raised to clear both ends by a hair and is
/// never below the launch point, so the result is always finite. Without gravity the flight takes a second
/// in a straight line.
Launch LaunchVelocity(glm::vec2 from, glm::vec2 to, float height, float gravity);

/// Where a launched point is after `t` seconds.
glm::vec2 TrajectoryPoint(glm::vec2 from, glm::vec2 velocity, float gravity, float t);

}  // namespace engine
