#pragma once
// The component classes of the outside services: advertising and the analytics drain.

namespace engine {
class Registry;
}

namespace game {
void RegisterServiceComponents(engine::Registry& registry);
}  // namespace game
