#pragma once
// The interface's component classes.

namespace engine {

class Registry;
void RegisterUiComponents(Registry& registry);

}  // namespace engine
