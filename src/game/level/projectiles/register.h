#pragma once
// The enemy projectiles that monsters and bosses launch, and the older bullets that templates start.

namespace engine {
class Registry;
}  // namespace engine

namespace game {

void RegisterProjectileComponents(engine::Registry& registry);

}  // namespace game
