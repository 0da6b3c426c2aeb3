/*
 * Fills the engine's single component registry at start-up: the game's layers are defined first,
 * then the engine's own components are registered, then the game's groups and those of the outside
 * services. A static flag makes a second call do nothing, so both the game and a script runner can
 * go through the same start. Game::Start calls it before it makes the world and the first scene.
 */
#include "app/components.h"

#include "engine/engine_components.h"
#include "engine/scene/reflect.h"
#include "game/core/register.h"
#include "game/core/state/layers.h"
#include "game/level/hazards/register.h"
#include "game/level/maces/register.h"
#include "game/level/mechanisms/register.h"
#include "game/level/offers/register.h"
#include "game/level/platforms/register.h"
#include "game/level/projectiles/register.h"
#include "game/level/register.h"
#include "game/level/triggers/register.h"
#include "game/monsters/register.h"
#include "game/player/camera/register.h"
#include "game/player/combat/register.h"
#include "game/player/register.h"
#include "game/scenes/register.h"
#include "game/services/register.h"
#include "game/ui/register.h"
#include "game/ui/rewards/register.h"
#include "game/ui/shop/register.h"
#include "outside/services.h"

namespace app {

void RegisterComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  // The flag is already set here, so a call made from inside one of these functions returns at
  // once instead of registering twice. The flag has no lock: call from one thread.
  game::DefineGameLayers();
  engine::Registry& registry = engine::Registry::Get();
  engine::RegisterEngineComponents(registry);
  game::RegisterCoreComponents(registry);
  game::RegisterPlayerComponents(registry);
  game::RegisterCombatComponents(registry);
  game::RegisterMonsterComponents(registry);
  game::RegisterCameraComponents(registry);
  game::RegisterServiceComponents(registry);
  outside::RegisterOutsideComponents(registry);
  game::RegisterLevelComponents(registry);
  game::RegisterTriggerComponents(registry);
  game::RegisterPlatformComponents(registry);
  game::RegisterMechanismComponents(registry);
  game::RegisterProjectileComponents(registry);
  game::RegisterMaceComponents(registry);
  game::RegisterHazardComponents(registry);
  game::RegisterOfferComponents(registry);
  game::RegisterSceneComponents(registry);
  game::RegisterUiComponents(registry);
  game::RegisterRewardComponents(registry);
  game::RegisterShopComponents(registry);
}

}  // namespace app
