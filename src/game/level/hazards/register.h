#pragma once
// The component classes of the hazards: liquids, lasers, spikes, saws, fire sticks, rocks, pillars and
// fireballs.

namespace engine {
class Registry;
}

namespace game {
void RegisterHazardComponents(engine::Registry& registry);
}  // namespace game
