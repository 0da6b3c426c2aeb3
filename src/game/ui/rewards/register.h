#pragma once
// The component classes of the reward dialogs and panels: the boost offer before a level, the idle chest,
// the combo offer, the boss collection, the heart store and the seller's reward shop.

namespace engine {
class Registry;
}

namespace game {
void RegisterRewardComponents(engine::Registry& registry);
}  // namespace game
