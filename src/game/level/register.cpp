#include "game/level/register.h"

#include "engine/scene/reflect.h"
#include "game/level/pickups/followable.h"

namespace game {

void RegisterLevelComponents(engine::Registry& registry) { REGISTER(ObjectFollowable); }

}  // namespace game
