#pragma once

namespace engine {
class Registry;
}  // namespace engine

namespace game {

/// The level's keyed mechanisms: trigger areas, switches, doors, spawners and waves, the cart, the scale
/// and the heart-family destructible.
void RegisterTriggerComponents(engine::Registry& registry);

}  // namespace game
