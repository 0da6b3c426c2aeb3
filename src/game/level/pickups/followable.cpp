/*
 * Holds the count and the event that followers share; Reset, also run once at program start,
 * clears both together.
 */
#include "game/level/pickups/followable.h"

#include "engine/base/static_state.h"

namespace game {

int ObjectFollowable::followableObjectsCollectedCount;

void ObjectFollowable::Reset() {
  followableObjectsCollectedCount = 0;
  followableObjectCollectEvent.Clear();
}

STATIC_STATE(ObjectFollowable);
[[maybe_unused]] static const bool g_followableInitial = (ObjectFollowable::Reset(), true);

}  // namespace game
