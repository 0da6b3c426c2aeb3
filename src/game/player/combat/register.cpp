/*
 * Registers the combat component classes with the given registry in a single call; the damageable
 * base is listed ahead of the monster class that derives from it.
 */
#include "game/player/combat/register.h"

#include "engine/scene/reflect.h"
#include "game/player/combat/boss.h"
#include "game/player/combat/cracking_box.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/hurt_flash_effect.h"
#include "game/player/combat/interactive.h"
#include "game/player/combat/monster.h"

namespace game {

void RegisterCombatComponents(engine::Registry& registry) {
  REGISTER(STObjectInteractive);
  REGISTER(STObjectMonster);
  REGISTER(STObjectBoss);
  REGISTER(HurtFlashEffect);
  REGISTER(STObjectDealDamage);
  REGISTER(STObjectDealDamageOverTime);
  REGISTER(STObjectBoxHitter);
  REGISTER(STCrackingBox);
}

}  // namespace game
