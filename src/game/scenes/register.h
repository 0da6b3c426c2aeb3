#pragma once
// The component classes of the scenes and their flow: the boot screen, the swap of screens, the transition
// overlay, backgrounds and screen effects.

namespace engine {
class Registry;
}

namespace game {
void RegisterSceneComponents(engine::Registry& registry);
}  // namespace game
