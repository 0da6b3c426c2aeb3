/*
 * Advances a value one time step toward its target as a damped spring, in a scalar and a vector
 * form that share Decay. The caller keeps `velocity` between calls, and each call rewrites it.
 */
#include "game/core/util/smooth_damp.h"

namespace game {

namespace {

/// The spring's decay over one step, from the step's share of the smoothing time.
float Decay(float x) { return 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x); }

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  // From 0 at rest toward 10, with smoothTime 1 and dt 0.1: omega is 2, decay about 0.819 and temp
  // -2, so velocity becomes about 3.28 and output about 0.17.
  const float decay = Decay(omega * dt);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {  // never past the target
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float decay = Decay(omega * dt);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = target + (change + temp) * decay;
  // A positive dot product means the step ended beyond the target, so it stops there with zero
  // velocity.
  if (glm::dot(target - current, output - target) > 0) {  // never past the target
    output = target;
    velocity = dt > 0 ? (output - target) / dt : glm::vec3(0);
  }
  return output;
}

}  // namespace game
