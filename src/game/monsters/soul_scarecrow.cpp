/*
 * Runs a fight loop out of routines, updates and animation callbacks that share m_currentState and
 * m_firstSkillCounter. StartCycle clears the counter and begins a dash one frame later, and
 * OnUpdate drives the body only in the Move state. ReachPlayer ends the dash with a strike, whose
 * animation event deals the damage. The strike's completion picks another dash or the rest, and
 * the end of the rest calls StartCycle again.
 */
#include "game/monsters/soul_scarecrow.h"

#include <cmath>
#include <memory>

#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/hero/player_stats.h"

namespace game {

void STMonsterSoulScarecrow::OnCreate() {
  STObjectMonster::OnCreate();
  if (engine::Transform* body = transform().Find("body")) {
    m_body = &body->object();
    if (auto* dealer = m_body->GetComponent<STObjectDealDamage>()) dealer->UpdateDamage(m_bodyDamage);
  }
}

void STMonsterSoulScarecrow::OnStart() {
  m_baseScale = {1, 1};
  m_direction = 1;
  Ghosts(false);
  if (spine) {
    Listen(spine->state().complete, &STMonsterSoulScarecrow::OnAnimComplete);
    Listen(spine->state().event, &STMonsterSoulScarecrow::OnAnimEvent);
  }
}

void STMonsterSoulScarecrow::StartBehaviour() {
  STObjectMonster::StartBehaviour();
  LookAtPlayer();
  m_currentState = BodyState::Idle;
  StartCycle();
  if (m_activeObject) world().Destroy(*m_activeObject);
}

void STMonsterSoulScarecrow::StartCycle() {
  m_firstSkillCounter = 0;
  StopRoutine(m_cycle);
  m_cycle = StartRoutine(IDashNextFrame());
}

engine::Routine STMonsterSoulScarecrow::IDashNextFrame() {
  co_await engine::NextFrame();
  Move(ANIM_DASH);
}

void STMonsterSoulScarecrow::LookAtPlayer() {
  if (!player) return;
  // An equal x counts as right. The scale is built from m_baseScale, not from the current scale,
  // so repeated calls never flip the drawing back.
  m_direction = transform().position().x > player->transform().position().x ? -1 : 1;
  transform().SetLocalScale(glm::vec3(m_baseScale.x * static_cast<float>(m_direction), m_baseScale.y, 1));
}

void STMonsterSoulScarecrow::StopMove() {
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  m_currentState = BodyState::Idle;
}

void STMonsterSoulScarecrow::Move(std::string_view animation) {
  // A dash under way is left alone, so its animation does not restart. The Attack state passes,
  // because a dash follows directly from it after a strike or a rest.
  if (m_currentState == BodyState::Move || isDead()) return;
  m_currentState = BodyState::Move;
  if (spine) spine->SetAnimation(0, animation, true);
  // Switching the area on over the hero counts as his entering it: a dash that begins beside him strikes.
  if (m_detectArea) m_detectArea->object().SetActive(true);
  Ghosts(true, kDashGhostInterval);
}

void STMonsterSoulScarecrow::Ghosts(bool on, float interval) {
  if (!m_skeletonGhost) return;
  m_skeletonGhost->interval = interval;
  m_skeletonGhost->SetEmitting(on);
}

void STMonsterSoulScarecrow::OnUpdate() {
  if (isDead() || m_currentState != BodyState::Move || !myRigidbody) return;
  // Near the hero the heading is kept, so the dash runs past him instead of flipping about him.
  // With him at x 5 and the body heading right, it turns back only beyond x 6.
  if (player && std::abs(myRigidbody->position().x - player->transform().position().x) > kTurnDistance) {
    LookAtPlayer();
  }
  myRigidbody->SetVelocity({m_moveSpeed * static_cast<float>(m_direction), 0});
}

void STMonsterSoulScarecrow::ReachPlayer() {
  if (m_currentState == BodyState::Attack || isDead()) return;
  Strike();
}

void STMonsterSoulScarecrow::Strike() {
  // StopMove leaves the state at Idle, so Attack must be set after it; otherwise ReachPlayer could
  // start another strike during this one.
  StopMove();
  m_currentState = BodyState::Attack;
  ++m_firstSkillCounter;
  if (spine) spine->SetAnimation(0, ANIM_ATTACK, false);
  if (m_skeletonGhost) m_skeletonGhost->interval = kStrikeGhostInterval;
}

void STMonsterSoulScarecrow::OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& /*event*/) {
  // The event's name is not looked at: each event in the attack animation is a hit, so two events
  // would cut twice.
  if (isDead() || entry.name() != ANIM_ATTACK) return;
  if (m_skeletonGhost) m_skeletonGhost->SetEmitting(true);
  SoundManager::PlaySound(m_audioCut);
  HitPlayer();
}

void STMonsterSoulScarecrow::HitPlayer() {
  if (!m_attackArea) return;
  // Each of the hero's colliders in reach is a hit: his immunity absorbs the repeats.
  for (const engine::Ref<engine::Collider>& other :
       engine::Physics::OverlapCollider(*m_attackArea, m_playerLayer)) {
    if (!other || !other->object().CompareTag(GameTag::PLAYER)) continue;
    auto hit = std::make_shared<DamageDealerInfo>();
    hit->damage = m_scytheDamage;
    hit->critical = false;
    hit->attacker = &transform();
    STGameController::HitPlayer(hit);
  }
}

void STMonsterSoulScarecrow::OnAnimComplete(engine::TrackEntry& entry) {
  if (isDead() || entry.name() != ANIM_ATTACK) return;
  // Switched off here so that Move can switch it on again: a hero still inside then counts as
  // entering, and the second strike follows.
  if (m_detectArea) m_detectArea->object().SetActive(false);
  Ghosts(false);
  if (m_firstSkillCounter >= kStrikesPerCycle) {
    StopMove();
    LookAtPlayer();
    if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
    m_currentState = BodyState::Attack;  // no strike while it rests
    StopRoutine(m_cycle);
    m_cycle = StartRoutine(IRest());
  } else {
    Move(ANIM_DASH);
  }
}

engine::Routine STMonsterSoulScarecrow::IRest() {
  co_await engine::Seconds(m_idleTime);
  StartCycle();
}

void STMonsterSoulScarecrow::Dead() {
  // Keeps a waiting rest from starting a new cycle after death.
  StopRoutine(m_cycle);
  STObjectMonster::Dead();
  StopMove();
  Ghosts(false);  // no afterimages trail the dying body
  if (m_body) m_body->SetActive(false);
}

void STMonsterSoulScarecrow::OnDeadFinish() {
  StopMove();
  STObjectMonster::OnDeadFinish();
  world().Destroy(object());
}

}  // namespace game
