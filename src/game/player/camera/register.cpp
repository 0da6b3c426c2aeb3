/*
 * Registers the gameplay camera's component class, STCameraMovement, with the registry it is
 * given.
 */
#include "game/player/camera/register.h"

#include "engine/scene/reflect.h"
#include "game/player/camera/camera_movement.h"

namespace game {

void RegisterCameraComponents(engine::Registry& registry) { REGISTER(STCameraMovement); }

}  // namespace game
