/*
 * Destroys the effect's object when an animation track completes, after running the subclass hook.
 */
#include "game/level/presentation/effects.h"

#include "engine/scene/world.h"

namespace game {

void EffectJump::OnCreate() {
  if (!m_spine) return;
  engine::Ref<EffectJump> self = this;
  m_spine->state().complete.Add(
      [self](engine::TrackEntry&) {
        if (!self) return;
        self->OnEffectComplete();
        // The hook can run caller code that removes this component.
        if (self) self->world().Destroy(self->object());
      },
      life());
}

}  // namespace game
