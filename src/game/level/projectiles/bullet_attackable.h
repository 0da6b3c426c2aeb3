#pragma once
// The hit-back bullet: an enemy bullet that the hero's weapons can strike. It delivers its own hit record
// (given by the spawner in Init): to the hero through STGameController::HitPlayer, to anything else as
// "OnHit". The first strike sends it back the way it came, half as fast again, and from then on monsters
// no longer let it through; later strikes (or every strike, when it cannot be sent back) slow it for a
// while. A solid landing on ground or a wall can raise a ground wave.
//
// It is damageable only so that weapons find it: it never takes hit points, shows no hit reaction, and
// leaves the striking record as it is (a swing strikes every target with one record).
//
// STObjectBulletWave is that ground wave: pairs of damaging pieces that appear outward from the landing
// point, one pair every 0.2 s, each hurting for 0.1 s.

#include <glm/glm.hpp>
#include <memory>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "game/core/state/run_records.h"
#include "game/player/combat/interactive.h"

namespace game {

class STEnemyBulletAttackable : public STObjectInteractive {
 public:
  /// Seconds of game time from the explosion to the removal.
  static constexpr float kExplodedSeconds = 0.2f;
  /// A bullet sent back flies this much faster than it came.
  static constexpr float kSendBackRatio = 1.5f;

  engine::Ref<engine::Object> m_fxExplosion;  ///< Stored switched on; required.
  float m_slowSpeedRatio = 0.5f;
  float m_slowTime = 1;              ///< Seconds of game time of one slow-down.
  int m_waveSpreadOutRange = 10;     ///< Pieces handed to the ground wave.
  bool m_canInvertMovement = false;  ///< The first strike sends the bullet back.
  bool m_autoDestroy = false;
  float m_timeDestroy = 10;
  bool m_fromMonster = false;  ///< Until sent back, flies through colliders tagged "monster".
  bool m_noNeedInit = false;
  bool m_canRotate = false;
  float m_rotateSpeed = 0;  ///< Degrees a rendered frame, counter-clockwise; 0: turn along the velocity.
  engine::Ref<engine::Transform> m_bulletUI;
  engine::Ref<engine::Object> m_wave;  ///< A template with an STObjectBulletWave; none: no wave.
  engine::Asset<engine::AudioClip> m_audioExplode;
  FIELDS(m_fxExplosion, m_slowSpeedRatio, m_slowTime, m_waveSpreadOutRange, m_canInvertMovement,
         m_autoDestroy, m_timeDestroy, m_fromMonster, m_noNeedInit, m_canRotate, m_rotateSpeed, m_bulletUI,
         m_wave, m_audioExplode)

  /// Launches the bullet with the record it will deliver.
  void Init(glm::vec2 direction, float speed, std::shared_ptr<DamageDealerInfo> damageDealerInfo);
  void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) override;

  bool started() const { return m_start; }
  bool inverted() const { return m_inverted; }
  bool exploded() const { return m_exploded; }
  glm::vec2 direction() const { return m_direction; }
  float speed() const { return m_speed; }
  float baseSpeed() const { return m_baseSpeed; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  /// The contact rules; true when the bullet exploded.
  bool Touch(engine::Collider& other);
  void SendBack();
  void Explode();
  void RaiseWave(glm::vec2 point, glm::vec2 normal);
  engine::Routine ISlowDown();
  engine::Routine IColliderBack();

  glm::vec2 m_direction{0, 0};
  float m_speed = 0;
  float m_baseSpeed = 0;
  std::shared_ptr<DamageDealerInfo> m_damageDealerInfor;
  bool m_inverted = false;
  bool m_start = false;
  bool m_exploded = false;
  engine::RoutineHandle m_slowdownRoutine;
  engine::Ref<engine::Rigidbody> m_rigidbody;
  engine::Ref<engine::CircleCollider> m_collider;
};

class STObjectBulletWave : public engine::Component {
 public:
  /// Seconds a pair hurts, and the pause before the next pair.
  static constexpr float kHurtSeconds = 0.1f;
  static constexpr float kPauseSeconds = 0.1f;
  static constexpr float kSoundDistance = 10;

  engine::Ref<engine::Transform> m_left;   ///< Holds the left pieces.
  engine::Ref<engine::Transform> m_right;  ///< Holds the right pieces.
  engine::Ref<engine::Object> m_effect;    ///< One piece: a collider and its own damage dealer.
  float m_effectDistance = 1;              ///< Spacing of the pieces.
  engine::Asset<engine::AudioClip> m_audioExplode;
  FIELDS(m_left, m_right, m_effect, m_effectDistance, m_audioExplode)

  /// Builds `maxChild` / 2 pieces a side (none below 2) and spreads them.
  void Init(int maxChild);
  int childCount() const { return m_childCount; }

 protected:
  void OnEnable() override;

 private:
  engine::Routine ISpread();
  bool m_spreadPending = false;
  int m_childCount = 0;
};

}  // namespace game
