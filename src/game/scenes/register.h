#pragma once
// The component classes of the screens: the home screen and its widgets.

namespace engine {
class Registry;
}

namespace game {
void RegisterSceneComponents(engine::Registry& registry);
}  // namespace game
