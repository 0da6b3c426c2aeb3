/*
 * Runs two timed endings as routines on the owner: one switches a hit box off, the other clears a
 * cooldown flag.
 */
#include "game/monsters/frame/sting.h"

#include "game/core/audio/sound_manager.h"

namespace game {

void StingFrame::Lunge(engine::Component& owner, engine::Rigidbody* body,
                       const engine::Ref<engine::Object>& hitBox, float momentum, int direction,
                       float seconds, engine::Asset<engine::AudioClip> clip) {
  if (clip) SoundManager::PlaySound(clip);
  if (hitBox) hitBox->SetActive(true);
  if (body) body->AddForce({momentum * static_cast<float>(direction), 0}, engine::ForceMode::Impulse);
  owner.StartRoutine(ISheathe(hitBox, seconds));
}

engine::Routine StingFrame::ISheathe(engine::Ref<engine::Object> hitBox, float seconds) {
  // The routine holds its own reference and tests it after the wait, as the hit box may be gone by
  // then.
  co_await engine::Seconds(seconds);
  if (hitBox) hitBox->SetActive(false);
}

void Cooldown::EndAfter(engine::Component& owner, float seconds) {
  // Without this stop, a 2 s call followed 1 s later by another would clear the flag at 2 s, not
  // at 3 s.
  owner.StopRoutine(m_end);
  m_end = owner.StartRoutine(IEnd(seconds));
}

engine::Routine Cooldown::IEnd(float seconds) {
  co_await engine::Seconds(seconds);
  m_active = false;
}

}  // namespace game
