/*
 * Runs one lightning strike as two routines side by side: IStrike looks for the ground and times
 * the end, while IDamageWindow switches the damage collider on and off. The strike removes its own
 * object either way, at once over a pit and after a short stay on the ground.
 */
#include "game/level/projectiles/thunder.h"

#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"

namespace game {

void STObjectThunder::OnCreate() {
  if (m_boxCollider) m_boxCollider->SetEnabled(false);
}

void STObjectThunder::OnStart() { StartRoutine(IStrike()); }

engine::Routine STObjectThunder::IDamageWindow() {
  co_await engine::Seconds(M_TIME_DELAY);
  if (m_boxCollider) m_boxCollider->SetEnabled(true);
  co_await engine::Seconds(M_TIME_DEFAULT);
  if (m_boxCollider) m_boxCollider->SetEnabled(false);
}

engine::Routine STObjectThunder::IStrike() {
  const glm::vec2 from(transform().position());
  // The ray is cast once, at the start, so ground that moves away later does not change the
  // outcome.
  if (engine::RaycastHit hit = engine::Physics::Raycast(from, {0, -1}, m_distanceObstacle, m_layerObstacle)) {
    m_isGrounded = true;
    m_pointHit = hit.point;
  }
  StartRoutine(IDamageWindow());
  // Grounded, the wait is 1 + 0.1 = 1.1 s, so the explosion comes while the collider still hurts
  // until 1.5 s. Over a pit it is 1 + 0.5 = 1.5 s, the whole damage window.
  co_await engine::Seconds(m_isGrounded ? M_TIME_DELAY + M_TIME_EXPLOSTION : M_TIME_DELAY + M_TIME_DEFAULT);
  if (!m_isGrounded) {
    world().Destroy(object());
    co_return;
  }
  if (m_fxExplosion) {
    if (m_audioExplosion) SoundManager::PlaySound3D(m_audioExplosion, kSoundDistance, false, m_pointHit);
    engine::Object* parent = object().parent();
    engine::Object& fx = world().Instantiate(*m_fxExplosion, parent ? &parent->transform() : nullptr);
    // Set in world space after parenting, so the parent's own placement does not shift the
    // explosion off the hit point.
    fx.transform().SetPosition(glm::vec3(m_pointHit, 0));
    fx.transform().SetRotation(m_fxExplosion->transform().rotation());
    fx.SetActive(true);
    GameController::ShakeCameraWeak();
  }
  // With or without an explosion the strike is over: a thunder that stayed would stand in the level for good.
  world().Destroy(object(), kAfterExplosionSeconds);
}

}  // namespace game
