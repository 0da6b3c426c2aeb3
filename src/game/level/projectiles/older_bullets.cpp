/*
 * Holds four independent ways of moving something toward a hit. The fire bullet computes its place
 * from the time since launch, the spore hands its flight to a jump tween, the circular bullet
 * turns around an arc's centre with Slerp, and the cannon overwrites one bone after each animation
 * step. The three bullets share a pattern: a flag opened by a launch or a touch gates the movement
 * or the contacts, and the hit closes it.
 */
#include "game/level/projectiles/older_bullets.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"

namespace game {

void ObjectMonsterFireBullet::OnStart() {
  if (m_spine) {
    Listen(m_spine->state().complete, [this](engine::TrackEntry& entry) {
      // Looping animations report completion on every pass, so the name check keeps a flight loop
      // from removing the bullet.
      if (entry.name() == ANIM_BURST) world().Destroy(object());
    });
  }
}

void ObjectMonsterFireBullet::Init(int damage, float bulletSpeed, int direction, std::string /*bulletType*/,
                                   bool soundDefault) {
  m_dead = false;
  m_fired = true;
  m_startTime = engine::Time::time();
  m_damage = damage;
  m_bulletSpeed = bulletSpeed;
  m_direction = direction;
  if (m_shootPoint) {
    transform().SetPosition(m_shootPoint->position());
    const glm::vec3 muzzle = m_shootPoint->localScale();
    const glm::vec3 shooter = m_shootPoint->parent() ? m_shootPoint->parent()->localScale() : glm::vec3(1);
    // The signs carry the facing: a shooter with x scale -1 and a muzzle with 1 give -1, which
    // turns the leftward flight below to the right.
    m_scale = glm::vec3(shooter.x * muzzle.x, shooter.y * muzzle.y, 1);
  }
  m_startPos = transform().position();
  m_lastPos = m_startPos;
  m_baseScale = transform().localScale();
  if (soundDefault && m_audioShoot) {
    SoundManager::PlaySound3D(m_audioShoot, kSoundDistance, false, glm::vec2(transform().position()));
  }
}

void ObjectMonsterFireBullet::DelayAnim(std::string bulletType) {
  StartRoutine(IDelayAnim(std::move(bulletType)));
}

engine::Routine ObjectMonsterFireBullet::IDelayAnim(std::string bulletType) {
  co_await engine::NextFrame();
  if (m_spine) m_spine->SetAnimation(0, bulletType, true);
}

void ObjectMonsterFireBullet::OnLateUpdate() {
  if (m_dead || !m_fired) return;
  const float t = engine::Time::time() - m_startTime;
  glm::vec3 at;
  glm::vec3 scale;
  if (m_direction == 0) {
    // At speed 6 and scale 1, half a second puts the bullet 3 units left of its start; scale -1
    // puts it 3 units right.
    at = glm::vec3(m_startPos.x - t * m_bulletSpeed * m_scale.x, m_startPos.y, 0);
    // The base scale is for moving right; moving left, or not yet having moved, mirrors it.
    scale = glm::vec3(at.x > m_lastPos.x ? m_baseScale.x : -m_baseScale.x, m_baseScale.y, 1);
  } else {
    at = glm::vec3(m_startPos.x, m_startPos.y - t * m_bulletSpeed * m_scale.y, 0);
    scale = glm::vec3(m_baseScale.x, at.y > m_lastPos.y ? -m_baseScale.y : m_baseScale.y, 1);
  }
  transform().SetPosition(at);
  transform().SetLocalScale(scale);
  m_lastPos = at;
}

void ObjectMonsterFireBullet::OnCollisionEnter(const engine::Collision& collision) {
  // Further contacts during the burst cost no second heart.
  if (m_dead || !collision.otherCollider) return;
  engine::Object& other = collision.otherObject();
  if (other.CompareTag(GameTag::PLAYER)) {
    Burst();
    GameController::UpdateHealth(-1);
  } else if (other.CompareTag(GameTag::GROUND) || other.CompareTag(GameTag::WALL) ||
             other.CompareTag(GameTag::OBJECT_BOX)) {
    Burst();
  }
}

void ObjectMonsterFireBullet::Burst() {
  if (m_audioBullet) {
    SoundManager::PlaySound3D(m_audioBullet, kSoundDistance, false, glm::vec2(transform().position()));
  }
  // A DelayAnim still waiting for its frame would otherwise replace the burst animation on the
  // same track, and the removal waits for that animation to complete.
  StopAllRoutines();
  m_dead = true;
  if (m_spine) m_spine->SetAnimation(0, ANIM_BURST, false);
  if (auto* collider = GetComponent<engine::Collider>()) {
    collider->SetTrigger(true);
    collider->SetEnabled(false);
  }
}

void ObjectBulletMushroom::Init(engine::Transform& shotPoint, engine::Transform& parent) {
  m_start = true;
  const glm::vec3 from = shotPoint.position();
  transform().SetPosition(from);
  // The comparison is strict: with the defaults, a muzzle at local y 1 shoots 6 units and one at
  // 1.5 shoots 10.
  const float range = shotPoint.localPosition().y > kHighMuzzle ? m_maxRange : m_minXRange;
  // The side comes from where the muzzle lies relative to the shooter; level with it, the spore
  // goes left.
  const float x = from.x > parent.position().x ? from.x + range : from.x - range;
  // The landing height is computed, not probed: a muzzle parent at y 3 gives 1.
  const float groundY = (shotPoint.parent() ? shotPoint.parent()->position().y : from.y) - kDropBelow;
  Tweens()
      .Jump(transform(), glm::vec3(x, groundY, 0), kJumpHeight, 1, m_flyTime)
      .SetEase(engine::Ease::Linear);
}

void ObjectBulletMushroom::OnTriggerEnter(engine::Collider& other) {
  if (!m_start) return;
  // Cleared before anything else, so one launch gives one burst and at most one lost heart,
  // whatever was touched.
  m_start = false;
  if (other.object().CompareTag(GameTag::PLAYER)) GameController::UpdateHealth(-1);
  if (m_bulletIcon) m_bulletIcon->SetActive(false);
  if (m_fxExplode) m_fxExplode->SetActive(true);
  if (m_soundExplode) world().Destroy(*m_soundExplode);
  m_soundExplode = SoundManager::PlaySound(m_audioExplode);
  // Under the spore, so that the burst's sound stops when the spore goes.
  if (m_soundExplode) m_soundExplode->transform().SetParent(&transform(), true);
  world().Destroy(object(), kBurstSeconds);
}

void ObjectBulletCircular::Init(float speed, bool clockwise, float centerOffset, engine::Transform& target) {
  m_speed = speed;
  m_clockwise = clockwise;
  m_centerOffset = centerOffset;
  m_target = &target;
  // Replaces the position noted in OnCreate, since a spawner may have moved the bullet. The flight
  // still waits for the hero's touch or StartMove.
  m_startPos = transform().position();
}

void ObjectBulletCircular::OnTriggerEnter(engine::Collider& other) {
  if (other.object().CompareTag(GameTag::PLAYER)) {
    // A second touch in flight neither raises the event again nor disturbs the arc.
    if (m_actived) return;
    m_actived = true;
    cicularActivedEvent.Raise();
    return;
  }
  if (!m_target || &other.transform() != m_target.get()) return;
  m_actived = false;
  other.object().SendMessage("OnHit");
  world().Destroy(object());
}

void ObjectBulletCircular::OnUpdate() {
  if (!m_actived || !m_target) return;
  m_slerpTime += engine::Time::deltaTime();
  const glm::vec3 target = m_target->position();
  const float o = m_clockwise ? m_centerOffset : -m_centerOffset;
  // From (0, 0) to (10, 0) with offset 3, clockwise puts the centre at (2, -3) and the arc passes
  // above the straight line; the other way puts it at (8, 3) and the arc passes below.
  const glm::vec3 center = (m_startPos + target) * 0.5f - glm::vec3(o, o, 0);
  // A speed of 0.5 takes 2 seconds; the cap then holds the bullet at the target, following it if
  // it moves.
  const float t = std::min(m_slerpTime * m_speed, 1.0f);
  transform().SetPosition(center + Slerp(m_startPos - center, target - center, t));
}

glm::vec3 Slerp(glm::vec3 from, glm::vec3 to, float t) {
  const float la = glm::length(from), lb = glm::length(to);
  // An offset without length has no direction to turn, so the points are blended in a straight
  // line.
  if (la < 1e-6f || lb < 1e-6f) return from + (to - from) * t;
  const glm::vec3 a = from / la, b = to / lb;
  // Rounding can push the dot product of unit vectors just past 1, where acos gives no number.
  const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  const float length = la + (lb - la) * t;
  if (angle < 1e-5f) return a * length;
  glm::vec3 axis = glm::cross(a, b);
  // Opposite offsets have no plane of their own: turn in the screen's plane.
  axis = glm::length(axis) < 1e-6f ? glm::vec3(0, 0, 1) : glm::normalize(axis);
  const float turn = angle * t;
  // Rodrigues' formula turns a about the axis: from (1, 0) to (0, 1), t 0.5 gives 45 degrees,
  // about (0.71, 0.71).
  const glm::vec3 turned = a * std::cos(turn) + glm::cross(axis, a) * std::sin(turn) +
                           axis * glm::dot(axis, a) * (1 - std::cos(turn));
  return turned * length;
}

void ObjectCanonBallRotate::OnCreate() {
  if (!m_spine) return;
  m_aimBone = m_spine->FindBone(BONE_AIM);
  m_rootBone = m_spine->FindBone(BONE_ROOT);
  // Aimed at once, then placed by hand after each step of animation, before the bones' matrices.
  Aim(*m_spine);
  Listen(m_spine->updateLocal, &ObjectCanonBallRotate::Aim);
}

void ObjectCanonBallRotate::Aim(engine::SkeletonAnimation& skeleton) {
  // Without a target or an aim bone, the animation keeps control of the pose.
  if (!m_target || m_aimBone < 0) return;
  // The target is brought into the skeleton object's own space, so the aim holds when that object
  // is moved, turned or mirrored.
  const glm::vec2 local = skeleton.transform().InverseTransformPoint(glm::vec2(m_target->position()));
  skeleton.skeleton().bones()[m_aimBone].position = local * skeleton.skeleton().scale;
}

}  // namespace game
