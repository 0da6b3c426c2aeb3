/*
 * Cycles the monster between chase, shell and rest. The fixed step moves it and times the chase,
 * then hands over to the IHide routine, which calls FollowPlayer to begin again. Range callbacks
 * start and break off the cycle, and a hit pauses the chase through m_hitting without ending it.
 */
#include "game/monsters/bone_fly.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/monsters/frame/chase.h"
#include "game/monsters/frame/relays.h"
#include "game/player/hero/player_stats.h"

namespace game {

void STMonsterBoneFly::OnCreate() {
  STObjectMonster::OnCreate();
  m_walker.Init(*this, GetComponent<engine::BoxCollider>());
  if (m_followArea) {
    m_followArea->SetRadius(m_followRange);
    m_followArea->SetOffset({m_followRangeOffset.x, m_followRangeOffset.y});
  }
  if (m_unFollowArea) m_unFollowArea->SetRadius(m_unfollowRange);
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_bodyDamage);
  // OnHit overwrites knockbackStrength each time, so the template's value is kept here to be
  // restored for unshielded hits.
  m_baseKnockbackStrenght = knockbackStrength;
}

bool STMonsterBoneFly::IsBody(const engine::Ref<engine::Collider>& other) {
  return other && other->offset().y >= STMonsterActiveRange::kBodyOffsetY;
}

void STMonsterBoneFly::PlayerInRange(const engine::Ref<engine::Collider>& other) {
  if (!IsBody(other) || isDead() || m_playerInRange) return;
  m_playerInRange = true;
  FollowPlayer();
}

void STMonsterBoneFly::FollowPlayer() {
  m_flying = true;
  m_shield = false;
  if (spine) spine->SetAnimation(0, ANIM_FLY, true);
  m_soundFly.Play(*this, m_audioFly);
}

void STMonsterBoneFly::PlayerOutRange(const engine::Ref<engine::Collider>& other) {
  if (!IsBody(other) || isDead() || !m_playerInRange) return;
  m_playerInRange = false;
  // The routines must stop before the idle state is set: an IHide still in its final rest would
  // otherwise call FollowPlayer after the hero had left.
  StopSequences();
  Idle();
}

void STMonsterBoneFly::StopSequences() {
  StopRoutine(m_hide);
  StopRoutine(m_hit);
  m_hitting = false;  // a freeze cut short must not hold the chase for good
}

void STMonsterBoneFly::Idle() {
  m_flying = false;
  m_shield = false;
  m_soundFly.Stop();
  m_flyTimer = 0;
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
}

void STMonsterBoneFly::OnFixedUpdate() {
  if (isDead() || !startBehaviour || !m_flying || m_hitting || !myRigidbody || !player) return;
  // Frozen steps return above and are not counted, so with a 2 s chase one hit of 0.5 s puts off
  // the shell to about 2.5 s.
  m_flyTimer += engine::Time::deltaTime();
  if (m_flyTimer >= m_flyTime) {
    StopRoutine(m_hide);
    m_hide = StartRoutine(IHide());
    return;
  }
  const glm::vec2 hero = player->transform().position();
  const glm::vec2 at = myRigidbody->position();
  const glm::vec2 velocity = ChaseVelocity(at, hero, {m_horizontalSpeed, m_verticalSpeed});
  myRigidbody->SetVelocity(velocity);
  // Close to the hero's x the sign of the velocity can change from step to step, so the facing is
  // left alone there.
  if (std::abs(at.x - hero.x) > kChaseTurnDistance) m_walker.UpdateDirection(velocity.x > 0 ? 1 : -1);
}

engine::Routine STMonsterBoneFly::IHide() {
  m_flying = false;
  m_shield = true;
  m_soundFly.Stop();
  m_flyTimer = 0;
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  if (spine) spine->SetAnimation(0, ANIM_HIDE, true);
  co_await engine::Seconds(m_hideTime);
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
  if (!m_playerInRange) co_return;  // it stays in its shell
  // The shield is still up during this rest although the idle animation plays; FollowPlayer lowers
  // it. With the default times the shell protects for 2 + 0.5 s.
  co_await engine::Seconds(kRestSeconds);
  FollowPlayer();
}

void STMonsterBoneFly::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  if (isDead() || !attackerInfor) return;
  // The hit is copied because the shield sets its damage to 0, and the attacker's own record must
  // not change with it. Only damage and attacker are carried over.
  auto hit = std::make_shared<DamageDealerInfo>();
  hit->damage = attackerInfor->damage;
  hit->attacker = attackerInfor->attacker;
  SoundManager::PlaySound(m_audioHitShiled);
  // Chosen before the base OnHit runs, so that the strength in place belongs to this hit and not
  // to the previous one.
  knockbackStrength = m_shield ? m_shieldKnockbackStrenght : m_baseKnockbackStrenght;
  if (m_shield) {
    hit->damage = 0;
    OnHitShield();
  }
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  STObjectMonster::OnHit(hit);
  // A new hit restarts the freeze instead of adding a second routine: hits at 0 and 0.3 s hold the
  // chase until 0.8 s, and the older routine cannot clear m_hitting early.
  StopRoutine(m_hit);
  m_hit = StartRoutine(IHit());
}

engine::Routine STMonsterBoneFly::IHit() {
  m_hitting = true;
  co_await engine::Seconds(kHitFreezeSeconds);
  m_hitting = false;
}

void STMonsterBoneFly::OnHitShield() {
  if (!m_fxHitWall) return;
  engine::Object* parent = object().parent();
  // The spark hangs under the monster's parent, or at the root if there is none, so it stays where
  // the shell was struck.
  engine::Object& spark =
      world().Instantiate(*m_fxHitWall, transform().position(), parent ? &parent->transform() : nullptr);
  world().Destroy(spark, kSparkSeconds);
}

void STMonsterBoneFly::Dead() {
  STObjectMonster::Dead();
  if (m_bodyDamageDealer) m_bodyDamageDealer->object().SetActive(false);
  // FollowPlayer does not test for death, so a pending IHide would set a dead monster flying
  // again.
  StopSequences();
  if (myRigidbody) myRigidbody->gravityScale = kDeadGravity;
  SoundManager::PlaySound(m_audioDead);
  m_soundFly.Stop();
}

void STMonsterBoneFly::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  world().Destroy(object());
}

}  // namespace game
