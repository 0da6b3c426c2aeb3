/*
 * Extends the plain walker by hooking into its death and by replacing its velocity outright, not
 * adding to it, on a bounce.
 */
#include "game/monsters/undead_wanderer.h"

#include "engine/physics/rigidbody.h"

namespace game {

void STMonsterUndeadWanderer::Dead() {
  STMonsterPlainWalker::Dead();
  if (m_bodyDamageDealer) m_bodyDamageDealer->object().SetActive(false);
}

void STMonsterUndeadWanderer::OnBounce(glm::vec2 velocity) {
  if (myRigidbody) myRigidbody->SetVelocity(velocity);
}

}  // namespace game
