/*
 * Drives the mole through animation callbacks, two routines and the physics step. PlayerInRange
 * starts the burrow animation; its event hides the body, and its completion sets the Attacking
 * state and m_moving and starts ITrack. While m_moving holds, OnFixedUpdate steers toward the
 * hero; ITrack then clears it, waits and calls Attack. The burst's event shows the body again, and
 * its completion returns the mole to idle and starts IRearm, which sets m_canDetect for the next
 * round.
 */
#include "game/monsters/stonewarden_mole.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/assets/level_manager.h"
#include "game/core/audio/sound_manager.h"
#include "game/player/hero/player_stats.h"

namespace game {

void STMonsterStonewardenMole::OnCreate() {
  STObjectMonster::OnCreate();
  m_walker.Init(*this, GetComponent<engine::BoxCollider>());
  if (m_activeRangeCollider) {
    m_activeRangeCollider->SetSize(m_activeRangeSize);
    m_activeRangeCollider->SetOffset(m_activeRangeOffset);
  }
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_bodyDamage);
  m_canDetect = true;
  // The range stays where the mole began while the mole travels.
  if (m_activeRangeCollider) m_activeRangeCollider->transform().SetParent(transform().parent());
  if (spine) {
    Listen(spine->state().event, &STMonsterStonewardenMole::OnAnimEvent);
    Listen(spine->state().complete, &STMonsterStonewardenMole::OnAnimComplete);
  }
  if (m_earthSpine) Listen(m_earthSpine->state().complete, [this](engine::TrackEntry&) { EndEarth(); });
}

void STMonsterStonewardenMole::OnStart() {
  if (!myRigidbody || !myRigidbody->simulated) return;
  m_moving = false;
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
}

void STMonsterStonewardenMole::OnEnable() {
  STObjectMonster::OnEnable();
  // OnCreate moved the range out from under the mole, so it does not follow the mole's own active
  // state and has to be switched by hand, here and in OnDisable.
  if (m_activeRangeCollider) m_activeRangeCollider->object().SetActive(true);
}

void STMonsterStonewardenMole::OnDisable() {
  STObjectMonster::OnDisable();
  if (m_activeRangeCollider) m_activeRangeCollider->object().SetActive(false);
}

void STMonsterStonewardenMole::TurnToHero() {
  if (player) m_walker.UpdateDirection(m_walker.DirectionTo(player->transform().position()));
}

void STMonsterStonewardenMole::PlayerInRange(const engine::Ref<engine::Collider>& /*other*/) {
  if (isDead() || !startBehaviour || !m_canDetect) return;
  m_canDetect = false;
  if (bodyState == State::Attacking) return;
  canBeKnockback = false;
  TurnToHero();
  if (spine) spine->SetAnimation(0, ANIM_BURROW, false);
  // OnFixedUpdate carries this speed from step to step, so clearing it makes each pursuit begin
  // from rest.
  m_currentSpeed = 0;
}

void STMonsterStonewardenMole::OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
  // Both the burrow and the burst use this event name, so the track entry's animation tells going
  // down from coming up.
  if (event.name != EVENT_READY) return;
  if (entry.name() == ANIM_BURROW) {
    SoundManager::PlaySound(m_audioBurrow);
    Earth(ANIM_BURROW);
    if (m_body) m_body->SetActive(false);
    if (m_boxHitter) m_boxHitter->SetActive(false);
    m_isUnderground = true;
  } else if (entry.name() == ANIM_BURST) {
    if (m_body) m_body->SetActive(true);
    if (m_boxHitter) m_boxHitter->SetActive(true);
    m_isUnderground = false;
  }
}

void STMonsterStonewardenMole::OnAnimComplete(engine::TrackEntry& entry) {
  if (entry.name() == ANIM_BURROW) {
    m_moving = true;
    if (spine) spine->SetAnimation(0, ANIM_MOVE, true);
    bodyState = State::Attacking;
    canBeKnockback = true;
    StopRoutine(m_track);
    m_track = StartRoutine(ITrack());
  } else if (entry.name() == ANIM_BURST) {
    AttackComplete();
    StartRoutine(IRearm());
  }
}

engine::Routine STMonsterStonewardenMole::ITrack() {
  co_await engine::Seconds(m_trackTime);
  m_moving = false;
  co_await engine::Seconds(m_attackDelay);
  Attack();
}

void STMonsterStonewardenMole::OnFixedUpdate() {
  if (isDead() || !startBehaviour || !m_moving || !myRigidbody || !player) return;
  if (!m_walker.CheckGrounded(m_groundLayer) || bodyState != State::Attacking) return;
  const float heroX = player->transform().position().x, x = transform().position().x;
  const int heading = x < heroX ? 1 : -1;
  m_walker.SetHeading(heading);  // underground the drawing is not turned
  const float distance = std::abs(heroX - x);
  // The pull grows with distance and adds to the speed already held. With an acceleration of 10, a
  // distance of 4 and a step of 0.02, a step adds 0.8. Once the mole overshoots, the heading
  // flips, so the old speed is first worn down and only then reversed.
  float speed =
      m_currentSpeed + engine::Time::fixedDeltaTime() * m_trackAccel * distance * static_cast<float>(heading);
  speed = std::clamp(speed, -m_maxTrackSpeed, m_maxTrackSpeed);
  // The damped value is stored, so the slowing builds up: leaving the small pull aside, a speed of
  // 4 becomes 3.4 and then 2.89.
  if (distance < kNearDistance) speed *= kNearDamping;
  m_currentSpeed = speed;
  myRigidbody->SetVelocity({m_currentSpeed, 0});
  // A wall ends the pursuit early, but ITrack's clock runs on, so the burst still comes at its
  // usual time.
  if (m_walker.CheckWall(m_wallLayer)) {
    myRigidbody->SetVelocity({0, 0});
    m_moving = false;
  }
}

void STMonsterStonewardenMole::Attack() {
  if (isDead()) return;
  STObjectMonster::Attack();
  TurnToHero();
  if (spine) spine->SetAnimation(0, ANIM_BURST, false);
  SoundManager::PlaySound(m_audioAttack);
  if (myRigidbody) {
    // Clearing the velocity first makes the jump the same whatever the pursuit speed was. m_moving
    // must be off as well, because OnFixedUpdate writes a vertical speed of 0 and would cancel the
    // jump.
    myRigidbody->SetVelocity({0, 0});
    myRigidbody->AddForce({0, m_attackJumpForce}, engine::ForceMode::Impulse);
  }
  m_moving = false;
  Earth(ANIM_BURST);
}

void STMonsterStonewardenMole::AttackComplete() {
  if (isDead()) return;
  STObjectMonster::AttackComplete();
  m_moving = false;
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
}

engine::Routine STMonsterStonewardenMole::IRearm() {
  // The burst animation can end while the mole is still in the air, so the delay counts from the
  // landing.
  co_await engine::Until([this] { return m_walker.CheckGrounded(m_groundLayer); });
  co_await engine::Seconds(m_detectDelay);
  m_canDetect = true;
}

void STMonsterStonewardenMole::Earth(const char* animation) {
  if (isDead()) return;
  EndEarth();
  engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
  if (!m_objectEarth || !box) return;
  // The earth appears where this ray meets the ground, not at the mole itself. Ground more than
  // kEarthReach below the box's centre gives no earth.
  const engine::RaycastHit hit =
      engine::Physics::Raycast(box->bounds().center, {0, -1}, kEarthReach, m_groundLayer);
  if (!hit) return;
  engine::Object& earth =
      world().Instantiate(*m_objectEarth, glm::vec3(hit.point, 0), LevelManager::LevelRootOf(object()));
  m_effect = &earth;
  earth.SetActive(true);
  if (auto* skeleton = earth.GetComponentInChildren<engine::SkeletonAnimation>()) {
    if (engine::TrackEntry* entry = skeleton->SetAnimation(0, animation, false)) {
      Listen(entry->complete, [this, done = engine::Ref<engine::Object>(&earth)](engine::TrackEntry&) {
        // The callback remembers its own piece of earth, so a late completion from an earlier
        // piece cannot remove the one that replaced it.
        if (done && done == m_effect) EndEarth();
      });
    }
  }
}

void STMonsterStonewardenMole::EndEarth() {
  if (m_effect) world().Destroy(*m_effect);
  m_effect = nullptr;
}

void STMonsterStonewardenMole::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  // Returning before the base call drops the hit whole, both its damage and any reaction to it.
  if (m_isUnderground) return;
  STObjectMonster::OnHit(attackerInfor);
}

void STMonsterStonewardenMole::Dead() {
  STObjectMonster::Dead();
  EndEarth();
  // The range is no longer a child of the mole, so destroying the mole would leave it behind in
  // the level.
  if (m_activeRangeCollider) world().Destroy(m_activeRangeCollider->object());
  if (m_body) m_body->SetActive(false);
  SoundManager::PlaySound(m_audioDead);
}

void STMonsterStonewardenMole::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  world().Destroy(object());
}

void STMonsterStonewardenMole::StartBehaviour() {
  STObjectMonster::StartBehaviour();
  if (m_activeRangeCollider) m_activeRangeCollider->object().SetActive(true);
}

void STMonsterStonewardenMole::PauseBehaviour() {
  STObjectMonster::PauseBehaviour();
  if (m_activeRangeCollider) m_activeRangeCollider->object().SetActive(false);
}

}  // namespace game
