#include "engine/engine_components.h"

#include "engine/render/register.h"
#include "engine/scene/reflect.h"
#include "engine/tween/motion.h"
#include "engine/ui/register.h"

namespace engine {

void RegisterEngineComponents(Registry& registry) {
  REGISTER(Transform);
  RegisterRenderComponents(registry);
  RegisterUiComponents(registry);
  REGISTER(Motion);
}

}  // namespace engine
