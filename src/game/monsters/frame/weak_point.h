#pragma once
// The weak point of an older monster: older traps (maces, saws, lasers, thorns) that touch it kill the older
// destructible it belongs to, which answers "OnKilled". A bare "OnHit" message reaches it too.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class MonsterWeakPoint : public engine::Component {
 public:
  METHODS(OnHit)
  /// Tells its monster "OnKilled", unless the destructible above it is dead already (or there is none).
  void OnHit();
};

}  // namespace game
