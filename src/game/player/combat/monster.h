#pragma once
// The base of every monster, over the damageable base: the remote hit-point raise by level, the attack flag
// that suppresses hit reactions, the hooks through which range sensors and summoners drive a monster, the
// camera shake on a kill by the hero, the report of the death to the level-run hub and the drops.
//
// A monster hurts the hero only through damage dealers on its parts (deal_damage.h). Range sensors send
// "PlayerInRange" and "PlayerOutRange" with the hero's collider (a Ref<Collider>); summoners call
// PauseBehaviour right after creating a monster and StartBehaviour once it has arrived.

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/collider.h"
#include "game/player/combat/interactive.h"

namespace game {

class STObjectMonster : public STObjectInteractive {
 public:
  /// The impulse that throws out a drop: x a whole number from kDropMinX to kDropMaxX, y kDropY.
  static constexpr int kDropMinX = -8;
  static constexpr int kDropMaxX = 7;
  static constexpr float kDropY = 13;

  bool startBehaviour = true;                              ///< The monster acts only while it holds.
  std::vector<engine::Ref<engine::Object>> deadDropItems;  ///< Templates thrown out at death.
  FIELDS(startBehaviour, deadDropItems)
  METHODS(Attack, AttackComplete, PlayerInRange, PlayerOutRange, StartBehaviour, PauseBehaviour)

  void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) override;
  /// The base death, the report to the hub, then the drops.
  void Dead() override;

  /// `bodyState` = `Attacking`; a class starts its attack after calling it.
  virtual void Attack();
  /// `bodyState` = `Normal`.
  virtual void AttackComplete();
  virtual void PlayerInRange(const engine::Ref<engine::Collider>& other);
  virtual void PlayerOutRange(const engine::Ref<engine::Collider>& other);
  /// The body simulates again and the monster acts.
  virtual void StartBehaviour();
  /// The body stops simulating, the monster stops acting and loops "idle".
  virtual void PauseBehaviour();
  /// Throws out `deadDropItems` under the monster's parent.
  virtual void DropItem();

 protected:
  void OnCreate() override;
  bool ShowsDamageNumbers() const override { return true; }
};

}  // namespace game
