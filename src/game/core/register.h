#pragma once
// The component classes of the game core: configuration assets, the catalogue, the remote values, dialogues,
// sound, the routine runner, the asset start-up, the level loader.

namespace engine {
class Registry;
}

namespace game {
void RegisterCoreComponents(engine::Registry& registry);
}  // namespace game
