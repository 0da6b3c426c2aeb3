#pragma once
// The component classes of the gameplay camera.

namespace engine {
class Registry;
}

namespace game {
void RegisterCameraComponents(engine::Registry& registry);
}  // namespace game
