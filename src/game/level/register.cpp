#include "game/level/register.h"

#include "engine/scene/reflect.h"
#include "game/level/camera/change_camera_offset.h"
#include "game/level/checkpoints/save_point.h"
#include "game/level/finish/home.h"
#include "game/level/pickups/chest.h"
#include "game/level/pickups/coin.h"
#include "game/level/pickups/coin_burst.h"
#include "game/level/pickups/followable.h"
#include "game/level/pickups/hearts.h"
#include "game/level/pickups/star.h"

namespace game {

void RegisterLevelComponents(engine::Registry& registry) {
  REGISTER(ObjectFollowable);
  REGISTER(ObjectCoin);
  REGISTER(ObjectSingleCoinPhysics);
  REGISTER(CoinPhysicsBurst);
  REGISTER(STObjectCoinPhysics);
  REGISTER(STObjectCoinPhysicsSpawner);
  REGISTER(ObjectChest);
  REGISTER(ObjectSingleHeartPhysics);
  REGISTER(ObjectHeal);
  REGISTER(STObjectHealPotion);
  REGISTER(STObjectStar);
  REGISTER(ObjectSavePoint);
  REGISTER(ObjectHome);
  REGISTER(ObjectHomeChild);
  REGISTER(ObjectLevel);
  REGISTER(ObjectChangeCameraOffset);
}

}  // namespace game
