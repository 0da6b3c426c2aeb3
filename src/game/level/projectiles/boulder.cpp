/*
 * Drives a boulder from launch to explosion. Init stores the unit direction and speed and starts
 * the per-frame work, which turns the boulder and refreshes the grounded flag. The collision
 * handlers read that flag to choose between rolling on and exploding, and end the boulder through
 * Explode, which acts once.
 */
#include "game/level/projectiles/boulder.h"

#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/state/constants.h"
#include "game/level/projectiles/enemy_bullet.h"
#include "game/monsters/frame/boulder_trail.h"

namespace game {

void STEnemyPhysicBoulder::OnCreate() {
  if (!m_rigidbody) m_rigidbody = GetComponent<engine::Rigidbody>();
}

void STEnemyPhysicBoulder::Init(glm::vec2 direction, float speed) {
  // Looked up here too, in case Init runs before OnCreate.
  if (!m_rigidbody) m_rigidbody = GetComponent<engine::Rigidbody>();
  m_direction = NormalisedOrZero(direction);
  m_speed = speed;
  if (m_trailFX) m_trailFX->Init(*this);
  m_start = true;
  if (m_autoDestroy) world().Destroy(object(), m_timeDestroy);
}

void STEnemyPhysicBoulder::OnUpdate() {
  if (!m_start) return;
  if (m_canRotate && m_isGrounded) {
    if (m_rotateSpeed > 0 && m_bulletUI) {
      const float roll = m_direction.x < 0 ? m_rotateSpeed : -m_rotateSpeed;  // it rolls its way
      m_bulletUI->SetRotation(m_bulletUI->rotation() + roll);
    } else if (m_rigidbody) {
      const float angle = AngleDegrees(m_rigidbody->velocity());
      transform().SetRotation(m_direction.x > 0 ? angle : -angle);
    }
  }
  CheckGrounded();
  // m_landed is never cleared, so the landing sound plays for the first touchdown only.
  if (m_isGrounded && !m_landed) {
    m_landed = true;
    if (m_audioHitGround) {
      SoundManager::PlaySound3D(m_audioHitGround, kSoundDistance, false, glm::vec2(transform().position()));
    }
  }
}

// Casts down from mid-height at both sides, and one hit is enough, so a boulder half over an edge
// stays grounded. With a half-height of 0.5 the rays are 1.5 long. Without a collider the flag
// keeps its initial false.
void STEnemyPhysicBoulder::CheckGrounded() {
  if (!m_collider) return;
  const engine::Bounds b = m_collider->bounds();
  const float reach = b.extents.y + kGroundReach;
  m_isGrounded = false;
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 from(b.center.x + side * b.extents.x, b.center.y);
    if (engine::Physics::Raycast(from, {0, -1}, reach, m_groundLayer)) m_isGrounded = true;
  }
}

void STEnemyPhysicBoulder::OnCollisionEnter(const engine::Collision& collision) {
  if (!m_start && !m_noNeedInit) return;
  if (m_fromMonster && collision.otherObject().CompareTag(GameTag::MONSTER)) return;
  // On the ground it rolls through what it meets; in the air whatever it strikes ends it. The ground is
  // looked for now: a contact can come before the first frame's test (a boulder placed on the ground).
  CheckGrounded();
  if (m_isGrounded) return;
  Explode();
}

void STEnemyPhysicBoulder::OnCollisionStay(const engine::Collision& collision) {
  // After Explode m_start is false, but m_noNeedInit would still let a contact through, hence the
  // separate flag.
  if (m_exploded || (!m_start && !m_noNeedInit)) return;
  // Set again while contact lasts, so friction does not wear the speed down.
  if (m_isGrounded && m_rigidbody) m_rigidbody->SetVelocity(m_direction * m_speed);
  if (m_collider) {
    const engine::Bounds b = m_collider->bounds();
    const glm::vec2 ahead(m_direction.x > 0 ? 1 : -1, 0);
    // Measured from the centre: a half-width of 0.5 gives a reach of 0.7.
    if (engine::Physics::Raycast(b.center, ahead, b.extents.x + kWallReach, m_wallLayer)) {
      Explode();
      return;
    }
  }
  if (collision.otherObject().CompareTag(GameTag::PLAYER)) Explode();
}

void STEnemyPhysicBoulder::Explode() {
  if (m_exploded) return;
  m_exploded = true;
  m_start = false;
  const glm::vec3 at = transform().position();
  if (m_fxExplosion) {
    engine::Object* parent = object().parent();
    engine::Object& fx = world().Instantiate(*m_fxExplosion, parent ? &parent->transform() : nullptr);
    fx.transform().SetPosition(at);
  }
  if (m_audioExplode) SoundManager::PlaySound3D(m_audioExplode, kSoundDistance, false, glm::vec2(at));
  if (m_bulletUI) m_bulletUI->object().SetActive(false);
  world().Destroy(object());
}

}  // namespace game
