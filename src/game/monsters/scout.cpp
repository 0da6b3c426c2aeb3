/*
 * Eases the turret's skeleton toward the hero and fires along the aim that LookAtPlayer last
 * stored.
 */
#include "game/monsters/scout.h"

#include <cmath>

#include "game/level/projectiles/enemy_bullet.h"
#include "game/player/hero/player_stats.h"

namespace game {

void STMonsterScout::LookAtPlayer() {
  if (!player) return;
  const glm::vec3 aim = player->transform().position() + glm::vec3(0, 1, 0);
  m_lookDirection = NormalisedOrZero(glm::vec2(aim - transform().position()));
  if (!spine) return;
  engine::Transform& skeleton = spine->transform();
  const float from = skeleton.rotation();
  // From 350 to a target of 10 the difference of -340 becomes 20, so a share of 0.3 turns it 6
  // degrees.
  const float turn = std::remainder(AngleFromLeft(m_lookDirection) - from, 360.0f);  // the short way
  skeleton.SetRotation(from + turn * m_lerpTime);
}

void STMonsterScout::Shoot() {
  Fire(transform().position() + glm::vec3(m_lookDirection, 0), m_lookDirection);
}

}  // namespace game
