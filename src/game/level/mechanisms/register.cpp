/*
 * Enters component classes into the engine's registry, one REGISTER line per class. Despite the
 * function's name, the list also takes in camera, background, weather and pickup components, whose
 * headers come from the neighbouring folders.
 */
#include "game/level/mechanisms/register.h"

#include "engine/scene/reflect.h"
#include "game/level/camera/blend_controller.h"
#include "game/level/camera/camera_areas.h"
#include "game/level/mechanisms/circular_move.h"
#include "game/level/mechanisms/conveyor.h"
#include "game/level/mechanisms/layout_tools.h"
#include "game/level/mechanisms/rotators.h"
#include "game/level/mechanisms/spread_platform.h"
#include "game/level/mechanisms/springs.h"
#include "game/level/pickups/key.h"
#include "game/level/zones/background_zones.h"
#include "game/level/zones/hidden_tiles.h"

namespace game {

// Each REGISTER gets a bare class name, so the header that defines the class has to be included
// above. The parameter is not mentioned in the body: look at the macro before renaming it.
void RegisterMechanismComponents(engine::Registry& registry) {
  REGISTER(ObjectPlatformScaleUpDown);
  REGISTER(ObjectRotate);
  REGISTER(ObjectGear);
  REGISTER(ObjectCircularMove);
  REGISTER(ObjectCircularMoveTrigger);
  REGISTER(SpringPad);
  REGISTER(ObjectSpringsEffect);
  REGISTER(STObjectSprings);
  REGISTER(ObjectConveyor);
  REGISTER(ObjectCloudFan);
  REGISTER(ObjectShaping);
  REGISTER(ObjectSeesaw);
  REGISTER(ObjectSeeSawLight);
  REGISTER(ObjectWoodCloud);
  REGISTER(STObjectTileHidden);
  REGISTER(ObjectCameraPath);
  REGISTER(ObjectZoomCamera);
  REGISTER(STObjectTriggerVirtualCamera);
  REGISTER(CinemachineBlendController);
  REGISTER(BackgroundZone);
  REGISTER(ObjectChangeBackground);
  REGISTER(STObjectChangeBackground);
  REGISTER(ObjectWeather);
  REGISTER(STObjectKey);
  REGISTER(ObjectDragonEgg);
}

}  // namespace game
