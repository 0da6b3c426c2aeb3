/*
 * Drives patrol and charge from bodyState and m_moving. PlayerInRange starts the wind-up, whose
 * finished animation starts the charge; a wall ends the charge in a crash, and the finished crash
 * animation leads to AttackComplete, which picks another attack or the patrol. The fixed step
 * supplies the movement for both gaits.
 */
#include "game/monsters/bone_pig.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/player/hero/player_stats.h"

namespace game {

void STMonsterBonePig::OnCreate() {
  STObjectMonster::OnCreate();
  m_walker.Init(*this, GetComponent<engine::BoxCollider>());
  if (m_activeRangeCollider) {
    m_activeRangeCollider->SetSize(m_activeRangeSize);
    m_activeRangeCollider->SetOffset(m_activeRangeOffset);
  }
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_bodyDamage);
  if (spine) Listen(spine->state().complete, &STMonsterBonePig::OnAnimComplete);
}

void STMonsterBonePig::OnStart() {
  // A body that is not simulated yet stays still here; StartBehaviour begins its patrol later.
  if (myRigidbody && myRigidbody->simulated) Patrol();
}

void STMonsterBonePig::Patrol() {
  m_moving = true;
  if (spine) spine->SetAnimation(0, ANIM_WALK, true);
  m_soundMove.Restart(*this, m_audioWalk);
}

void STMonsterBonePig::Charge() {
  m_moving = true;
  if (spine) spine->SetAnimation(0, ANIM_RUN, true);
  m_soundMove.Restart(*this, m_audioRun);
}

void STMonsterBonePig::OnFixedUpdate() {
  if (isDead() || !startBehaviour || !m_moving || !myRigidbody) return;
  // In the air the velocity is left to physics. The writes below set its vertical part to 0, which
  // would hold up a falling pig.
  if (!m_walker.CheckGrounded(m_groundLayer)) return;
  const float dir = static_cast<float>(m_walker.direction());
  if (bodyState != State::Attacking) {
    myRigidbody->SetVelocity({m_walkSpeed * dir, 0});
    // A turn shows in the velocity from the next step on, since dir was read before it.
    if (m_walker.CheckWall(m_wallLayer) || m_walker.CheckAbyss(m_groundLayer)) m_walker.Turn();
    return;
  }
  // The heading is not changed during a charge; it stays as Attack set it, even if the hero jumps
  // over.
  myRigidbody->SetVelocity({m_runSpeed * dir, 0});
  if (m_walker.CheckWall(m_wallLayer)) Crash();
}

void STMonsterBonePig::Crash() {
  myRigidbody->SetVelocity({0, 0});
  // With m_moving off the fixed step returns early, so one contact with the wall makes one crash,
  // not one each step.
  m_moving = false;
  if (spine) spine->SetAnimation(0, ANIM_HIT, false);
  SoundManager::PlaySound(m_audioHitWall);
  if (player && glm::distance(glm::vec2(player->transform().position()), glm::vec2(transform().position())) <=
                    m_shakeCameraDistance) {
    GameController::ShakeCamera();
  }
}

void STMonsterBonePig::PlayerInRange(const engine::Ref<engine::Collider>& /*other*/) {
  if (isDead()) return;
  m_playerInRange = true;
  // An entry during a charge or a stun only sets the flag, which AttackComplete reads later.
  if (bodyState != State::Attacking) Attack();
}

void STMonsterBonePig::PlayerOutRange(const engine::Ref<engine::Collider>& /*other*/) {
  if (isDead()) return;
  // Leaving does not break off a charge; it only means that the patrol follows it.
  m_playerInRange = false;
}

void STMonsterBonePig::Attack() {
  if (isDead()) return;
  STObjectMonster::Attack();
  // Aims once per attack: a pig at x = 8 with the hero at 5 takes -1 and charges left.
  if (player) m_walker.UpdateDirection(transform().position().x > player->transform().position().x ? -1 : 1);
  if (spine) spine->SetAnimation(0, ANIM_ATTACK, false);
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  m_moving = false;
}

// The names must be checked because other animations on the skeleton complete too; only the
// wind-up and the crash move the attack on.
void STMonsterBonePig::OnAnimComplete(engine::TrackEntry& entry) {
  if (isDead()) return;
  if (entry.name() == ANIM_ATTACK) {
    Charge();
  } else if (entry.name() == ANIM_HIT) {
    AttackComplete();
  }
}

void STMonsterBonePig::AttackComplete() {
  STObjectMonster::AttackComplete();
  if (m_playerInRange) {
    Attack();
  } else {
    Patrol();
  }
}

void STMonsterBonePig::Dead() {
  STObjectMonster::Dead();
  if (m_body) m_body->SetActive(false);
  SoundManager::PlaySound(m_audioDead);
  m_soundMove.Stop();
}

void STMonsterBonePig::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  world().Destroy(object());
}

void STMonsterBonePig::StartBehaviour() {
  STObjectMonster::StartBehaviour();
  // Patrol runs before the range is switched on, so that it cannot replace the wind-up of a hero
  // sensed as the range comes on.
  Patrol();
  if (m_activeRangeCollider) m_activeRangeCollider->object().SetActive(true);
}

void STMonsterBonePig::PauseBehaviour() {
  STObjectMonster::PauseBehaviour();
  if (m_activeRangeCollider) m_activeRangeCollider->object().SetActive(false);
}

}  // namespace game
