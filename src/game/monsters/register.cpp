/*
 * Enters the monster classes and their shared parts in the registry it is given, one REGISTER line
 * for each class. A new monster needs both its include and its line here.
 */
#include "game/monsters/register.h"

#include "engine/scene/reflect.h"
#include "game/monsters/bone_fly.h"
#include "game/monsters/bone_pig.h"
#include "game/monsters/dark_bat.h"
#include "game/monsters/flame_dragon.h"
#include "game/monsters/frame/boulder_trail.h"
#include "game/monsters/frame/older_parts.h"
#include "game/monsters/frame/relays.h"
#include "game/monsters/frame/turret.h"
#include "game/monsters/frame/weak_point.h"
#include "game/monsters/ground_boom.h"
#include "game/monsters/kagoru.h"
#include "game/monsters/plinky.h"
#include "game/monsters/rolling_rock.h"
#include "game/monsters/scorpion.h"
#include "game/monsters/scout.h"
#include "game/monsters/soul_scarecrow.h"
#include "game/monsters/sporespike.h"
#include "game/monsters/stonewarden_mole.h"
#include "game/monsters/thornspike.h"
#include "game/monsters/undead_wanderer.h"

namespace game {

void RegisterMonsterComponents(engine::Registry& registry) {
  REGISTER(STMonsterActiveRange);
  REGISTER(STMonsterBody);
  REGISTER(STMonsterBoulderTrail);
  REGISTER(MonsterDamgeable);
  REGISTER(MonsterHead);
  REGISTER(MonsterJump);
  REGISTER(MonsterTop);
  REGISTER(MonsterVision);
  REGISTER(STMonsterBoneFly);
  REGISTER(STMonsterBonePig);
  REGISTER(STMonsterGroundBoom);
  REGISTER(STMonsterDarkBat);
  REGISTER(STMonsterFlameDragon);
  // CheckWall and the animation handlers are pure virtual in this class, so only its child and
  // parent forms can exist as objects.
  REGISTER(STMonsterKagoruBase);
  REGISTER(STMonsterKagoruChild);
  REGISTER(STMonsterKagoruParent);
  // No include above names plain_walker.h, so this class arrives through another header; dropping
  // an include can break this line.
  REGISTER(STMonsterPlainWalker);
  REGISTER(STMonsterPlinky);
  // Declared in rolling_rock.h, whose name differs from the class.
  REGISTER(STMonsterRockBaldur);
  REGISTER(STMonsterScorpion);
  REGISTER(STMonsterScout);
  REGISTER(STMonsterSoulScarecrow);
  REGISTER(STMonsterSporespike);
  REGISTER(STMonsterStonewardenMole);
  REGISTER(STMonsterThornspike);
  REGISTER(STMonsterTurret);
  REGISTER(STMonsterUndeadWanderer);
  REGISTER(MonsterWeakPoint);
}

}  // namespace game
