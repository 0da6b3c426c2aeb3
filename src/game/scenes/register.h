#pragma once
// The component classes of the scenes: backgrounds, screen effects.

namespace engine {
class Registry;
}

namespace game {
void RegisterSceneComponents(engine::Registry& registry);
}  // namespace game
