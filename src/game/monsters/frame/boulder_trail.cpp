/*
 * Copies the boulder's grounded state onto the particles and trail on each update, and does
 * nothing until Init has bound a boulder.
 */
#include "game/monsters/frame/boulder_trail.h"

#include "game/level/projectiles/boulder.h"

namespace game {

void STMonsterBoulderTrail::Init(STEnemyPhysicBoulder& boulder) {
  m_trailRenderer = object().GetComponentInChildren<engine::TrailRenderer>();
  m_particle = GetComponent<engine::ParticleSystem>();
  m_boulder = &boulder;
}

void STMonsterBoulderTrail::OnUpdate() {
  if (!m_boulder) return;
  if (m_boulder->isGrounded()) {
    // Play is called only when the particles are not running; with no particle system, the trail
    // is still switched on.
    if (!m_particle || !m_particle->isPlaying()) {
      if (m_particle) m_particle->Play();
      if (m_trailRenderer) m_trailRenderer->SetEnabled(true);
    }
    if (const auto& bottom = m_boulder->bottomPos()) {
      transform().SetPosition(bottom->position() + glm::vec3(0, m_offsetY, 0));
    }
    return;
  }
  if (m_particle) m_particle->Stop();
  if (m_trailRenderer) m_trailRenderer->SetEnabled(false);
}

}  // namespace game
