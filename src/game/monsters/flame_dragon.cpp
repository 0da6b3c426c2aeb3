/*
 * Runs the dragon from the fixed step. Range contacts set m_playerInRange, and while it holds, two
 * timers start curved flights and shots. A flight is a routine that steers the body by velocity,
 * so Idle and BeginShoot stop that routine as well as the body. A shot goes from BeginShoot
 * through the attack animation: its event fires the bullet, and its end calls AttackComplete,
 * which follows or idles by the range flag at that moment.
 */
#include "game/monsters/flame_dragon.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/level/projectiles/enemy_bullet.h"
#include "game/monsters/frame/chase.h"
#include "game/monsters/frame/relays.h"
#include "game/player/hero/player_stats.h"

namespace game {

namespace {

bool IsHeroBody(const engine::Ref<engine::Collider>& other) {
  return other && other->offset().y >= STMonsterActiveRange::kBodyOffsetY;
}

/// Between two vectors: the direction turned the short way round and the length in proportion.
glm::vec2 Slerp(glm::vec2 from, glm::vec2 to, float t) {
  const float a = glm::length(from), b = glm::length(to);
  if (a < 0.00001f || b < 0.00001f) return from + (to - from) * t;
  const glm::vec2 u = from / a, v = to / b;
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
  // the clamp.
  const float theta = std::acos(glm::clamp(glm::dot(u, v), -1.0f, 1.0f));
  const float length = a + (b - a) * t;
  if (theta < 0.0001f) return u * length;
  const glm::vec2 direction = (std::sin((1 - t) * theta) * u + std::sin(t * theta) * v) / std::sin(theta);
  return glm::normalize(direction) * length;
}

}  // namespace

void STMonsterFlameDragon::OnCreate() {
  STObjectMonster::OnCreate();
  m_facing.Init(*this, nullptr);
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_bodyDamage);
  if (m_bulletDamageDealer) m_bulletDamageDealer->UpdateDamage(m_bulletDamage);
}

void STMonsterFlameDragon::OnStart() {
  if (activeRangeCollider) activeRangeCollider->SetRadius(m_activeRange);
  if (deactiveRangeCollider) deactiveRangeCollider->SetRadius(m_deactiveRange);
  SetRanges(startBehaviour);  // a summoner that paused it first switches them on when it starts it
  PlaySoundFly(m_audioFly);
  Idle();
  if (spine) {
    Listen(spine->state().event, &STMonsterFlameDragon::OnAnimEvent);
    Listen(spine->state().complete, &STMonsterFlameDragon::OnAnimComplete);
  }
}

void STMonsterFlameDragon::SetRanges(bool on) {
  if (activeRangeCollider) activeRangeCollider->object().SetActive(on);
  if (deactiveRangeCollider) deactiveRangeCollider->object().SetActive(on);
}

// With the default radius 5 and height 3, angles from about 37 to 143 degrees qualify, so the
// point lies 3 to 5 up and at most 4 to either side. It stays relative to the hero until IFly
// turns it into a world position.
void STMonsterFlameDragon::FindNewFollowPosition(bool resetFollowTimer) {
  if (resetFollowTimer) m_followTimer = 0;
  m_destinationOffset = ArcOffset(m_outerFollowRange, m_heightFromPlayer);
}

void STMonsterFlameDragon::FollowPlayer() {
  FindNewFollowPosition(false);
  m_moving = true;
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
}

void STMonsterFlameDragon::Idle() {
  m_moving = false;
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  StopFlight();
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
}

void STMonsterFlameDragon::StopFlight() { StopRoutine(m_moveRoutine); }

// The flag test drops repeated contacts. During an attack only the flag changes, so the attack
// animation is not cut off, and AttackComplete acts on it later.
void STMonsterFlameDragon::PlayerInRange(const engine::Ref<engine::Collider>& other) {
  if (!IsHeroBody(other) || isDead() || m_playerInRange) return;
  m_playerInRange = true;
  if (bodyState != State::Attacking) FollowPlayer();
}

void STMonsterFlameDragon::PlayerOutRange(const engine::Ref<engine::Collider>& other) {
  if (!IsHeroBody(other) || isDead() || !m_playerInRange) return;
  m_playerInRange = false;
  if (bodyState != State::Attacking) Idle();
}

void STMonsterFlameDragon::OnFixedUpdate() {
  if (isDead() || !startBehaviour || !m_playerInRange || !myRigidbody || !player) return;
  // Facing comes before the attack test, so the dragon keeps turning to the hero while it attacks.
  UpdateDirection(ChaseFacing(direction(), myRigidbody->position().x, player->transform().position().x));
  if (bodyState == State::Attacking) return;
  const float dt = engine::Time::fixedDeltaTime();
  // Time counts only in range and between attacks, and leaving the range does not reset it: with 2
  // of 3 seconds gone, a returning hero is shot at after 1 more.
  m_attackTimer += dt;
  if (m_attackTimer >= m_shootDuration) BeginShoot();
  m_followTimer += dt;
  if (m_followTimer >= m_changeFollowPositionDuration) {
    FindNewFollowPosition(true);
    // A flight can outlast the interval: 6 units at speed 3 take 2 seconds, but the next flight is
    // due after 1. The old routine must end first, or both would set the velocity.
    StopFlight();
    m_moveRoutine = StartRoutine(IFly());
  }
}

engine::Routine STMonsterFlameDragon::IFly() {
  if (!player || !myRigidbody) co_return;
  m_destination = glm::vec3(glm::vec2(player->transform().position()) + m_destinationOffset, 0);
  const glm::vec2 self = glm::vec2(transform().position()), to = glm::vec2(m_destination);
  const float time = glm::distance(self, to) / m_flySpeed.x;
  if (!(time > 0) || !std::isfinite(time)) co_return;  // already there, or no speed: no flight
  // From (0, 0) to (6, 0) the pivot is (3, -2), so start is (-3, 2) and end is (3, 2). Halfway,
  // the turned vector points straight up with length 3.6, giving the point (3, 1.6): the path bows
  // upward.
  const glm::vec2 pivot = (self + to) * 0.5f - glm::vec2(0, kFlightPivotDrop);
  const glm::vec2 start = self - pivot, end = to - pivot;
  slerpTime_ = 0;
  while (slerpTime_ < 1) {
    co_await engine::NextFrame();
    if (!myRigidbody) co_return;
    slerpTime_ += engine::Time::deltaTime() / time;
    const glm::vec2 point = pivot + Slerp(start, end, std::min(slerpTime_, 1.0f));
    myRigidbody->SetVelocity(NormalisedOrZero(point - myRigidbody->position()) * m_flySpeed);
  }
}

void STMonsterFlameDragon::BeginShoot() {
  m_moving = false;
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  StopFlight();
  bodyState = State::Attacking;
  m_attackTimer = 0;
  if (spine) spine->SetAnimation(0, ANIM_ATTACK, false);
}

// The aim is taken when the animation event comes, not when the attack begins, so a moving hero is
// still targeted. The bullet goes under the dragon's parent, because as a child it would move with
// the dragon.
void STMonsterFlameDragon::Shoot() {
  if (!m_bullet || !player) return;
  const glm::vec3 from = m_shotPoint ? m_shotPoint->position() : transform().position();
  const glm::vec2 direction = NormalisedOrZero(glm::vec2(player->transform().position() - from));
  engine::Object* parent = object().parent();
  engine::Object& bullet = world().Instantiate(*m_bullet, from, parent ? &parent->transform() : nullptr);
  bullet.SetActive(true);
  m_lastBullet = &bullet;
  if (auto* shot = bullet.GetComponent<STEnemyBullet>()) shot->Init(direction, m_bulletSpeed, false);
  SoundManager::PlaySound(m_audioShoot);
}

void STMonsterFlameDragon::OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& /*event*/) {
  if (!isDead() && entry.name() == ANIM_ATTACK) Shoot();
}

void STMonsterFlameDragon::OnAnimComplete(engine::TrackEntry& entry) {
  if (!isDead() && entry.name() == ANIM_ATTACK) AttackComplete();
}

void STMonsterFlameDragon::AttackComplete() {
  STObjectMonster::AttackComplete();
  m_attackTimer = 0;
  if (m_playerInRange) {
    FollowPlayer();
  } else {
    Idle();
  }
}

void STMonsterFlameDragon::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
  STObjectMonster::OnHit(attackerInfor);
}

void STMonsterFlameDragon::Dead() {
  // Routines end first, since a live IFly would go on overwriting the velocity and hold up the
  // fall.
  StopAllRoutines();
  STObjectMonster::Dead();
  if (m_bodyDamageDealer) m_bodyDamageDealer->object().SetActive(false);
  if (myRigidbody) myRigidbody->gravityScale = 5;  // it falls
  SoundManager::PlaySound(m_audioDead);
}

void STMonsterFlameDragon::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  world().Destroy(object());
}

void STMonsterFlameDragon::StartBehaviour() {
  STObjectMonster::StartBehaviour();
  SetRanges(true);
}

void STMonsterFlameDragon::PauseBehaviour() {
  STObjectMonster::PauseBehaviour();
  SetRanges(false);
}

}  // namespace game
