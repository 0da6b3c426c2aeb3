#pragma once
// The component classes of the hero, the input, the weapons and the combat base.

namespace engine {
class Registry;
}

namespace game {
void RegisterPlayerComponents(engine::Registry& registry);
}  // namespace game
