#pragma once
// Smaller hazards: a rolling rock (a physics boulder whose picture rolls with its speed, with rolling and
// impact sounds, harmless in itself), a pillar of fire that hurts what touches it, and jumping fireballs
// that rest, then leap up and fall back in place, over and over.

#include <memory>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"
#include "game/player/combat/deal_damage.h"

namespace game {

class ObjectRock : public engine::Component {
 public:
  /// Below this horizontal speed on the ground it is silent, units a second.
  static constexpr float kRollSpeed = 0.5f;
  /// How far below its rim the ground test reaches.
  static constexpr float kGroundReach = 0.5f;

  engine::Ref<engine::Rigidbody> m_rigidbody;
  engine::Ref<engine::Object> m_rock;  ///< The picture that rolls.
  engine::LayerMask m_groundMask;
  engine::Asset<engine::AudioClip> m_audioRoll;  ///< Loops while it rolls.
  engine::Asset<engine::AudioClip> m_audioImpact;
  FIELDS(m_rigidbody, m_rock, m_groundMask, m_audioRoll, m_audioImpact)

  bool isOnGround() const { return m_isOnGround; }
  bool isFalling() const { return m_isFalling; }
  bool rolling() const { return static_cast<bool>(m_soundRoll); }

 protected:
  void OnCreate() override { m_collider = GetComponent<engine::CircleCollider>(); }
  void OnUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Ref<engine::CircleCollider> m_collider;
  bool m_isOnGround = false;
  bool m_isFalling = false;
  engine::Ref<engine::Object> m_soundRoll, m_soundImpact;  ///< Kept under the rock: they end with it.
};

class ObjecPillar : public engine::Component {
 public:
  int m_damageToPlayer = 10;
  int m_damageToMonster = 10;
  FIELDS(m_damageToPlayer, m_damageToMonster)

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::shared_ptr<DamageDealerInfo> m_damageDealerInfor;  ///< The record of the last contact.
};

/// The jump of both families of fireballs: a rest, then a leap up and back down to where it stands.
class ObjectMonsterFireBallBase : public engine::Component {
 public:
  /// Seconds before a leap that the warning shows.
  static constexpr float kWarningLead = 0.6f;

  float m_jumpDuration = 3;  ///< Seconds of the rest before each leap.
  float m_jumpHeight = 5;
  float m_jumpTime = 2;  ///< Seconds of one leap.
  float m_firstJumpDelay = 0;
  engine::Ref<engine::ParticleSystem> m_warning;  ///< Plays just before each leap (none: no warning).
  FIELDS(m_jumpDuration, m_jumpHeight, m_jumpTime, m_firstJumpDelay, m_warning)

 protected:
  void OnStart() override { StartRoutine(IJump()); }

 private:
  engine::Routine IJump();
};

class ObjectMonsterFireBall : public ObjectMonsterFireBallBase {};

class STObjectMonsterFireball : public ObjectMonsterFireBallBase {
 public:
  int m_damage = 10;
  engine::Ref<STObjectDealDamage> m_damageDealer;
  FIELDS(m_damage, m_damageDealer)

 protected:
  void OnStart() override;
};

}  // namespace game
