#include "game/player/register.h"

#include "engine/scene/reflect.h"
#include "game/player/weapons/weapon.h"

namespace game {

void RegisterPlayerComponents(engine::Registry& registry) { REGISTER(Weapon); }

}  // namespace game
