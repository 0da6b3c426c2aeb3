#pragma once
// Parts that sit directly under a monster and pass something on to it. STMonsterActiveRange tells it that
// the hero's body (a "Player" collider whose offset y is at least 0.5; the feet sit lower) entered or left
// its trigger, as "PlayerInRange" and "PlayerOutRange" with that collider. STMonsterBody passes the hits its
// collider takes on as "OnHit". Neither needs a receiver.

#include <memory>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"

namespace game {

class STObjectMonster;

/// Looks for the hero again when the monster was created before him (a level's map places him after the
/// level's own children); monsters call it on their first frame.
void EnsurePlayer(STObjectMonster& monster);

class STMonsterActiveRange : public engine::Component {
 public:
  /// Colliders of the hero lower than this (its feet) do not count.
  static constexpr float kBodyOffsetY = 0.5f;

 protected:
  void OnTriggerEnter(engine::Collider& other) override { Relay(other, "PlayerInRange"); }
  void OnTriggerExit(engine::Collider& other) override { Relay(other, "PlayerOutRange"); }

 private:
  void Relay(engine::Collider& other, const char* message);
};

class STMonsterBody : public engine::Component {
 public:
  METHODS(OnHit)
  void OnHit(const std::shared_ptr<DamageDealerInfo>& hit);
};

}  // namespace game
