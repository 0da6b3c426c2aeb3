#pragma once
// The component classes of the scenes and their flow: the boot screen, the swap of screens, the
// transition overlay, the home screen and its widgets, the game screen and its dialogs, backgrounds and
// screen effects.

namespace engine {
class Registry;
}

namespace game {
void RegisterSceneComponents(engine::Registry& registry);
}  // namespace game
