#pragma once
// The component classes of the popups, shops and upgrade screens.

namespace engine {
class Registry;
}

namespace game {
void RegisterUiComponents(engine::Registry& registry);
}  // namespace game
