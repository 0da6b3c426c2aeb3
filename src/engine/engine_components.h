#pragma once
// The engine's own component classes, registered so that content can place them and copies can be made.

namespace engine {
class Registry;
void RegisterEngineComponents(Registry& registry);
}  // namespace engine
