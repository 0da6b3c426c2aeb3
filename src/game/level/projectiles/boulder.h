#pragma once
// A boulder that a monster or boss rolls at the hero. The spawner pushes its body (direction times its
// mass) and calls Init; once on the ground it rolls on at the held speed. It explodes at a wall ahead, on
// the hero, or when anything but its exempt monsters strikes it in the air. Its damage comes from an
// STObjectDealDamage on the same object; its dust follows it through an STMonsterBoulderTrail.

#include <glm/glm.hpp>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/reflect.h"
#include "game/monsters/frame/boulder_trail.h"

namespace game {

class STEnemyPhysicBoulder : public engine::Component {
 public:
  static constexpr float kSoundDistance = 15;
  /// The ground counts from this far below the bounds, so that touching down does not end the boulder.
  static constexpr float kGroundReach = 1;
  /// How far past its side a wall ends the boulder.
  static constexpr float kWallReach = 0.2f;

  engine::Ref<engine::Object> m_fxExplosion;  ///< Stored switched on; required.
  bool m_autoDestroy = false;
  float m_timeDestroy = 10;
  bool m_fromMonster = false;  ///< Collisions with objects tagged "monster" are ignored.
  bool m_noNeedInit = false;
  bool m_canRotate = false;  ///< Turns while grounded.
  float m_rotateSpeed = 0;   ///< Degrees a rendered frame of the visual's roll; 0: turn along the velocity.
  engine::Ref<engine::Transform> m_bulletUI;
  engine::Ref<engine::Transform> m_bottomPos;  ///< Its lowest point, which the dust follows.
  engine::Ref<engine::Collider> m_collider;    ///< Its bounds drive the ground and wall tests.
  engine::Ref<STMonsterBoulderTrail> m_trailFX;
  engine::LayerMask m_wallLayer;
  engine::LayerMask m_groundLayer;
  engine::Asset<engine::AudioClip> m_audioExplode;
  engine::Asset<engine::AudioClip> m_audioHitGround;
  FIELDS(m_fxExplosion, m_autoDestroy, m_timeDestroy, m_fromMonster, m_noNeedInit, m_canRotate, m_rotateSpeed,
         m_bulletUI, m_bottomPos, m_collider, m_trailFX, m_wallLayer, m_groundLayer, m_audioExplode,
         m_audioHitGround)

  void Init(glm::vec2 direction, float speed);

  bool isGrounded() const { return m_isGrounded; }
  const engine::Ref<engine::Transform>& bottomPos() const { return m_bottomPos; }
  bool started() const { return m_start; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void CheckGrounded();
  void Explode();

  glm::vec2 m_direction{0, 0};
  float m_speed = 0;
  engine::Ref<engine::Rigidbody> m_rigidbody;
  bool m_isGrounded = false;
  bool m_landed = false;
  bool m_start = false;
  bool m_exploded = false;
};

}  // namespace game
