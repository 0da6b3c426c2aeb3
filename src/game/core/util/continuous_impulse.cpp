/*
 * Active sets the flag and starts a routine that clears it when the time is up, while OnUpdate
 * raises the impulses and paces them by LastEventTime.
 */
#include "game/core/util/continuous_impulse.h"

#include "engine/scene/time.h"

namespace game {

void ContinuousImpulse::Active(bool on, float duration) {
  m_active = on;
  m_impulseDefinition.duration = duration;
  // Ends the timer of an earlier call, which would otherwise switch this shake off too soon.
  StopAllRoutines();
  if (on) StartRoutine(IStop(duration));
}

engine::Routine ContinuousImpulse::IStop(float duration) {
  co_await engine::Seconds(duration);
  m_active = false;
}

void ContinuousImpulse::OnUpdate() {
  if (!m_active) return;
  const float now = static_cast<float>(engine::Time::time());
  const float envelope = m_impulseDefinition.attack + m_impulseDefinition.sustain();
  if (now - LastEventTime <= envelope) return;
  engine::ImpulseManager::Current().Generate(m_impulseDefinition, kVelocity);
  LastEventTime = now;
}

}  // namespace game
