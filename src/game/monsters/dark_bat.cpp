/*
 * Flies the bat through sleep, pursuit and attack. The first sighting plays the get-up animation,
 * whose completion allows flight; the fixed step then steers towards m_destination, an offset from
 * the hero, until a timer makes the bat ready to strike. It next closes in, picks a dive point and
 * attacks, and the attack animation's event and completion switch the needle and return it to
 * pursuit or hovering. m_playerInRange is kept up to date throughout, so each stage can choose
 * what follows when it ends.
 */
#include "game/monsters/dark_bat.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/monsters/frame/chase.h"
#include "game/monsters/frame/relays.h"
#include "game/player/hero/player_stats.h"

namespace game {

namespace {
// Lets through only the collider set high enough to be the body, so the hero's lower one neither
// wakes the bat nor ends the pursuit.
bool IsHeroBody(const engine::Ref<engine::Collider>& other) {
  return other && other->offset().y >= STMonsterActiveRange::kBodyOffsetY;
}
}  // namespace

void STMonsterDarkBat::OnCreate() {
  STObjectMonster::OnCreate();
  m_facing.Init(*this, nullptr);
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_bodyDamage);
  if (m_needleDamageDealer) {
    m_needleDamageDealer->UpdateDamage(m_needleDamage);
    // The needle hurts only during a strike: OnAnimEvent switches it on and OnAnimComplete off.
    m_needleDamageDealer->object().SetActive(false);
  }
  if (spine) {
    Listen(spine->state().event, &STMonsterDarkBat::OnAnimEvent);
    Listen(spine->state().complete, &STMonsterDarkBat::OnAnimComplete);
  }
  m_currentSpeed = m_flySpeed;
}

void STMonsterDarkBat::OnStart() {
  SetRanges(startBehaviour);  // a summoner that paused it first switches them on when it starts it
}

void STMonsterDarkBat::SetRanges(bool on) {
  if (activeRangeCollider) activeRangeCollider->object().SetActive(on);
  if (deactiveRangeCollider) deactiveRangeCollider->object().SetActive(on);
}

void STMonsterDarkBat::UpdateDirection(int direction) { m_facing.UpdateDirection(direction); }

void STMonsterDarkBat::FaceHero() {
  if (player) UpdateDirection(transform().position().x < player->transform().position().x ? 1 : -1);
}

void STMonsterDarkBat::FindNewFollowPosition(float lower, float higher) {
  m_destinationOffset = ArcOffset(higher, lower);
}

void STMonsterDarkBat::FindNewAttackPosition() {
  // The bat dives from the side it is already on: at x = 7 with the hero at 10, the point lies
  // kDiveSide to his left. Without a hero the right side is taken.
  const bool leftOfHero = player && transform().position().x < player->transform().position().x;
  m_destinationOffset = {leftOfHero ? -kDiveSide : kDiveSide, kDiveHeight};
}

void STMonsterDarkBat::PlayerInRange(const engine::Ref<engine::Collider>& other) {
  if (!IsHeroBody(other) || isDead() || m_playerInRange) return;
  m_playerInRange = true;
  // An attack under way is not disturbed; AttackComplete reads the flag and resumes the pursuit.
  if (bodyState == State::Attacking) return;
  if (m_wakeUp) {
    FollowPlayer();
  } else {
    WakeUp();
  }
}

void STMonsterDarkBat::PlayerOutRange(const engine::Ref<engine::Collider>& other) {
  if (!IsHeroBody(other) || isDead() || !m_playerInRange) return;
  m_playerInRange = false;
  // A bat still getting up must not go to Idle: the fly animation would replace the one whose
  // completion sets m_wakeUp. OnAnimComplete sends it to Idle instead if the hero is still away.
  if (m_wakeUp && bodyState != State::Attacking) Idle();
}

void STMonsterDarkBat::WakeUp() {
  if (spine) spine->SetAnimation(0, ANIM_GET_UP, false);
}

void STMonsterDarkBat::FollowPlayer() {
  FindNewFollowPosition(m_followRangeLower, m_followRangeHigher);
  m_currentSpeed = m_flySpeed;
  m_moving = true;
  if (spine) spine->SetAnimation(0, ANIM_FLY, true);
}

void STMonsterDarkBat::Idle() {
  m_moving = false;
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  if (spine) spine->SetAnimation(0, ANIM_FLY, true);  // it hovers in place
}

void STMonsterDarkBat::OnFixedUpdate() {
  if (isDead() || !startBehaviour || m_hitting || !myRigidbody || !player) return;
  const glm::vec2 self = myRigidbody->position();
  const glm::vec3 hero = player->transform().position();
  // Stands before the m_moving test, so the bat also turns towards the hero while it is getting
  // up.
  if (m_playerInRange) UpdateDirection(ChaseFacing(m_facing.direction(), self.x, hero.x));
  if (!m_moving) return;
  // The fly loop rides under the bat, so it is where the bat is.

  if (!m_readyAttack) {
    // Time counts only while the bat moves and is not frozen by a hit. Idle does not reset it, so
    // an interrupted pursuit resumes its countdown.
    m_attackTimer += engine::Time::fixedDeltaTime();
    if (m_attackTimer >= m_attackDuration) {
      m_readyAttack = true;
      FindNewFollowPosition(m_readyAttackRangeLower, m_readyAttackRangeHigher);
      m_currentSpeed = m_readyAttackSpeed;
    }
  }
  // The target follows the hero until the attack starts, then stays put. With the hero at (10, 2)
  // and an offset of (3, 4) it is (13, 6), and during an attack it remains there wherever he goes.
  if (bodyState != State::Attacking) m_destination = glm::vec3(glm::vec2(hero) + m_destinationOffset, 0);
  const glm::vec2 toward = glm::vec2(m_destination) - self;
  const float length = glm::length(toward);
  // The length test avoids dividing by zero when the bat is exactly on its target.
  myRigidbody->SetVelocity(length > 0.00001f ? toward / length * m_currentSpeed : glm::vec2(0));

  if (length > kArrival) return;
  if (!m_readyAttack) {
    // Reaching a point before the timer is up just picks another, which keeps the bat roaming
    // around the hero.
    FindNewFollowPosition(m_followRangeLower, m_followRangeHigher);
  } else if (bodyState == State::Attacking) {
    myRigidbody->SetVelocity({0, 0});  // it waits at the dive point
  } else {
    FindNewAttackPosition();
    // The destination must be fixed before Attack, because the step no longer recomputes it while
    // bodyState is Attacking and the bat would head for the old point.
    m_destination = glm::vec3(glm::vec2(hero) + m_destinationOffset, 0);
    m_currentSpeed = m_readyAttackSpeed;
    Attack();
  }
}

void STMonsterDarkBat::Attack() {
  STObjectMonster::Attack();
  m_attackTimer = 0;
  FaceHero();
  if (spine) spine->SetAnimation(0, ANIM_ATTACK, false);
}

void STMonsterDarkBat::OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& /*event*/) {
  if (isDead() || entry.name() != ANIM_ATTACK) return;
  // Any event in the attack animation arms the needle, as the event itself is not examined.
  if (m_needleDamageDealer) m_needleDamageDealer->object().SetActive(true);
  SoundManager::PlaySound(m_audioAttack);
}

void STMonsterDarkBat::OnAnimComplete(engine::TrackEntry& entry) {
  if (isDead()) return;
  if (entry.name() == ANIM_GET_UP) {
    m_wakeUp = true;
    // The flying sound begins here, so the bat makes none while asleep.
    PlaySoundFly(m_audioFly);
    if (m_playerInRange) {
      FollowPlayer();
    } else {
      Idle();
    }
  } else if (entry.name() == ANIM_ATTACK) {
    if (m_needleDamageDealer) m_needleDamageDealer->object().SetActive(false);
    AttackComplete();
  }
}

void STMonsterDarkBat::AttackComplete() {
  STObjectMonster::AttackComplete();
  m_attackTimer = 0;
  // Clearing this lets the timer run again, so a full m_attackDuration of pursuit comes before the
  // next approach.
  m_readyAttack = false;
  if (m_playerInRange) {
    FollowPlayer();
  } else {
    Idle();
  }
}

void STMonsterDarkBat::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  STObjectMonster::OnHit(attackerInfor);
  // Dropping the earlier routine keeps it from ending the new freeze too soon.
  StopRoutine(m_hit);
  m_hit = StartRoutine(IHit());
}

engine::Routine STMonsterDarkBat::IHit() {
  // While this is set the fixed step does nothing, so steering, turning and the attack timer all
  // wait.
  m_hitting = true;
  co_await engine::Seconds(kHitFreeze);
  m_hitting = false;
}

void STMonsterDarkBat::Dead() {
  STObjectMonster::Dead();
  if (m_bodyDamageDealer) m_bodyDamageDealer->object().SetActive(false);
  StopAllRoutines();
  // IHit has been stopped and can no longer clear the flag itself.
  m_hitting = false;
  if (myRigidbody) myRigidbody->gravityScale = 5;  // it falls
  SoundManager::PlaySound(m_audioDead);
}

void STMonsterDarkBat::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  world().Destroy(object());
}

void STMonsterDarkBat::StartBehaviour() {
  STObjectMonster::StartBehaviour();
  SetRanges(true);
}

void STMonsterDarkBat::PauseBehaviour() {
  STObjectMonster::PauseBehaviour();
  // With both ranges off, a paused bat is not woken by the hero walking past.
  SetRanges(false);
}

void STMonsterDarkBat::UpdateActiveAreaSize(float radius) {
  if (activeRangeCollider) activeRangeCollider->SetRadius(radius);
}

void STMonsterDarkBat::UpdateActiveAreaOffset(float x, float y) {
  // Moves the entry range alone; the exit range keeps its own centre.
  if (activeRangeCollider) activeRangeCollider->SetOffset({x, y});
}

void STMonsterDarkBat::UpdateDeactiveSize(float radius) {
  if (deactiveRangeCollider) deactiveRangeCollider->SetRadius(radius);
}

}  // namespace game
