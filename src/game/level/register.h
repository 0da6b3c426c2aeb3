#pragma once
// The component classes of the level objects.

namespace engine {
class Registry;
}

namespace game {
void RegisterLevelComponents(engine::Registry& registry);
}  // namespace game
