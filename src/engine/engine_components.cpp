#include "engine/engine_components.h"

#include "engine/physics/physics_components.h"
#include "engine/scene/reflect.h"

namespace engine {

void RegisterEngineComponents(Registry& registry) {
  REGISTER(Transform);
  RegisterPhysicsComponents(registry);
}

}  // namespace engine
