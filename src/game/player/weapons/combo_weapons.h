#pragma once
// The melee combo weapons: every combo step swings with its own sound and its own attack area. The scythe's
// last step also holds the hero's height for a moment, on the ground and in the air, whether or not the
// airborne hover was used already.

#include "engine/scene/reflect.h"
#include "game/player/weapons/weapon_support.h"

namespace game {

class WeaponChaos : public ComboStepWeapon {
 public:
  void StartHit() override;
};

class VerovScythe : public ComboStepWeapon {
 public:
  float m_ignoreFallTime = 0.3f;  ///< Seconds the last step holds the hero's height.
  FIELDS(m_ignoreFallTime)

  void StartHit() override;
};

}  // namespace game
