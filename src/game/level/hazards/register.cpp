/*
 * Registers the hazard component classes, of both the older and the newer families, with the
 * registry it is given, in a single function that has one REGISTER line per class.
 */
#include "game/level/hazards/register.h"

#include "engine/scene/reflect.h"
#include "game/level/hazards/lasers.h"
#include "game/level/hazards/liquids.h"
#include "game/level/hazards/obstacles.h"
#include "game/level/hazards/saws.h"
#include "game/level/hazards/spikes.h"

namespace game {

void RegisterHazardComponents(engine::Registry& registry) {
  REGISTER(ObjectLava);
  REGISTER(STObjectLava);
  REGISTER(ObjectWater);
  // This class has pure virtual methods, so no object of exactly this type can exist; it declares
  // the fields and the Active method that both lasers below inherit.
  REGISTER(ObjectLaserBase);
  REGISTER(ObjectLaser);
  REGISTER(STObjectLaser);
  REGISTER(ObjectFlaxBase);
  REGISTER(ObjectFlax);
  REGISTER(STObjectFlax);
  REGISTER(ObjectFlaxChild);
  REGISTER(STObjectFlaxChild);
  REGISTER(ObjectFlaxFallBase);
  REGISTER(ObjectFlaxFall);
  REGISTER(STObjectFlaxFall);
  REGISTER(ObjectFlaxFallTip);
  REGISTER(ObjectFlaxFallChild);
  REGISTER(STObjectFlaxFallChild);
  REGISTER(ObjectThorn);
  REGISTER(ObjectThornChild);
  REGISTER(ObjectSawBase);
  REGISTER(ObjectSaw);
  REGISTER(STObjectSaw);
  REGISTER(ObjectSawChild);
  REGISTER(STObjectSawChild);
  REGISTER(ObjectFireStick);
  REGISTER(ObjectRock);
  REGISTER(ObjecPillar);
  REGISTER(ObjectMonsterFireBallBase);
  // Adds nothing to its base, so its fields and jump are those of ObjectMonsterFireBallBase.
  REGISTER(ObjectMonsterFireBall);
  REGISTER(STObjectMonsterFireball);
}

}  // namespace game
