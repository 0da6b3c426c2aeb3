/*
 * Enters the projectile component classes into the engine registry from a single function, with
 * one REGISTER line per class and no state or branching.
 */
#include "game/level/projectiles/register.h"

#include "engine/scene/reflect.h"
#include "game/level/projectiles/bomb.h"
#include "game/level/projectiles/boulder.h"
#include "game/level/projectiles/bullet_attackable.h"
#include "game/level/projectiles/damage_trail.h"
#include "game/level/projectiles/enemy_bullet.h"
#include "game/level/projectiles/magic_line.h"
#include "game/level/projectiles/older_bullets.h"
#include "game/level/projectiles/thunder.h"

namespace game {

// A class added to this group needs both its header included above and a line of its own here.
// STObjectDealDamageTrail and STObjectDealDamageTrailChild are separate entries.
void RegisterProjectileComponents(engine::Registry& registry) {
  REGISTER(STEnemyBullet);
  REGISTER(STObjectAutoDestroyBullet);
  REGISTER(STEnemyBulletAttackable);
  REGISTER(STObjectBulletWave);
  REGISTER(STEnemyPhysicBoulder);
  REGISTER(STObjectBomb);
  REGISTER(STObjectDealDamageTrail);
  REGISTER(STObjectDealDamageTrailChild);
  REGISTER(STObjectMagicLine);
  REGISTER(STObjectThunder);
  REGISTER(ObjectMonsterFireBullet);
  REGISTER(ObjectBulletMushroom);
  REGISTER(ObjectBulletCircular);
  REGISTER(ObjectCanonBallRotate);
  REGISTER(ObjectMonsterFly4);
}

}  // namespace game
