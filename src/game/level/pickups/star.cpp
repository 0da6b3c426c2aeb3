/*
 * Turns the hero's touch into one point: the trigger handler notes where the star is and which way
 * the hero faces, lets DoTrigger float the text and destroy the star, then reports the point.
 */
#include "game/level/pickups/star.h"

#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/player/hero/player_controller.h"

namespace game {

void STObjectStar::OnTriggerEnter(engine::Collider& other) {
  if (m_stop || !other.object().CompareTag(GameTag::PLAYER)) return;
  auto* hero = other.object().GetComponent<STPlayerController>();
  if (!hero) return;
  SoundManager::PlaySound(m_audio);
  m_stop = true;
  const glm::vec3 position = transform().position();
  // A positive horizontal scale gives 1, anything else -1.
  const int direction = hero->transform().localScale().x > 0 ? 1 : -1;
  DoTrigger();
  GameController::UpdatePoint(1, position, direction);
}

void STObjectStar::DoTrigger() {
  const glm::vec3 position = transform().position();
  if (m_text) {
    m_text->SetText(kScoreText);
    m_text->object().SetActive(true);
    // Under the star's parent, so that the number stays in the level's drawing order when the star goes.
    m_text->transform().SetParent(transform().parent(), true);
    m_text->transform().SetLocalRotation(0);
    // The goal is a world height: a star at y 4 sends its text to 4.5.
    m_text->RiseAndFade(position.y + kTextRise, kTextRiseTime, kTextFadeTime);
  }
  engine::Destroy(object());
}

}  // namespace game
