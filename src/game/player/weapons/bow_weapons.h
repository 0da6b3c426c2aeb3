#pragma once
// The ranged weapons and their arrow. The bow shoots one arrow an attack, straight ahead or, when a living
// damageable target lies ahead within the aiming angle, at it; the combo bow's step n shoots n + 1 arrows
// fanned upward. Both hold the hero still during their hover. An arrow flies straight for a while, then falls
// while turning along its path, and ends on the first thing it touches.

#include <memory>

#include "engine/assets/asset.h"
#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"
#include "game/player/weapons/weapon_support.h"

namespace game {

/// The arrow: needs a dynamic rigid body whose gravity scale is below 1 (the straight flight) and a trigger.
/// Keep it on a layer that no pickup, zone, magnet or weapon trigger touches: any trigger ends it.
class Arrow : public engine::Component {
 public:
  float m_straightFlyTime = 3;                      ///< Seconds before it starts to fall.
  float m_fallGravity = 3;                          ///< Its gravity scale once falling.
  engine::Ref<engine::Object> m_fxMonsterBeingHit;  ///< The impact effect; needs a lifetime of its own.
  engine::Ref<engine::Transform> m_effPoint;        ///< Where the impact shows.
  engine::Asset<engine::AudioClip> m_hitAudio;
  FIELDS(m_straightFlyTime, m_fallGravity, m_fxMonsterBeingHit, m_effPoint, m_hitAudio)

  /// Pushes the arrow by direction x speed, as an impulse.
  void Init(std::shared_ptr<DamageDealerInfo> record, float directionX, float directionY, float speed);
  const std::shared_ptr<DamageDealerInfo>& record() const { return m_record; }

 protected:
  void OnCreate() override { m_body = GetComponent<engine::Rigidbody>(); }
  void OnFixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::shared_ptr<DamageDealerInfo> m_record;
  engine::Ref<engine::Rigidbody> m_body;
  bool m_ready = false;
  glm::vec2 m_direction{0, 0};
  float m_speed = 0;
  float m_straightTimer = 0;
};

class Bow : public Weapon {
 public:
  engine::Ref<engine::Transform> m_shotPoint;  ///< Where arrows are created.
  engine::Ref<engine::Object> m_arrow;         ///< The arrow's template.
  float m_arrowSpeed = 5;                      ///< Launch impulse per unit of direction.
  engine::Asset<engine::AudioClip> m_audioShot;
  float m_aimingAngle = 30;  ///< Degrees from straight ahead that are still aimed at.
  engine::LayerMask m_monsterLayer;
  glm::vec2 DETECT_MONSTER_OFFSET{0.5f, 1};  ///< Of the search box from the bow (not mirrored by facing).
  glm::vec2 DETECT_MONSTER_SIZE{1, 10};
  FIELDS(m_shotPoint, m_arrow, m_arrowSpeed, m_audioShot, m_aimingAngle, m_monsterLayer,
         DETECT_MONSTER_OFFSET, DETECT_MONSTER_SIZE)

  static constexpr float kSearchDistance = 15;  ///< Units ahead that the search box is cast.

  void StartHit() override;
  /// The hover stops the hero on both axes and keeps it from moving until it ends.
  void Freeze() override;
  /// The direction of the next arrow: straight ahead, or at the target found.
  glm::vec2 Aim() const;

 protected:
  virtual void Shot();
  /// One arrow with a roll of its own.
  void ShootArrow(glm::vec2 direction);
};

/// The combo bow: step n shoots n + 1 arrows, each 0.1 higher in direction than the one before.
class VerovBow : public Bow {
 public:
  void StartHit() override;

 protected:
  void Shot() override;
};

}  // namespace game
