/*
 * Sets the timed removal before looking for a skeleton, so that it holds even when none is found
 * and no listener is added.
 */
#include "game/scenes/animation_lifetime.h"

#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

void AnimationLifetime::OnEnable() {
  engine::Destroy(object(), m_maxSeconds);
  auto* skeleton = object().GetComponentInChildren<engine::SkeletonAnimation>();
  if (!skeleton || !skeleton->valid()) return;
  Listen(skeleton->state().complete, [this](engine::TrackEntry&) { engine::Destroy(object()); });
}

}  // namespace game
