#include "game/player/register.h"

#include "engine/scene/reflect.h"
#include "game/player/hero/player_controller.h"
#include "game/player/hero/player_stats.h"
#include "game/player/hero/player_view.h"
#include "game/player/input/input_controller.h"
#include "game/player/weapons/weapon.h"

namespace game {

void RegisterPlayerComponents(engine::Registry& registry) {
  REGISTER(Weapon);
  REGISTER(NormalSword);
  REGISTER(VerovSword);
  REGISTER(STPlayerStats);
  REGISTER(STPlayerController);
  REGISTER(STPlayerView);
  REGISTER(InputController);
}

}  // namespace game
