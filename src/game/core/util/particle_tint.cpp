/*
 * Looks up the object's particle system and, when there is one, overwrites its start colour.
 */
#include "game/core/util/particle_tint.h"

#include "engine/render/particles.h"

namespace game {

void SetParticleStartColor(engine::Object& object, engine::Color color) {
  if (auto* particles = object.GetComponent<engine::ParticleSystem>()) particles->startColor = color;
}

}  // namespace game
