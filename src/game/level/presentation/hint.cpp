/*
 * Shows the hint object from stay events once the start delay is over, and hides it on exit.
 */
#include "game/level/presentation/hint.h"

#include "engine/physics/collider.h"
#include "engine/scene/routine.h"

namespace game {

void ObjectHint::OnStart() {
  m_active = false;
  if (m_anim) m_anim->SetActive(false);
  StartRoutine(Waiting());
}

engine::Routine ObjectHint::Waiting() {
  co_await engine::Seconds(m_time);
  m_active = true;
}

void ObjectHint::OnTriggerStay(engine::Collider& other) {
  // Tested on stay rather than enter, so a hero already inside when the delay ends still gets the
  // hint.
  if (m_active && m_anim && !m_anim->activeSelf() && other.object().CompareTag("Player"))
    m_anim->SetActive(true);
}

void ObjectHint::OnTriggerExit(engine::Collider& other) {
  if (m_active && m_anim && other.object().CompareTag("Player")) m_anim->SetActive(false);
}

}  // namespace game
