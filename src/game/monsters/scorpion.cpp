/*
 * Alternates a scorpion between an attack stance, in which it follows and stings, and a defense
 * stance, in which it stands and dodges. A clock in the fixed step switches the stance, and the
 * stance decides which range box is on. The boxes' callbacks start a sting or a dodge, at most one
 * action in each stance. m_inAction holds the clock and blocks new actions until the animation's
 * end calls Idle, so each action must reach that call.
 */
#include "game/monsters/scorpion.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/player/hero/player_stats.h"

namespace game {

void STMonsterScorpion::OnCreate() {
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
  // Brings the range boxes into line with the stance from the start: attack on, defense off.
  UpdateStance(Stance::Attack);
  if (spine) {
    Listen(spine->state().complete, &STMonsterScorpion::OnAnimComplete);
    Listen(spine->state().event, &STMonsterScorpion::OnAnimEvent);
  }
}

void STMonsterScorpion::OnStart() {
  if (myRigidbody && myRigidbody->simulated) Idle();
}

void STMonsterScorpion::PlayerDetect(const engine::Ref<engine::Collider>& /*other*/) {
  if (isDead() || !startBehaviour || m_inAction) return;
  m_playerDetect = true;
  if (m_currentStance == Stance::Attack && !m_moving) Follow();
}

void STMonsterScorpion::PlayerUndetect(const engine::Ref<engine::Collider>& /*other*/) {
  if (isDead()) return;
  m_playerDetect = false;
  // Idle clears m_inAction and replaces the animation, so calling it during a sting or dodge would
  // cut the action short.
  if (!m_inAction) Idle();
}

void STMonsterScorpion::PlayerInRange(const engine::Ref<engine::Collider>& /*other*/) {
  if (!isDead() && !m_inAction && startBehaviour && !m_sting.cooling()) Attack();
}

void STMonsterScorpion::PlayerInDefenseRange(const engine::Ref<engine::Collider>& /*other*/) {
  if (!isDead() && !m_inAction && !m_dodgeRest.active()) Dodge();
}

void STMonsterScorpion::Follow() {
  if (isDead()) return;
  m_moving = true;
  if (spine) spine->SetAnimation(0, ANIM_WALK, true);
}

void STMonsterScorpion::Idle() {
  if (isDead()) return;
  m_moving = false;
  m_inAction = false;
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
}

void STMonsterScorpion::UpdateStance(Stance stance) {
  if (isDead()) return;
  // This is the only place that allows another action; finishing a sting or dodge does not.
  m_didStanceAction = false;
  m_currentStance = stance;
  // Switching a box on over the hero counts as his entering it: each stance gets its fresh action.
  const bool defense = stance == Stance::Defense;
  if (m_defenseRangeCollider) m_defenseRangeCollider->object().SetActive(defense);
  if (m_attackRangeCollider) m_attackRangeCollider->object().SetActive(!defense);
  if (defense) {
    Idle();
  } else if (m_playerDetect) {
    Follow();
  }
}

// Inside kTurnDistance the old facing is kept, so a hero right above does not make it flip from
// side to side.
void STMonsterScorpion::TurnToHeroBeyondReach() {
  if (!player || !myRigidbody) return;
  const float heroX = player->transform().position().x;
  const float x = myRigidbody->position().x;
  if (std::abs(x - heroX) > kTurnDistance) m_walker.UpdateDirection(heroX > x ? 1 : -1);
}

void STMonsterScorpion::OnFixedUpdate() {
  if (isDead() || !myRigidbody) return;
  // The stance clock runs while paused too, and stands still during an action.
  if (!m_inAction) {
    // With a duration of 3 and steps of 0.02 the stance changes after about 150 steps outside
    // actions. The timer restarts at zero, dropping any excess.
    m_stanceTimer += engine::Time::fixedDeltaTime();
    if (m_stanceTimer >= m_stanceDuration) {
      m_stanceTimer = 0;
      UpdateStance(m_currentStance == Stance::Attack ? Stance::Defense : Stance::Attack);
    }
  }
  // In the air neither the walk nor the edge check below runs, though the clock above has already
  // advanced.
  if (!m_walker.CheckGrounded(m_groundLayer)) return;
  if (m_currentStance == Stance::Defense && m_playerDetect) TurnToHeroBeyondReach();
  if (m_currentStance == Stance::Attack && m_playerDetect && m_moving) {
    TurnToHeroBeyondReach();
    myRigidbody->SetVelocity({m_moveSpeed * static_cast<float>(m_walker.direction()), 0});
  }
  // Nothing carries it over an edge: the ray looks down on the side it is moving to.
  const int side = myRigidbody->velocity().x > 0 ? 1 : -1;
  // The side comes from the velocity and not the facing, because a dodge slides it backwards. A
  // body at rest is checked on its left.
  if (m_walker.CheckAbyssOn(side, m_groundLayer)) myRigidbody->SetVelocity({0, 0});
}

void STMonsterScorpion::Attack() {
  // Leaving before the base call keeps a refused sting from changing the body state.
  if (isDead() || m_didStanceAction) return;
  STObjectMonster::Attack();
  m_inAction = true;
  m_didStanceAction = true;
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  m_moving = false;
  // The cooldown begins here, but its timed end is set when the animation completes. A cooldown of
  // 2 after a 1 second animation therefore blocks stings for about 3 seconds.
  m_sting.BeginCooldown();
  if (player) m_walker.UpdateDirection(player->transform().position().x < transform().position().x ? -1 : 1);
  if (spine) spine->SetAnimation(0, ANIM_ATTACK, false);
}

void STMonsterScorpion::Dodge() {
  if (isDead() || m_didStanceAction) return;
  m_inAction = true;
  m_didStanceAction = true;
  // As with the sting, the rest is timed from the end of the action, here the end of the second
  // dodge animation.
  m_dodgeRest.Begin();
  m_moving = false;
  if (spine) spine->SetAnimation(0, ANIM_DODGE, false);
  if (myRigidbody) {
    // The push goes against the facing: a force of 5 while facing right gives (-5, 0).
    myRigidbody->AddForce({m_dodgeForce * static_cast<float>(-m_walker.direction()), 0},
                          engine::ForceMode::Impulse);
  }
  if (m_audioDodge) SoundManager::PlaySound(m_audioDodge);
}

void STMonsterScorpion::OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
  // Only the named event within the sting animation lunges; other events on the track are dropped.
  if (isDead() || entry.name() != ANIM_ATTACK || event.name != EVENT_ATTACK) return;
  m_sting.Lunge(*this, myRigidbody.get(), m_attack, m_attackForwardMomentum, m_walker.direction(),
                m_attackColliderDuration, m_audioAttack);
}

void STMonsterScorpion::OnAnimComplete(engine::TrackEntry& entry) {
  if (isDead()) return;
  if (entry.name() == ANIM_ATTACK) {
    // The body state stays Attacking: hits go on playing no hit reaction over its animations.
    m_sting.EndCooldownAfter(*this, m_attackCooldown);
    Idle();
  } else if (entry.name() == ANIM_DODGE) {
    // The dodge plays in two parts, and m_inAction stays set across both.
    if (spine) spine->SetAnimation(0, ANIM_DODGE_2, false);
  } else if (entry.name() == ANIM_DODGE_2) {
    m_dodgeRest.EndAfter(*this, m_dodgeCooldown);
    Idle();
  }
}

void STMonsterScorpion::Dead() {
  STObjectMonster::Dead();
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  if (m_body) m_body->SetActive(false);
  if (m_audioDead) SoundManager::PlaySound(m_audioDead);
}

void STMonsterScorpion::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  world().Destroy(object());
}

void STMonsterScorpion::StartBehaviour() {
  STObjectMonster::StartBehaviour();
  // The box comes on after the base call, because PlayerDetect ignores the hero while
  // startBehaviour is false.
  if (m_followRangeCollider) m_followRangeCollider->object().SetActive(true);
}

void STMonsterScorpion::PauseBehaviour() {
  STObjectMonster::PauseBehaviour();
  // The attack box stays as the stance left it; PlayerInRange tests startBehaviour itself.
  if (m_followRangeCollider) m_followRangeCollider->object().SetActive(false);
}

}  // namespace game
