/*
 * Names the platform component classes to the engine in a single function. A new platform
 * component needs its header included above and a line in the list.
 */
#include "game/level/platforms/register.h"

#include "engine/scene/reflect.h"
#include "game/level/platforms/catchers.h"
#include "game/level/platforms/collapsing.h"
#include "game/level/platforms/elevators.h"
#include "game/level/platforms/islands.h"
#include "game/level/platforms/one_way.h"
#include "game/level/platforms/tween_platform.h"
#include "game/level/platforms/waypoint_platform.h"

namespace game {

// Base classes such as WaypointMover and ObjectIsland have their own entries beside the classes
// that build on them. RiderScan and CatchObject are plain types rather than components, so they do
// not appear here.
void RegisterPlatformComponents(engine::Registry& registry) {
  REGISTER(PlatformOneWayCollider);
  REGISTER(ShapeOneWayCollider);
  REGISTER(ShapeCircle);
  REGISTER(DrawGizmosColliderPolygon2D);
  REGISTER(WaypointMover);
  REGISTER(MovingPlatform);
  REGISTER(MovingPlatformByKey);
  REGISTER(STMovingPlatform);
  REGISTER(ElevatorDriver);
  REGISTER(ObjectElevatorPath);
  REGISTER(ObjectMoveableGround);
  REGISTER(STObjectElevatorPath);
  REGISTER(ObjectElevatorArrow);
  REGISTER(LineCatcher);
  REGISTER(PlatformCatcher);
  REGISTER(SpriteShapeCatcher);
  REGISTER(STPlatformCatcher);
  REGISTER(ObjectInfinityIsland);
  REGISTER(ObjectIslandInfinityChild);
  REGISTER(ObjectIsland);
  REGISTER(STObjectIsland);
  REGISTER(RiddenPlatform);
  REGISTER(ObjectPlatformCollapsible);
  REGISTER(STObjectCloud);
  REGISTER(ObjectPlatformJumpDeactive);
}

}  // namespace game
