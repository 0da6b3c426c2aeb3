#include "game/monsters/frame/chase.h"

#include <cmath>

#include "engine/scene/time.h"

namespace game {

namespace {
constexpr float kShortest = 0.00001f;  ///< Shorter directions count as none.
}

glm::vec2 ChaseVelocity(glm::vec2 from, glm::vec2 hero, glm::vec2 speed) {
  const glm::vec2 toward = hero + glm::vec2(0, kChaseAimHeight) - from;
  const float length = glm::length(toward);
  if (length <= kShortest) return {0, 0};
  return toward / length * speed;
}

glm::vec2 ArcOffset(float radius, float lowest) {
  for (int i = 0; i < kArcDraws; ++i) {
    // The direction of a random point of the unit disc is a random angle.
    const float angle = glm::radians(engine::Random::Range(0.0f, 360.0f));
    const glm::vec2 offset = radius * glm::vec2(std::cos(angle), std::sin(angle));
    if (offset.y >= lowest) return offset;
  }
  return {0, radius};
}

int ChaseFacing(int current, float selfX, float heroX) {
  if (selfX < heroX - kChaseTurnDistance) return 1;
  if (selfX > heroX + kChaseTurnDistance) return -1;
  return current;
}

}  // namespace game
