#pragma once
// The swords that add a flying wind blade to their swing, and the blade. The combo swords launch a blade on
// their last step; the windy swords with every swing, and their blade strikes only after a moment. A blade
// flies straight ahead at a constant speed, grows and fades, strikes every damageable collider it enters and
// goes at the end of its life.

#include <memory>

#include "engine/assets/asset.h"
#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"
#include "game/player/weapons/weapon_support.h"

namespace game {

/// The wind blade: needs a rigid body (kinematic) and a trigger collider on its object.
class Wind : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> m_renderer;
  FIELDS(m_renderer)

  /// Launches the blade: `direction` is the signed horizontal factor (facing times size), `height` its size.
  void Init(std::shared_ptr<DamageDealerInfo> record, float direction, float speed, float lifeTime,
            float height, float hitDelay);
  void Explode();
  const std::shared_ptr<DamageDealerInfo>& record() const { return m_damageDealerInfo; }

 protected:
  void OnCreate() override { m_body = GetComponent<engine::Rigidbody>(); }
  void OnFixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::shared_ptr<DamageDealerInfo> m_damageDealerInfo;
  engine::Ref<engine::Rigidbody> m_body;
  bool m_ready = false;
  float m_direction = 0, m_speed = 0, m_lifeTime = 0, m_delayHitTime = 0;
  float m_lifeTimer = 0, m_delayHitTimer = 0;
};

/// What the four blade swords share: where and what they launch.
class WindBladeSword : public ComboStepWeapon {
 public:
  engine::Ref<engine::Transform> m_shotPoint;  ///< Where the blade is created.
  engine::Ref<engine::Object> m_wind;          ///< The blade's template, carrying a Wind.
  float m_windSpeed = 10;                      ///< Units a second, times the blade's size.
  float m_windLifeTime = 3;                    ///< Seconds.
  engine::Asset<engine::AudioClip> m_audioWind;
  FIELDS(m_shotPoint, m_wind, m_windSpeed, m_windLifeTime, m_audioWind)

 protected:
  /// Launches a blade ahead of the hero with the record; a larger blade also flies faster.
  void Shot(std::shared_ptr<DamageDealerInfo> record, float size, float hitDelay);
};

/// A combo sword whose last step also launches a blade with a roll of its own.
class DanteSword : public WindBladeSword {
 public:
  void StartHit() override;
};

/// As DanteSword, with a blade half as large again, and the wall's contact point reported.
class VerovComboSword : public WindBladeSword {
 public:
  void StartHit() override;
};

/// Every swing strikes and launches a blade, each with a roll of its own.
class WindySword : public WindBladeSword {
 public:
  float m_delayWindHit = 0.1f;  ///< Seconds of a blade's life before it strikes.
  FIELDS(m_delayWindHit)

  void StartHit() override;
};

/// Every swing and its blade share one record, which deals `m_windDamage` whether critical or not.
class VerovWindySword : public WindySword {
 public:
  int m_windDamage = 10;  ///< Raised by the "Damage" upgrade.
  FIELDS(m_windDamage)

  void UpdateUpgradeDamage() override;
  void StartHit() override;
};

}  // namespace game
