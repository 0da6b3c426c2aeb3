#pragma once
// Keeps a playing sound object (as the sound service returns it) inside its owner's tree, so that the sound
// ends with its owner: a looping wheel that stops with its gate, the rain with its camera.

#include "engine/scene/object.h"

namespace game {

/// Puts the sound under `owner`, keeping its place in the world; returns it. Nothing for none.
inline engine::Ref<engine::Object> KeepWith(engine::Ref<engine::Object> sound, engine::Transform& owner) {
  if (sound) sound->transform().SetParent(&owner, true);
  return sound;
}

/// Destroys a kept sound, if it still plays.
void StopKept(engine::Ref<engine::Object>& sound);

}  // namespace game
