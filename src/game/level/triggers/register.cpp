/*
 * Enters the doors, switches, spawners, rides, trigger areas and the destructible into the engine
 * registry, with one REGISTER line per class.
 */
#include "game/level/triggers/register.h"

#include "engine/scene/reflect.h"
#include "game/level/triggers/destructible.h"
#include "game/level/triggers/doors.h"
#include "game/level/triggers/rides.h"
#include "game/level/triggers/spawner.h"
#include "game/level/triggers/switches.h"
#include "game/level/triggers/trigger_areas.h"

namespace game {

void RegisterTriggerComponents(engine::Registry& registry) {
  // ObjectBase can stand on an object as it is, since its virtual hooks have default bodies.
  REGISTER(ObjectBase);
  REGISTER(ObjectDoor);
  REGISTER(ObjectDoorKey);
  REGISTER(ObjectBreakableDoor);
  REGISTER(ObjectSwitch);
  REGISTER(STObjectSwitch);
  REGISTER(ObjectSwitchPress);
  REGISTER(ObjectPressGroup);
  REGISTER(ObjectSwitchChild);
  REGISTER(ObjectSpawner);
  REGISTER(ObjectCar);
  // The scale and its floor work as a pair: ObjectIslandScale reads the childCount that
  // ObjectIslandScaleFloor keeps, so both entries are needed.
  REGISTER(ObjectIslandScale);
  REGISTER(ObjectIslandScaleFloor);
  REGISTER(ObjectSpawnerDestroyer);
  REGISTER(STObjectTriggerMonster);
  REGISTER(ObjectTrigger);
  REGISTER(ObjectTriggerByChild);
  REGISTER(TriggerController);
  REGISTER(ObjectActivation);
  REGISTER(ObjectCutsceneIndependent);
  REGISTER(ObjectTeleportMask);
  REGISTER(ObjectTrackingIngame);
  REGISTER(ObjectDummy);
}

}  // namespace game
