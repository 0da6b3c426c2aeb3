/*
 * Plays one skeleton animation per event: OnShow raises the touch blocker and the skeleton,
 * applies the requested skin mix and starts the animation, whose completion calls Hide. m_showing
 * spans the two, so an event that arrives in between is dropped, not queued.
 */
#include "game/ui/collect_skill_effect.h"

#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/util/game_extension.h"

namespace game {

void PopupCollectSkillEffect::OnCreate() {
  Listen(GameController::showCollectWeaponEffectEvent, &PopupCollectSkillEffect::OnShow);
}

void PopupCollectSkillEffect::OnShow(std::string skin, std::string weapon) {
  if (m_showing || !m_skeleton) return;
  m_showing = true;
  if (m_blockInput) m_blockInput->SetActive(true);
  m_skeleton->object().SetActive(true);
  m_skeleton->state().SetEmptyAnimation(0, 0);
  GameExtension::SetMixSkin(*m_skeleton, skin, weapon);
  if (m_audio) SoundManager::PlaySound(m_audio);
  engine::TrackEntry* entry = m_skeleton->SetAnimation(0, "blue", false);
  // Without an entry there is no completion to wait for, so hiding at once keeps the blocker from
  // holding touches for good.
  if (!entry) {
    Hide();
    return;
  }
  Listen(entry->complete, [this](engine::TrackEntry&) { Hide(); });
}

void PopupCollectSkillEffect::Hide() {
  m_showing = false;
  if (m_blockInput) m_blockInput->SetActive(false);
  if (m_skeleton) m_skeleton->object().SetActive(false);
}

}  // namespace game
