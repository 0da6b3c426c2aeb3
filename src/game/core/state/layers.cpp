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
}

}  // namespace game
