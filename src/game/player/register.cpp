/*
 * Makes the component classes of the hero, the weapons and the input known to the engine's
 * registry, one REGISTER for each class.
 */
#include "game/player/register.h"

#include "engine/scene/reflect.h"
#include "game/player/hero/player_controller.h"
#include "game/player/hero/player_stats.h"
#include "game/player/hero/player_view.h"
#include "game/player/input/input_controller.h"
#include "game/player/weapons/axe_weapons.h"
#include "game/player/weapons/bow_weapons.h"
#include "game/player/weapons/combo_weapons.h"
#include "game/player/weapons/weapon.h"
#include "game/player/weapons/weapon_support.h"
#include "game/player/weapons/wind_weapons.h"

namespace game {

void RegisterPlayerComponents(engine::Registry& registry) {
  // Weapon leads because the weapon classes below build on it.
  REGISTER(Weapon);
  REGISTER(NormalSword);
  REGISTER(VerovSword);
  // The weapon families, their shared bases first.
  REGISTER(ComboStepWeapon);
  REGISTER(WeaponChaos);
  REGISTER(VerovScythe);
  REGISTER(WindBladeSword);
  REGISTER(DanteSword);
  REGISTER(VerovComboSword);
  REGISTER(WindySword);
  REGISTER(VerovWindySword);
  REGISTER(Wind);
  // TrailWeapon stands before BattleAxe and VerovHammer, which derive from it, and BattleAxe
  // before VerovBattleAxe. A new class fits this order when it is placed after its own base.
  REGISTER(TrailWeapon);
  REGISTER(BattleAxe);
  REGISTER(VerovBattleAxe);
  REGISTER(VerovHammer);
  REGISTER(BattleAxeTrail);
  REGISTER(BattleAxeTrailChild);
  REGISTER(Bow);
  REGISTER(VerovBow);
  REGISTER(Arrow);
  REGISTER(STPlayerStats);
  REGISTER(STPlayerController);
  REGISTER(STPlayerView);
  REGISTER(InputController);
}

}  // namespace game
