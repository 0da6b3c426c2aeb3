#pragma once
// What the weapon families share beside the base: the hero's facing and body, placing projectiles and trails
// in the level, the upgrade scaling of a family's own damage, a hover that holds the hero's height, and the
// melee swing of the running combo step.

#include <glm/glm.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "game/player/weapons/weapon.h"

namespace game {

/// +1 while the hero faces right (its horizontal scale is 0 or more), -1 otherwise.
float HeroFacing(const Weapon& weapon);
/// The hero's rigid body, or null before the weapon is initialised.
engine::Rigidbody* HeroBody(const Weapon& weapon);
/// A switched-on copy of a projectile or trail template at a world position, unturned, under the hero's
/// parent (the level), so that it does not move with the hero.
engine::Object& SpawnInLevel(const Weapon& weapon, const engine::Object& original, glm::vec3 position);
/// A damage raised by the "Damage" upgrade, rounded up, as the base damages are.
int UpgradedDamage(int damage);

/// Holds the hero's height for `duration` seconds of game time: a fall is stopped and a body below the start
/// height is put back to it at every physics step. `stopAtStart` also zeroes the velocity at the start. At
/// the end the hero may move again (`stopMoveAtBegin` = false). Start it with the weapon's StartRoutine.
engine::Routine IHoldHeight(Weapon& weapon, float duration, bool stopAtStart);

/// A weapon whose swings follow its combo steps: each step has its own clip and its own attack area.
class ComboStepWeapon : public Weapon {
 protected:
  /// When a combo step runs: its clip of `m_clipFight`, then the hit routine over its area. False when none
  /// runs.
  bool StrikeComboStep(bool sendContactPoint);
  bool IsLastComboStep() const {
    return comboIndex >= 0 && comboIndex + 1 == static_cast<int>(weaponCombos.size());
  }
};

}  // namespace game
