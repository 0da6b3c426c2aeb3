#pragma once
// Damage on contact. STObjectDealDamage is how a monster's body, an attack box, a bullet or an effect hurts
// the hero: a "Player"-tagged object entering its trigger or colliding with it is hit through
// STGameController::HitPlayer with the dealer's one record (the hero's immunity spaces repeated contacts).
// STObjectDealDamageOverTime keeps hitting while the hero stays, at most once per `m_duration`.
// STObjectBoxHitter breaks what bodies break (a cracking box) with one lethal "OnHit".

#include <memory>

#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"

namespace game {

class STObjectDealDamage : public engine::Component {
 public:
  int m_damage = 10;  ///< Hit points of a touch, before armor.
  FIELDS(m_damage)

  /// Sets the damage, raised in `Normal` play by the remote monster power of the frontier's level.
  void UpdateDamage(int damage);
  /// The record every hit passes on: the damage, no critical, this object as the attacker.
  const std::shared_ptr<DamageDealerInfo>& infor() const { return m_infor; }

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Touch(engine::Object& other);
  std::shared_ptr<DamageDealerInfo> m_infor;
};

class STObjectDealDamageOverTime : public engine::Component {
 public:
  int m_damage = 10;
  float m_duration = 0.5f;  ///< The least seconds of game time between two hits.
  FIELDS(m_damage, m_duration)

  /// Sets the damage and the interval, with no remote raise.
  void UpdateDamage(int damage, float duration);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void Touch(engine::Object& other);
  std::shared_ptr<DamageDealerInfo> m_infor;
  float m_timer = 0;  ///< Game time from which the next hit is allowed.
  bool m_hasDamage = false;
};

class STObjectBoxHitter : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Touch(engine::Object& other);
};

}  // namespace game
