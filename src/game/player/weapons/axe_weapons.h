#pragma once
// The heavy weapons and their ground trail. The axes charge: tapped they swing quickly; held, they strike a
// heavy blow which on the ground also sends a row of blasts along the floor. The hammer is a combo weapon
// whose last step arms such a trail, released a moment later by the skeleton's "extra_attack".

#include <memory>

#include "engine/assets/asset.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"
#include "game/player/weapons/weapon_support.h"

namespace game {

/// One blast of a trail: strikes what it touches, with the trail's record, while its collider is on.
class BattleAxeTrailChild : public engine::Component {
 public:
  void Init(std::shared_ptr<DamageDealerInfo> record);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::shared_ptr<DamageDealerInfo> m_record;
  bool m_ready = false;
};

/// A row of blasts along the floor, one every 0.04 s outward; gone 3 s after it starts.
class BattleAxeTrail : public engine::Component {
 public:
  engine::Ref<engine::Transform> m_right;  ///< The blasts are placed under it.
  engine::Ref<engine::Object> m_effect;    ///< One blast: a BattleAxeTrailChild and a trigger collider.
  float m_effectDistance = 1;              ///< Units between blasts.
  int m_numberOfEff = 8;
  engine::Asset<engine::AudioClip> m_audioExplode;
  FIELDS(m_right, m_effect, m_effectDistance, m_numberOfEff, m_audioExplode)

  /// Starts the trail toward `direction` (+1 or -1). The filter is the weapon's and plays no further part.
  void Init(const engine::ContactFilter& filter, std::shared_ptr<DamageDealerInfo> record, float direction);

 private:
  engine::Routine ISpreadOut();
  std::shared_ptr<DamageDealerInfo> m_record;
  float m_direction = 1;
};

/// What the trail weapons share: the trail's template and damage.
class TrailWeapon : public ComboStepWeapon {
 public:
  engine::Ref<engine::Object> m_trail;  ///< Carries a BattleAxeTrail.
  int m_traiDamage = 10;                ///< Damage of every blast.
  FIELDS(m_trail, m_traiDamage)

 protected:
  /// A new roll whose damage is the trail's (its critical flag stays).
  std::shared_ptr<DamageDealerInfo> TrailRecord() const;
  /// The trail one unit ahead of the hero, at the hero's height, in the level.
  void SpawnTrail(std::shared_ptr<DamageDealerInfo> record);
};

/// Tapped: a quick swing. Held to the second charge level: a heavy blow, and on the ground a trail. Its trail
/// damage is not raised by the upgrade.
class BattleAxe : public TrailWeapon {
 public:
  void StartHit() override;

 protected:
  void OnStart() override { Listen(strainFullEvent, &BattleAxe::OnStrainFull); }
  /// The charge is full: the hold-to-charge hint goes.
  void OnStrainFull();
  /// Whether "OnBeatWall" carries the wall's contact point.
  virtual bool SendsContactPoint() const { return false; }
};

/// As BattleAxe; the trail damage grows with the upgrade, and wall strikes carry their point.
class VerovBattleAxe : public BattleAxe {
 public:
  void UpdateUpgradeDamage() override;

 protected:
  bool SendsContactPoint() const override { return true; }
};

/// A combo weapon: the last step arms a trail that "extra_attack" releases, on the ground or in the air.
class VerovHammer : public TrailWeapon {
 public:
  /// The record the last step armed for the next trail; null until one has.
  std::shared_ptr<DamageDealerInfo> trailData;

  void UpdateUpgradeDamage() override;
  void StartHit() override;
  void ExtraAttack() override;
};

}  // namespace game
