/*
 * Collects both kinds of coin through CoinLook::Collect. A placed coin may first be drawn towards
 * a magnet in OnUpdate; a loose one only waits for its contact call. Both set m_stop before
 * collecting, so a second contact before the coin is gone credits nothing.
 */
#include "game/level/pickups/coin.h"

#include <string>

#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"

namespace game {

void CoinLook::Collect(engine::Component& coin, const engine::Ref<engine::Object>& effect,
                       const engine::Ref<FloatingText>& text, engine::Asset<engine::AudioClip> clip) {
  SoundManager::PlaySound(clip);
  engine::Transform& self = coin.transform();
  engine::Transform* parent = self.parent();
  const glm::vec3 position = self.position();
  if (effect && effect->transform().parent()) {
    engine::Transform& holder = *effect->transform().parent();
    // The holder must leave the coin first, or it would be destroyed along with it. Its world
    // position is then set explicitly, because the move does not keep it.
    holder.SetParent(parent, false);
    holder.SetPosition(position);
    holder.object().SetActive(true);
    effect->SetActive(true);
  }
  if (text) {
    text->SetText("+5");
    text->object().SetActive(true);
    text->transform().SetParent(parent, true);
    text->transform().SetLocalRotation(0);
    text->RiseAndFade(position.y + kTextRise, kTextRiseTime, kTextFadeTime);
  }
  GameController::UpdateCoin(1);
}

// ---- ObjectCoin ----

void ObjectCoin::OnCreate() {
  Listen(GameController::readyPlayEvent, &ObjectCoin::OnReadyPlay);
  m_stop = true;
}

void ObjectCoin::OnTriggerEnter(engine::Collider& other) {
  if (m_stop) return;
  // The first magnet area met is kept as the target; later ones do not replace it.
  if (other.object().CompareTag(GameTag::MAGNET) && !m_target) m_target = &other.transform();
  if (other.object().CompareTag(GameTag::PLAYER)) DoTrigger();
}

void ObjectCoin::OnUpdate() {
  if (!m_target || m_stop) return;
  const glm::vec3 p = transform().position();
  // A gap of 10 units becomes 8, then 6.4, so contact with the hero ends the flight, not arrival.
  transform().SetPosition(p + (m_target->position() - p) * CoinLook::kHomingShare);
}

void ObjectCoin::DoTrigger() {
  if (m_stop) return;
  m_stop = true;
  CoinLook::Collect(*this, m_effect, m_text, m_audioCollect);
  GameController::ObjectDestroyed(&object());
  engine::Destroy(object());
}

// ---- ObjectSingleCoinPhysics ----

void ObjectSingleCoinPhysics::OnTrigger(engine::Ref<engine::Collider> other) {
  if (m_stop || !other || !other->object().CompareTag(GameTag::PLAYER)) return;
  m_stop = true;
  CoinLook::Collect(*this, m_effect, m_text, m_audioCollect);
  engine::Destroy(object());
}

}  // namespace game
