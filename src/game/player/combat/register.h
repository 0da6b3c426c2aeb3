#pragma once
// The component classes of the combat base: damageable objects, monsters, bosses, damage dealers and hit
// effects.

namespace engine {
class Registry;
}

namespace game {
void RegisterCombatComponents(engine::Registry& registry);
}  // namespace game
