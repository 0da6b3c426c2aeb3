#pragma once
// The monster classes and the parts they share.

namespace engine {
class Registry;
}

namespace game {
void RegisterMonsterComponents(engine::Registry& registry);
}  // namespace game
