#pragma once
// The maces of both families.

namespace engine {
class Registry;
}  // namespace engine

namespace game {

void RegisterMaceComponents(engine::Registry& registry);

}  // namespace game
