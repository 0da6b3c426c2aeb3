/*
 * Registers the mace base, both families' maces and their heads with the engine's component
 * registry.
 */
#include "game/level/maces/register.h"

#include "engine/scene/reflect.h"
#include "game/level/maces/mace.h"

namespace game {

void RegisterMaceComponents(engine::Registry& registry) {
  REGISTER(MaceBase);
  REGISTER(ObjectMace);
  REGISTER(STObjectMace);
  REGISTER(ObjectMaceChild);
  REGISTER(STObjectMaceChild);
}

}  // namespace game
