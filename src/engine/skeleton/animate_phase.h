#pragma once
// The frame's animation step: animators, then skeletons, then what follows skeletons (afterimages), each
// band in the order in which its components were first enabled. A component enlists when enabled and
// leaves the list once found disabled or gone; it steps whether or not anything draws it, since animation
// signals drive game logic.

#include "engine/scene/object.h"

namespace engine {

class AnimatePhase {
 public:
  enum Band { kAnimators, kSkeletons, kFollowers, kBandCount };
  using Step = void (*)(Component& component, float delta);

  /// Steps the component in its world's animation phase with the frame's game time, until it is disabled
  /// (enlist again on enabling) or gone.
  static void Enlist(Component& component, Band band, Step step);
};

}  // namespace engine
