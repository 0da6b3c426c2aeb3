#include "game/core/state/layers.h"

#include "engine/scene/layers.h"

namespace game {

void DefineGameLayers() { engine::Layers::Define(GameLayers()); }

}  // namespace game
