#include "game/player/weapons/combo_weapons.h"

namespace game {

void WeaponChaos::StartHit() {
  canHit = true;
  StrikeComboStep(false);
}

void VerovScythe::StartHit() {
  canHit = true;
  if (!StrikeComboStep(true) || !IsLastComboStep()) return;
  // A forward combo keeps the push of its last step; otherwise the hero stops where the blow lands.
  StartRoutine(IHoldHeight(*this, m_ignoreFallTime, !isComboFoward));
}

}  // namespace game
