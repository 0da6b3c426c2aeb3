/*
 * Registers the engine's own component classes in the given registry with one call. A few go in
 * directly through REGISTER, the rest through the register function of each subsystem, and
 * LevelMap's keys are registered straight after the class itself.
 */
#include "engine/engine_components.h"

#include "engine/animator/animator.h"
#include "engine/audio/audio.h"
#include "engine/camera/rig.h"
#include "engine/physics/physics_components.h"
#include "engine/render/register.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/templates/level_map.h"
#include "engine/timeline/director.h"
#include "engine/tween/motion.h"
#include "engine/ui/register.h"

namespace engine {

void RegisterEngineComponents(Registry& registry) {
  REGISTER(Transform);
  REGISTER(LevelMap);
  LevelMap::RegisterKeys();
  RegisterRenderComponents(registry);
  RegisterUiComponents(registry);
  REGISTER(Motion);
  RegisterAudioComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterSkeletonComponents(registry);
  RegisterAnimatorComponents(registry);
  RegisterCameraComponents(registry);
  RegisterTimelineComponents(registry);
}

}  // namespace engine
