/*
 * Flies a bullet by formula: Init stores the start point, time and direction, and OnUpdate works
 * out the position afresh from them, so frame rate adds no drift. m_start gates both the flight
 * and the contacts, and Init sets it. A trigger contact or an outside call ends in
 * ExplosionEffect, which runs once and removes the object. The two small vector helpers at the top
 * also serve other projectiles.
 */
#include "game/level/projectiles/enemy_bullet.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/state/constants.h"

namespace game {

glm::vec2 NormalisedOrZero(glm::vec2 v) {
  const float length = glm::length(v);
  // The threshold keeps a zero vector from being divided by its length; (3, 4) becomes (0.6, 0.8).
  return length > 0.00001f ? v / length : glm::vec2(0);
}

float AngleDegrees(glm::vec2 v) { return glm::degrees(std::atan2(v.y, v.x)); }

void STEnemyBullet::OnCreate() {
  if (!m_rigidbody) m_rigidbody = GetComponent<engine::Rigidbody>();
}

void STEnemyBullet::Init(glm::vec2 direction, float speed, bool isClockWise) {
  // Looked up here as well, so a launch does not depend on OnCreate having run.
  if (!m_rigidbody) m_rigidbody = GetComponent<engine::Rigidbody>();
  m_direction = NormalisedOrZero(direction);
  m_speed = speed;
  m_startTime = engine::Time::time();
  m_startPos = glm::vec2(transform().position());
  m_rotateClockwise = isClockWise;
  m_start = true;
  if (m_autoDestroy) world().Destroy(object(), m_timeDestroy);
}

void STEnemyBullet::OnUpdate() {
  if (!m_start) return;
  const float axis = m_rotateClockwise ? -1.0f : 1.0f;  // the view axis: toward the viewer or away
  if (m_canRotate) {
    if (m_rotateSpeed > 0 && m_bulletUI) {
      m_bulletUI->SetRotation(m_bulletUI->rotation() + axis * m_rotateSpeed);
    } else if (m_rigidbody) {
      transform().SetRotation(axis * AngleDegrees(m_rigidbody->velocity()));
    }
  }
  if (m_speed != 0) {
    // At speed 8, half a second after Init, the bullet is 4 units from its start, whatever has
    // pushed it meanwhile.
    const float flown = (engine::Time::time() - m_startTime) * m_speed;
    transform().SetPosition(glm::vec3(m_startPos + m_direction * flown, 0));
  }
}

void STEnemyBullet::OnTriggerEnter(engine::Collider& other) {
  if (!m_start && !m_noNeedInit) return;
  if (m_fromMonster && other.object().CompareTag(GameTag::MONSTER)) return;
  m_start = false;
  ExplosionEffect();
}

void STEnemyBullet::ExplosionEffect() {
  if (m_exploded) return;  // a landing tween and a contact in one frame end it once
  m_exploded = true;
  m_start = false;
  const glm::vec3 at = transform().position();
  if (m_fxExplosion) {
    engine::Object* parent = object().parent();
    // Placed beside the bullet and not under it, so the effect outlives the removal below.
    engine::Object& fx = world().Instantiate(*m_fxExplosion, parent ? &parent->transform() : nullptr);
    fx.transform().SetPosition(at);
    fx.SetActive(true);
  }
  if (m_audioExplode) SoundManager::PlaySound3D(m_audioExplode, kSoundDistance, false, glm::vec2(at));
  if (m_bulletUI) m_bulletUI->object().SetActive(false);
  world().Destroy(object());
}

void STObjectAutoDestroyBullet::OnCreate() {
  if (!m_parentRigidbody) m_parentRigidbody = object().GetComponentInParent<engine::Rigidbody>();
}

void STObjectAutoDestroyBullet::OnBecameInvisible() {
  // Upward speed is positive: -0.05 keeps the projectile, -0.5 lets it go.
  if (!m_parentRigidbody || m_parentRigidbody->velocity().y >= -kFallSpeed) return;
  if (engine::Object* parent = object().parent()) world().Destroy(*parent);
}

}  // namespace game
