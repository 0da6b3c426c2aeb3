/*
 * Keeps one handle as the record of the playing loop: Play fills it, Stop destroys its object and
 * clears it.
 */
#include "game/monsters/frame/loop_sound.h"

#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"

namespace game {

void LoopSound::Play(engine::Component& owner, engine::Asset<engine::AudioClip> clip, bool follow) {
  // A held loop wins even over a different clip; Restart changes it.
  if (m_sound || !clip) return;
  m_sound = SoundManager::PlaySound3D(clip, kDistance, true, glm::vec2(owner.transform().position()));
  // Under its monster, so that it goes with it.
  if (m_sound && follow) m_sound->transform().SetParent(&owner.transform(), true);
}

void LoopSound::Stop() {
  if (m_sound) m_sound->world().Destroy(*m_sound);
  m_sound = nullptr;
}

}  // namespace game
