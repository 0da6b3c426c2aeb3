#pragma once
// The component classes of the level's rewards and offers: boxes and drops, the rolling ball, the dash orb,
// the rewarded pickups and try-on offers, the gold potion, the native ad board and the characters.

namespace engine {
class Registry;
}

namespace game {
void RegisterOfferComponents(engine::Registry& registry);
}  // namespace game
