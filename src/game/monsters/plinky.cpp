#include "game/monsters/plinky.h"

#include "game/level/projectiles/enemy_bullet.h"

namespace game {

void STMonsterPlinky::Shoot() {
  const int n = m_bulletPerShoot;
  if (n <= 0) return;
  const int step = 360 / n;  // whole degrees: the last gap of an uneven ring is the wider one
  for (int i = 0; i < n; ++i) {
    const float a = glm::radians(static_cast<float>(step * i));
    const glm::vec2 d = m_firstShootDirection;
    const glm::vec2 turned{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    const glm::vec2 direction = NormalisedOrZero(turned);
    Fire(transform().position() + glm::vec3(direction * kSpoutDistance, 0), direction);
  }
}

}  // namespace game
