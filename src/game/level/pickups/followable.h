#pragma once
// The base of collectibles that follow the hero in a queue once collected (door keys): the place in the queue
// and the count of the level, which the level-run hub sets back to 0 at every level start.

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ObjectFollowable : public engine::Component {
 public:
  /// Place in the hero's queue, 1 for the first object collected in the level.
  int index = 0;
  bool collected = false;
  FIELDS(index, collected)

  /// Followable objects collected in the current level.
  static int followableObjectsCollectedCount;
  /// A followable object was collected: its own object.
  static inline engine::Event<engine::Ref<engine::Object>> followableObjectCollectEvent;

  static void Reset();
};

}  // namespace game
