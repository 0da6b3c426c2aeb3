#include "game/monsters/frame/chase.h"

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

int ChaseFacing(int current, float selfX, float heroX) {
  if (selfX < heroX - kChaseTurnDistance) return 1;
  if (selfX > heroX + kChaseTurnDistance) return -1;
  return current;
}

}  // namespace game
