#pragma once
// Bullets of the older family, which cost the hero a heart (GameController::UpdateHealth) or strike their
// target with a bare "OnHit". Templates start them (animation or button events), and levels place them.
//
// ObjectMonsterFireBullet flies straight from its shooter's muzzle, mirrored with the shooter, and plays
// its burst animation on the hero, ground, walls and boxes before it goes. ObjectBulletMushroom lobs a spore
// to the ground in front of its shooter. ObjectBulletCircular waits for the hero's touch and then flies along
// an arc to its target and strikes it. ObjectCanonBallRotate aims a cannon's bone at a target.
// ObjectMonsterFly4 is a marker that older flying monster templates carry.

#include <glm/glm.hpp>
#include <string>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

class ObjectMonsterFireBullet : public engine::Component {
 public:
  static constexpr const char* ANIM_BURST = "fx_enemi";
  static constexpr float kSoundDistance = 10;

  engine::Ref<engine::Transform> m_shootPoint;  ///< The shooter's muzzle.
  engine::Ref<engine::SkeletonAnimation> m_spine;
  engine::Asset<engine::AudioClip> m_audioBullet;  ///< The burst.
  engine::Asset<engine::AudioClip> m_audioShoot;   ///< The shot.
  FIELDS(m_shootPoint, m_spine, m_audioBullet, m_audioShoot)
  METHODS(DelayAnim)

  /// Fires from the muzzle: `direction` 0 flies level, any other value vertical. Every hit costs one heart.
  void Init(int damage, float bulletSpeed, int direction, std::string bulletType, bool soundDefault);
  /// Loops the named animation from the next frame.
  void DelayAnim(std::string bulletType);
  bool bursting() const { return m_dead; }

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine IDelayAnim(std::string bulletType);
  void Burst();

  bool m_dead = false;
  bool m_fired = false;
  float m_startTime = 0;
  int m_damage = 0;
  float m_bulletSpeed = 0;
  int m_direction = 0;
  glm::vec3 m_startPos{0};
  glm::vec3 m_scale{1};
  glm::vec3 m_lastPos{0};
  glm::vec3 m_baseScale{1};
};

class ObjectBulletMushroom : public engine::Component {
 public:
  /// The spore rises this far above its straight path, in one hop.
  static constexpr float kJumpHeight = 5;
  /// It lands this far below its muzzle's parent.
  static constexpr float kDropBelow = 2;
  /// A muzzle higher than this (local y) shoots the long range.
  static constexpr float kHighMuzzle = 1;
  static constexpr float kBurstSeconds = 2;

  engine::Ref<engine::Object> m_bulletIcon;
  engine::Ref<engine::Object> m_fxExplode;  ///< Switched off until the burst.
  float m_minXRange = 6;
  float m_maxRange = 10;
  float m_flyTime = 1.5f;
  engine::Asset<engine::AudioClip> m_audioExplode;
  FIELDS(m_bulletIcon, m_fxExplode, m_minXRange, m_maxRange, m_flyTime, m_audioExplode)

  void Init(engine::Transform& shotPoint, engine::Transform& parent);
  bool flying() const { return m_start; }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool m_start = false;
  engine::Ref<engine::Object> m_soundExplode;
};

class ObjectBulletCircular : public engine::Component {
 public:
  /// Raised when the hero starts a circular bullet.
  static inline engine::Event<> cicularActivedEvent;

  float m_speed = 0;  ///< The share of the arc flown in a second.
  bool m_clockwise = false;
  float m_centerOffset = 3;  ///< How far the arc's centre lies off the straight line, in x and y.
  engine::Ref<engine::Transform> m_target;
  FIELDS(m_speed, m_clockwise, m_centerOffset, m_target)
  METHODS(StartMove)

  void Init(float speed, bool clockwise, float centerOffset, engine::Transform& target);
  void StartMove() { m_actived = true; }
  bool flying() const { return m_actived; }

 protected:
  void OnCreate() override { m_startPos = transform().position(); }
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  float m_slerpTime = 0;
  glm::vec3 m_startPos{0};
  bool m_actived = false;
};

class ObjectCanonBallRotate : public engine::Component {
 public:
  static constexpr const char* BONE_AIM = "aim";
  static constexpr const char* BONE_ROOT = "ech_than";

  engine::Ref<engine::SkeletonAnimation> m_spine;
  engine::Ref<engine::Transform> m_target;
  FIELDS(m_spine, m_target)

 protected:
  void OnCreate() override;

 private:
  void Aim(engine::SkeletonAnimation& skeleton);
  int m_aimBone = -1;
  int m_rootBone = -1;
};

/// Marks an older flying monster's template; it does nothing itself.
class ObjectMonsterFly4 : public engine::Component {};

/// Spherical interpolation of two offsets: the direction turns evenly, the length changes linearly.
glm::vec3 Slerp(glm::vec3 from, glm::vec3 to, float t);

}  // namespace game
