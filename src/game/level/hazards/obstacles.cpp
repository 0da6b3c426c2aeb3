/*
 * Drives three independent hazards: a rock that reads its physics body each frame to turn its
 * picture and choose sounds, a pillar that deals damage on contact, and fireballs moved by an
 * endless tween sequence. The rock's OnUpdate sets the falling flag that its collision handler
 * reads. Both fireball families share IJump, which the base OnStart starts.
 */
#include "game/level/hazards/obstacles.h"

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/audio/owned_sound.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/level/hazards/hazard_support.h"
#include "game/player/combat/deal_damage.h"

namespace game {

// ---- Rock ----

void ObjectRock::OnUpdate() {
  if (!m_rigidbody) return;
  const glm::vec2 velocity = m_rigidbody->velocity();
  // Degrees a frame, as the body moves: it rolls clockwise going right.
  if (m_rock) m_rock->transform().SetRotation(m_rock->transform().rotation() - velocity.x);

  if (m_collider) {
    const engine::Bounds bounds = m_collider->bounds();
    // The ray starts at the centre, so the radius is added to the reach: a radius of 1 tests 1.5
    // units down.
    const engine::RaycastHit ground =
        engine::Physics::Raycast(bounds.center, {0, -1}, bounds.extents.y + kGroundReach, m_groundMask);
    m_isOnGround = static_cast<bool>(ground);
    m_isFalling = !m_isOnGround;
  }
  if (!m_isOnGround) {
    // Off the ground, only downward movement counts as falling, so a rock thrown upward is not.
    m_isFalling = velocity.y < 0;
    return;
  }
  const float speed = std::abs(velocity.x);
  if (speed < kRollSpeed && m_soundRoll) {
    StopKept(m_soundRoll);
    return;
  }
  // m_soundRoll also tells that the loop is running, so a second one is not started over it.
  if (speed > kRollSpeed && !m_soundRoll) {
    m_soundRoll = KeepWith(SoundManager::PlaySound(m_audioRoll, true), transform());
  }
}

void ObjectRock::OnCollisionEnter(const engine::Collision& collision) {
  if (!m_isFalling || !collision.otherObject().CompareTag(GameTag::GROUND)) return;
  StopKept(m_soundImpact);
  m_soundImpact = KeepWith(SoundManager::PlaySound(m_audioImpact), transform());
}

// ---- Pillar ----

void ObjecPillar::OnTriggerEnter(engine::Collider& other) {
  // A new record for each contact keeps the damage written below out of a record handed on
  // earlier.
  m_damageDealerInfor = hazard::NewHit(0, transform());
  if (hazard::IsHero(other)) {
    m_damageDealerInfor->damage = m_damageToPlayer;
    STGameController::HitPlayer(m_damageDealerInfor);
    return;
  }
  m_damageDealerInfor->damage = m_damageToMonster;
  hazard::HitMonster(other, m_damageDealerInfor);
}

// ---- Fireballs ----

engine::Routine ObjectMonsterFireBallBase::IJump() {
  co_await engine::Seconds(m_firstJumpDelay);
  engine::Sequence& cycle = Tweens().Sequence();
  cycle.AppendInterval(m_jumpDuration);
  if (m_warning) {
    // With a rest of 3 seconds the warning plays at 2.4, the leap starts at 3 and the cycle ends
    // at 5. A rest shorter than the lead puts the warning at 0.
    cycle.InsertCallback(std::max(0.0f, m_jumpDuration - kWarningLead), [this] {
      if (m_warning) m_warning->Play();
    });
  }
  cycle.Append(Tweens()
                   .Jump(transform(), transform().position(), m_jumpHeight, 1, m_jumpTime)
                   .SetEase(engine::Ease::Linear));
  cycle.SetLoops(-1, engine::LoopType::Restart);
}

void STObjectMonsterFireball::OnStart() {
  if (m_damageDealer) m_damageDealer->UpdateDamage(m_damage);
  // The base call starts the jumping; without it the fireball would stay still.
  ObjectMonsterFireBallBase::OnStart();
}

}  // namespace game
