/*
 * Picks how the effect ends when it is enabled: at the skeleton's first completed animation, or by
 * a timed destroy when no valid skeleton is found.
 */
#include "game/scenes/effect_lifetime.h"

#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

void EffectLifetime::OnEnable() {
  auto* skeleton = object().GetComponentInChildren<engine::SkeletonAnimation>();
  if (!skeleton || !skeleton->valid()) {
    engine::Destroy(object(), m_seconds);
    return;
  }
  Listen(skeleton->state().complete, [this](engine::TrackEntry&) { engine::Destroy(object()); });
}

}  // namespace game
