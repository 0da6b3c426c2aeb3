#pragma once
// The component classes of the level's mechanisms: moving and pushing pieces, camera and background areas,
// hidden tiles, layout helpers, door keys and the quest egg.

namespace engine {
class Registry;
}

namespace game {
void RegisterMechanismComponents(engine::Registry& registry);
}  // namespace game
