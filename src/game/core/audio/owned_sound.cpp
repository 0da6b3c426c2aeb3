/*
 * Ends a kept sound and clears the caller's reference, so that calling it again does nothing.
 */
#include "game/core/audio/owned_sound.h"

#include "engine/scene/world.h"

namespace game {

void StopKept(engine::Ref<engine::Object>& sound) {
  if (sound) engine::Destroy(*sound);
  sound = nullptr;
}

}  // namespace game
