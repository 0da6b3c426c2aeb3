#pragma once
// The component classes of the shop, its pages and widgets, and the bag of skins and weapons.

namespace engine {
class Registry;
}

namespace game {
void RegisterShopComponents(engine::Registry& registry);
}  // namespace game
