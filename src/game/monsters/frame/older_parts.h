#pragma once
// Parts of the older monsters, which hurt the hero through the three-heart health: contact damage in hearts
// (MonsterDamgeable), a head trigger that reports a hurt (MonsterHead), a jump impulse bound in templates
// (MonsterJump), a level top the hero can land on and is pushed off (MonsterTop), a sight trigger
// (MonsterVision); the weak point is in weak_point.h. Their messages go to their monster by name.

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

/// What a sight trigger tells its monster.
struct MonsterVisionData {
  bool isTrigger = false;
  int direction = 1;  ///< +1: the hero is at or right of the sight, -1 left of it.
  FIELDS(isTrigger, direction)
};

class MonsterDamgeable : public engine::Component {
 public:
  int m_damage = 0;  ///< Hearts a touch costs.
  bool m_damageable = true;
  FIELDS(m_damage, m_damageable)

  int Damage() const { return m_damage; }
  void SetDamage(int damage) { m_damage = damage; }
  bool Damageable() const { return m_damageable; }
  void SetDamageable(bool damageable) { m_damageable = damageable; }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

class MonsterHead : public engine::Component {
 public:
  engine::Ref<engine::Object> m_monster;  ///< Told "OnHurt" when anything enters the head.
  FIELDS(m_monster)

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

class MonsterJump : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> m_rigidbody;
  FIELDS(m_rigidbody)
  METHODS(OnJump)

  /// Sets the upward speed, keeping the sideways one.
  void OnJump(float jumpValue);
};

class MonsterTop : public engine::Component {
 public:
  /// The continuous force that pushes the hero off the top.
  static constexpr float kPushForce = 3000;

 protected:
  void OnUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

class MonsterVision : public engine::Component {
 protected:
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override { See(other); }
  void OnTriggerExit(engine::Collider& other) override { See(other); }

 private:
  void See(engine::Collider& other);
};

}  // namespace game
