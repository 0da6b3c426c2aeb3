/*
 * Enters the pickup, checkpoint, finish, camera and presentation components of a level into the
 * engine registry, with one REGISTER line per class.
 */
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
#include "game/level/presentation/effects.h"
#include "game/level/presentation/hint.h"
#include "game/level/presentation/lamp.h"
#include "game/level/presentation/magic_trail.h"
#include "game/level/presentation/notes.h"

namespace game {

// Projectiles and triggers are not entered from here: RegisterProjectileComponents and
// RegisterTriggerComponents must be called separately by whoever needs those classes.
void RegisterLevelComponents(engine::Registry& registry) {
  REGISTER(ObjectFollowable);
  REGISTER(ObjectHint);
  REGISTER(ObjectLampDummy);
  REGISTER(ObjectNote);
  REGISTER(ObjectArrow);
  REGISTER(ObjectArrowTarget);
  REGISTER(ObjectMagicTrail);
  REGISTER(VisibleBubbleUp);
  REGISTER(EffectJump);
  REGISTER(EffectDead);
  REGISTER(ObjectCoin);
  // The coin classes with and without the ST prefix are different types, so none of these lines is
  // a duplicate; removing one would leave its class out of the registry.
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
