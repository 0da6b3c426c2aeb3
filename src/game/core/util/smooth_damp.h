#pragma once
// Critically damped smoothing toward a target, as a spring without overshoot: `velocity` carries its state
// from one call to the next. Followers of the hero (the camera's target, keys) use it each frame.

#include <algorithm>
#include <glm/glm.hpp>

namespace game {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
/// The same on a vector as a whole: it never passes the target along the line toward it.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt);

}  // namespace game
