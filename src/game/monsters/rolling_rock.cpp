/*
 * Runs a rock creature's attack as a chain of animations and physics steps. A sighting starts the
 * curl, the end of the curl starts the roll, and fixed steps drive the roll until a wall or a hit
 * stops it. Both stops only raise a flag; a later grounded step plays the uncurling, whose end
 * either attacks again or rests. The sighting callbacks, the animation callback and the fixed step
 * share these flags, so a change to one affects the others.
 */
#include "game/monsters/rolling_rock.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/player/hero/player_stats.h"

namespace game {

void STMonsterRockBaldur::OnCreate() {
  STObjectMonster::OnCreate();
  m_walker.Init(*this, GetComponent<engine::BoxCollider>());
  if (m_activeRangeCollider) {
    m_activeRangeCollider->SetSize(m_activeRangeSize);
    m_activeRangeCollider->SetOffset(m_activeRangeOffset);
  }
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_bodyDamage);
  m_canDetect = true;
  if (spine) Listen(spine->state().complete, &STMonsterRockBaldur::OnAnimComplete);
}

void STMonsterRockBaldur::OnStart() {
  if (myRigidbody && myRigidbody->simulated) Idle();
}

void STMonsterRockBaldur::Idle() {
  m_moving = false;
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
}

void STMonsterRockBaldur::PlayerInRange(const engine::Ref<engine::Collider>& /*other*/) {
  if (isDead() || !m_canDetect) return;
  m_playerInRange = true;
  // During an attack the sighting is only recorded, and AttackComplete reads it to choose between
  // another roll and rest.
  if (bodyState != State::Attacking) Attack();
}

void STMonsterRockBaldur::PlayerOutRange(const engine::Ref<engine::Collider>& /*other*/) {
  if (!isDead()) m_playerInRange = false;
}

void STMonsterRockBaldur::Attack() {
  if (isDead()) return;
  STObjectMonster::Attack();
  // The facing is chosen here and kept for the whole roll. A rock at x 8 with the hero at x 5
  // turns to -1; equal positions give 1.
  if (player) m_walker.UpdateDirection(transform().position().x > player->transform().position().x ? -1 : 1);
  if (spine) spine->SetAnimation(0, ANIM_ATTACK_1, false);
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  m_moving = false;
  m_canDetect = false;
}

void STMonsterRockBaldur::Roll() {
  m_moving = true;
  if (spine) spine->SetAnimation(0, ANIM_ATTACK_2, true);
  if (!isDead()) m_soundMove.Play(*this, m_audioRun);
}

void STMonsterRockBaldur::OnFixedUpdate() {
  if (isDead() || !startBehaviour || !myRigidbody) return;
  const bool grounded = m_walker.CheckGrounded(m_groundLayer);
  // A flag raised in the air stays up until a step finds ground, and one branch at most runs in a
  // step, the wall landing first.
  if (m_hitWall && grounded) {
    m_hitWall = false;
    if (spine) spine->SetAnimation(0, ANIM_ATTACK_3, false);
  } else if (m_hitByWeapon && grounded) {
    m_hitByWeapon = false;
    if (spine) spine->SetAnimation(0, ANIM_ATTACK_3, false);
  } else if (m_moving && grounded && bodyState == State::Attacking) {
    // Speed is set again on each rolling step: a run speed of 3 facing left gives (-3, 0).
    myRigidbody->SetVelocity({m_runSpeed * static_cast<float>(m_walker.direction()), 0});
    if (m_walker.CheckWall(m_wallLayer)) BumpWall();
  }
}

void STMonsterRockBaldur::BumpWall() {
  myRigidbody->SetVelocity({0, 0});
  m_moving = false;
  // The inherited knockbackStrength only switches the bounce on; its size comes from
  // m_hitWallKnockbackStrength.
  if (myRigidbody->isDynamic() && knockbackStrength > 0) {
    const float lean = glm::radians(kBounceDegrees);
    // The lean is measured from straight up. Facing right at 30 degrees gives (-0.5, 0.87), so a
    // strength of 10 pushes by about (-5, 8.7).
    const float away = m_walker.direction() > 0 ? -std::sin(lean) : std::sin(lean);
    myRigidbody->AddForce(glm::vec2(away, std::cos(lean)) * m_hitWallKnockbackStrength,
                          engine::ForceMode::Impulse);
  }
  m_hitWall = true;
  // Turning must follow the bounce, which reads the old facing to find the side away from the
  // wall.
  m_walker.Turn();
  m_soundMove.Stop();
  SoundManager::PlaySound(m_audioHitWall);
  if (player && glm::distance(glm::vec2(player->transform().position()), glm::vec2(transform().position())) <=
                    m_shakeCameraDistance) {
    GameController::ShakeCamera();
  }
}

void STMonsterRockBaldur::OnAnimComplete(engine::TrackEntry& entry) {
  if (isDead()) return;
  // Completions of the looping idle and roll animations match neither name and are ignored.
  if (entry.name() == ANIM_ATTACK_1) {
    Roll();
  } else if (entry.name() == ANIM_ATTACK_3) {
    AttackComplete();
  }
}

void STMonsterRockBaldur::AttackComplete() {
  STObjectMonster::AttackComplete();
  if (m_playerInRange) {
    Attack();
  } else {
    Idle();
  }
  // Attack clears m_canDetect, and this routine raises it again after the delay, even if the next
  // attack has already begun.
  StartRoutine(IRearmDetect());
}

engine::Routine STMonsterRockBaldur::IRearmDetect() {
  co_await engine::Seconds(m_delayDetect);
  m_canDetect = true;
}

void STMonsterRockBaldur::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  STObjectMonster::OnHit(attackerInfor);
  if (m_flashEffect) m_flashEffect->Flash();
  if (hitStopAttack) {
    // Clearing m_moving keeps later steps from driving the roll, while the uncurling waits for
    // ground.
    m_moving = false;
    m_hitByWeapon = true;
  }
}

void STMonsterRockBaldur::Dead() {
  STObjectMonster::Dead();
  if (m_body) m_body->SetActive(false);
  if (m_audioDead) SoundManager::PlaySound(m_audioDead);
  m_soundMove.Stop();
}

void STMonsterRockBaldur::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  world().Destroy(object());
}

void STMonsterRockBaldur::StartBehaviour() {
  STObjectMonster::StartBehaviour();
  Idle();
  if (m_activeRangeCollider) m_activeRangeCollider->object().SetActive(true);
}

void STMonsterRockBaldur::PauseBehaviour() {
  STObjectMonster::PauseBehaviour();
  if (m_activeRangeCollider) m_activeRangeCollider->object().SetActive(false);
}

}  // namespace game
