#include "game/core/state/layers.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"

namespace game {

void DefineGameLayers() {
  engine::Layers::Define(GameLayers());
  SetGameLayerCollisions();
}

void SetGameLayerCollisions() {
  engine::Physics::SetLayerCollision(engine::Layers::Find("monster"), engine::Layers::Find("player"), false);
  // Bullets and arrows end on any trigger they touch: the triggers that must not stop them (pickups, ranges
  // and zones, the magnet, the weapon's areas and blasts) never touch their layer.
  const int bullet = engine::Layers::Find("bullet");
  for (const char* layer : {"pickup", "zone", "magnet", "weapon"}) {
    engine::Physics::SetLayerCollision(bullet, engine::Layers::Find(layer), false);
  }
}

}  // namespace game
