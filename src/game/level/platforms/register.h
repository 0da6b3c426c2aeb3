#pragma once
// The component classes of the platforms: one-way ground, waypoint and tween platforms with their
// elevators, the catchers that carry riders, the travelling islands and the collapsing platforms.

namespace engine {
class Registry;
}

namespace game {
void RegisterPlatformComponents(engine::Registry& registry);
}  // namespace game
