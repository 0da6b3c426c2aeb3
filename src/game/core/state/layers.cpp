#include "game/core/state/layers.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"

namespace game {

void DefineGameLayers() {
  engine::Layers::Define(GameLayers());
  // Loose pickups (burst coins, dropped hearts) lie on the ground and bump each other, but the hero, the
  // monsters and the weapons pass through them: their trigger children are what is touched.
  const int pickup = engine::Layers::Find("pickup");
  for (const char* other : {"player", "monster", "weapon", "magnet", "bullet"})
    engine::Physics::SetLayerCollision(pickup, engine::Layers::Find(other), false);
}

}  // namespace game
