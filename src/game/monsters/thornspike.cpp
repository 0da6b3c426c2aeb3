/*
 * Runs a ground monster that walks in one of two ways, patrol or follow, breaks off to attack, and
 * picks a way again when the attack animation completes. The detect callbacks keep m_playerDetect
 * up to date, and OnAnimComplete reads it to choose. Fixed updates drive the body only while
 * m_moving is set: Move sets it and Attack clears it. The animation times the attack, as its event
 * launches the lunge and its completion sets when the cooldown ends.
 */
#include "game/monsters/thornspike.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/player/hero/player_stats.h"

namespace game {

void STMonsterThornspike::OnCreate() {
  STObjectMonster::OnCreate();
  m_walker.Init(*this, GetComponent<engine::BoxCollider>());
  if (m_followRangeCollider) {
    m_followRangeCollider->SetSize(m_followRangeSize);
    m_followRangeCollider->SetOffset(m_followRangeOffset);
  }
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_bodyDamage);
  if (m_attack) {
    if (auto* sting = m_attack->GetComponent<STObjectDealDamage>()) sting->UpdateDamage(m_attackDamage);
  }
  if (spine) {
    Listen(spine->state().complete, &STMonsterThornspike::OnAnimComplete);
    Listen(spine->state().event, &STMonsterThornspike::OnAnimEvent);
  }
}

void STMonsterThornspike::OnStart() {
  if (myRigidbody && myRigidbody->simulated) Patrol();
}

void STMonsterThornspike::OnEnable() {
  STObjectMonster::OnEnable();
  if (m_followRangeCollider) m_followRangeCollider->object().SetActive(true);
}

void STMonsterThornspike::OnDisable() {
  STObjectMonster::OnDisable();
  if (m_followRangeCollider) m_followRangeCollider->object().SetActive(false);
}

void STMonsterThornspike::OnDestroy() {
  STObjectMonster::OnDestroy();
  m_soundMove.Stop();  // the loop stays where the move began, apart from the thornspike
}

void STMonsterThornspike::Patrol() { Move(false); }

void STMonsterThornspike::Follow() { Move(true); }

void STMonsterThornspike::Move(bool follow) {
  if (isDead()) return;
  m_moving = true;
  m_follow = follow;
  // The detect callbacks and PlayerInRange hold back while bodyState is Attacking, so an attack
  // has to end through here for them to act again.
  bodyState = State::Normal;
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
  // The loop stays where the move began.
  m_soundMove.Stop();
  m_soundMove.Play(*this, m_audioWalk, false);
}

void STMonsterThornspike::PlayerDetect(const engine::Ref<engine::Collider>& /*other*/) {
  if (isDead() || !startBehaviour) return;
  // Recorded during an attack too, when Follow is held back, so that OnAnimComplete resumes with
  // the right move.
  m_playerDetect = true;
  if (bodyState != State::Attacking) Follow();
}

void STMonsterThornspike::PlayerUndetect(const engine::Ref<engine::Collider>& /*other*/) {
  if (isDead()) return;
  m_playerDetect = false;
  if (bodyState != State::Attacking) Patrol();
}

void STMonsterThornspike::PlayerInRange(const engine::Ref<engine::Collider>& /*other*/) {
  if (!isDead() && bodyState != State::Attacking && startBehaviour && !m_sting.cooling()) Attack();
}

void STMonsterThornspike::OnFixedUpdate() {
  if (isDead() || !startBehaviour || !m_moving || !myRigidbody) return;
  // Off the ground the velocity is left alone; the assignment below would replace the vertical
  // speed with 0.
  if (!m_walker.CheckGrounded(m_groundLayer)) return;
  float speed = m_walkSpeed;
  if (m_follow) {
    speed = m_runSpeed;
    if (player) {
      const float heroX = player->transform().position().x, x = myRigidbody->position().x;
      // Near the hero the heading is kept, so the monster does not flip on each step across him.
      // With the hero at 5, a body at 3.5 turns right, while one at 4.5 walks on as it was.
      if (std::abs(x - heroX) > kTurnDistance) m_walker.UpdateDirection(heroX > x ? 1 : -1);
    }
  }
  // Uses the heading from before the checks below, so a turn reaches the velocity on the next step
  // at the earliest.
  myRigidbody->SetVelocity({speed * static_cast<float>(m_walker.direction()), 0});
  if (m_walker.CheckWallBelow(m_wallLayer, kWallRayDrop) || m_walker.CheckAbyss(m_groundLayer)) {
    m_walker.Turn();
  }
}

void STMonsterThornspike::Attack() {
  if (isDead()) return;
  STObjectMonster::Attack();
  // Faces the player now because OnAnimEvent later hands this heading to the lunge.
  if (player) m_walker.UpdateDirection(player->transform().position().x < transform().position().x ? -1 : 1);
  if (spine) spine->SetAnimation(0, ANIM_ATTACK, false);
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  // Keeps OnFixedUpdate from writing walking speed over the stop here and the lunge that follows.
  m_moving = false;
  // Blocks PlayerInRange from now on. OnAnimComplete sets the end, so two stings start at least
  // the animation's length plus m_attackCooldown apart.
  m_sting.BeginCooldown();
}

void STMonsterThornspike::OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
  if (isDead() || entry.name() != ANIM_ATTACK || event.name != EVENT_ATTACK) return;
  m_sting.Lunge(*this, myRigidbody.get(), m_attack, m_attackForwardMomentum, m_walker.direction(),
                m_attackColliderDuration, m_audioAttack);
}

void STMonsterThornspike::OnAnimComplete(engine::TrackEntry& entry) {
  if (isDead() || entry.name() != ANIM_ATTACK) return;
  m_sting.EndCooldownAfter(*this, m_attackCooldown);
  if (m_playerDetect) {
    Follow();
  } else {
    Patrol();
  }
}

void STMonsterThornspike::Dead() {
  STObjectMonster::Dead();
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  if (m_body) m_body->SetActive(false);
  if (m_audioDead) SoundManager::PlaySound(m_audioDead);
  m_soundMove.Stop();
}

void STMonsterThornspike::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  world().Destroy(object());
}

void STMonsterThornspike::StartBehaviour() {
  STObjectMonster::StartBehaviour();
  Patrol();
  if (m_followRangeCollider) m_followRangeCollider->object().SetActive(true);
}

void STMonsterThornspike::PauseBehaviour() {
  STObjectMonster::PauseBehaviour();
  if (m_followRangeCollider) m_followRangeCollider->object().SetActive(false);
}

}  // namespace game
