#pragma once
// The component classes of the scenes and their flow: the boot screen, the swap of screens and the
// transition overlay.

namespace engine {
class Registry;
}

namespace game {
void RegisterSceneComponents(engine::Registry& registry);
}  // namespace game
