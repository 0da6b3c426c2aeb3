#include "engine/engine_components.h"

#include "engine/scene/reflect.h"

namespace engine {

void RegisterEngineComponents(Registry& registry) { REGISTER(Transform); }

}  // namespace engine
