#pragma once
// The plain enemy bullet. It only flies, turns and explodes: the damage to the hero comes from an
// STObjectDealDamage on the same object, which hears the same contact. A spawner switches the bullet on and
// then calls Init; a non-zero speed flies straight from the start point, speed 0 leaves the flight to the
// bullet's rigid body (pushed by the spawner) or to the spawner's tween, which calls ExplosionEffect when it
// lands. The first counted trigger contact ends the bullet, whatever it touched.
//
// STObjectAutoDestroyBullet sits on a drawn child of a projectile: when that child goes out of every
// camera's view while the projectile falls, the projectile is removed.

#include <glm/glm.hpp>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class STEnemyBullet : public engine::Component {
 public:
  /// Hearing distance of the explosion.
  static constexpr float kSoundDistance = 15;

  engine::Ref<engine::Object> m_fxExplosion;  ///< Shown where the bullet ends; required.
  bool m_autoDestroy = false;                 ///< Init schedules a silent removal.
  float m_timeDestroy = 10;                   ///< Seconds of game time a launched bullet lives.
  bool m_fromMonster = false;                 ///< Flies through colliders tagged "monster".
  bool m_noNeedInit = false;                  ///< Contacts count before any launch (placed in a level).
  bool m_canRotate = false;
  bool m_rotateClockwise = false;  ///< Set by every Init: the turning axis points away from the viewer.
  float m_rotateSpeed = 0;  ///< Degrees a rendered frame that the visual spins; 0: turn along the velocity.
  engine::Ref<engine::Transform> m_bulletUI;  ///< The visual: spun, hidden at the explosion.
  engine::Asset<engine::AudioClip> m_audioExplode;
  FIELDS(m_fxExplosion, m_autoDestroy, m_timeDestroy, m_fromMonster, m_noNeedInit, m_canRotate,
         m_rotateClockwise, m_rotateSpeed, m_bulletUI, m_audioExplode)
  METHODS(ExplosionEffect)

  /// Launches the bullet: a unit direction (or none), its speed, and the turning axis.
  void Init(glm::vec2 direction, float speed, bool isClockWise);
  /// Ends the bullet now with its effect and sound (once).
  void ExplosionEffect();

  bool started() const { return m_start; }
  glm::vec2 direction() const { return m_direction; }
  float speed() const { return m_speed; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  glm::vec2 m_direction{0, 0};
  float m_speed = 0;
  float m_startTime = 0;
  glm::vec2 m_startPos{0, 0};
  engine::Ref<engine::Rigidbody> m_rigidbody;
  bool m_start = false;
  bool m_exploded = false;
};

class STObjectAutoDestroyBullet : public engine::Component {
 public:
  /// The projectile's body; found on this object or above it when unset.
  engine::Ref<engine::Rigidbody> m_parentRigidbody;
  FIELDS(m_parentRigidbody)

  /// A projectile falling faster than this (units a second, downward) goes when it leaves the view.
  static constexpr float kFallSpeed = 0.1f;

 protected:
  void OnCreate() override;
  void OnBecameInvisible() override;
};

/// Unit length, or zero when too short to have a direction.
glm::vec2 NormalisedOrZero(glm::vec2 v);
/// The angle of a vector in degrees, counter-clockwise from +x.
float AngleDegrees(glm::vec2 v);

}  // namespace game
