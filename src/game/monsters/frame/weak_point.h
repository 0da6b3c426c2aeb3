#pragma once
// The spot of an older monster where the older hazards (lasers, spikes, saws) strike it: a collider's
// object that carries this. A strike on a monster whose body (the ObjectBase on the weak point or above it)
// still lives tells the monster's object, the weak point's parent, with the message "OnKilled" (no receiver
// required).

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class MonsterWeakPoint : public engine::Component {
 public:
  METHODS(OnHit)

  /// A hazard struck the weak point.
  void OnHit();
};

}  // namespace game
