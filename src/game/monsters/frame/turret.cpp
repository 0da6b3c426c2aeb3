/*
 * Runs a shooting monster as a cycle: OnUpdate fills a timer while the hero is in range, a full
 * timer starts the attack animation, its events call the subclass's Shoot, and its completion
 * opens the next cycle. m_canAttack gates the timer, and m_playerInRange remembers where the hero
 * is while an attack keeps that gate shut. Firing and the end of an attack both arrive through the
 * listeners that OnCreate connects.
 */
#include "game/monsters/frame/turret.h"

#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/level/projectiles/enemy_bullet.h"

namespace game {

// Negating both parts makes left the zero direction: (-1, 0) gives 0, straight down (0, -1) gives
// 90 and straight up (0, 1) gives -90.
float AngleFromLeft(glm::vec2 v) { return glm::degrees(std::atan2(-v.y, -v.x)); }

void STMonsterTurret::OnCreate() {
  STObjectMonster::OnCreate();
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_bodyDamage);
  if (m_bulletDamageDealer) m_bulletDamageDealer->UpdateDamage(m_bulletDamage);
  if (spine) {
    Listen(spine->state().event, &STMonsterTurret::OnAnimEvent);
    Listen(spine->state().complete, &STMonsterTurret::OnAnimComplete);
  }
  if (m_attackRangeCollider) {
    m_attackRangeCollider->SetRadius(m_attackRange);
    m_attackRangeCollider->SetOffset(glm::vec2(m_attackAreaOffset));
  }
}

void STMonsterTurret::OnUpdate() {
  if (isDead() || !m_canAttack || !startBehaviour) return;
  Aim();
  // Leaving the circle keeps the count: after 2 of 3 seconds in range, a returning hero is shot at
  // 1 second later.
  m_shotTimer += engine::Time::deltaTime();
  if (m_shotTimer >= m_shotDuration) {
    m_shotTimer = 0;
    Attack();
  }
}

void STMonsterTurret::PlayerInRange(const engine::Ref<engine::Collider>& /*other*/) {
  m_canAttack = true;
  m_playerInRange = true;
}

void STMonsterTurret::PlayerOutRange(const engine::Ref<engine::Collider>& /*other*/) {
  m_canAttack = false;
  m_playerInRange = false;
}

void STMonsterTurret::Attack() {
  STObjectMonster::Attack();
  BeginShoot();
}

void STMonsterTurret::BeginShoot() {
  m_canAttack = false;
  if (spine) spine->SetAnimation(0, AttackAnimation(), false);
}

void STMonsterTurret::AttackComplete() {
  STObjectMonster::AttackComplete();
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
  // A hero who left during the animation leaves the turret asleep until he enters again.
  m_canAttack = m_playerInRange;
}

void STMonsterTurret::OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& /*event*/) {
  if (!isDead() && entry.name() == AttackAnimation()) Shoot();
}

void STMonsterTurret::OnAnimComplete(engine::TrackEntry& entry) {
  if (!isDead() && entry.name() == AttackAnimation()) AttackComplete();
}

void STMonsterTurret::Fire(glm::vec3 at, glm::vec2 direction) {
  if (!m_bullet) return;
  engine::Object* parent = object().parent();
  // The turret's parent holds the bullet, so it neither moves with the turret nor goes when the
  // turret is destroyed.
  engine::Object& bullet = world().Instantiate(*m_bullet, at, parent ? &parent->transform() : nullptr);
  bullet.transform().SetRotation(AngleFromLeft(direction));
  bullet.SetActive(true);
  if (auto* shot = bullet.GetComponent<STEnemyBullet>()) shot->Init(direction, m_bulletSpeed, false);
  SoundManager::PlaySound(m_audioAttack);
}

void STMonsterTurret::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  SoundManager::PlaySound(m_audioDead);
  world().Destroy(object());
}

}  // namespace game
