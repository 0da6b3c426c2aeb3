/*
 * Runs the chest from the weapon's hit to its removal: the trigger marks it opened, plays the
 * sound and animation and starts ICoins, which makes one text copy per packet.
 */
#include "game/level/pickups/chest.h"

#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/state/constants.h"

namespace game {

void ObjectChest::OnTriggerEnter(engine::Collider& other) {
  if (m_opened || !other.object().CompareTag(GameTag::WEAPON)) return;
  // The chest stays in the scene while it pays, so without this flag a second hit would start a
  // second payout.
  m_opened = true;
  SoundManager::PlaySound3D(m_audioOpen, kOpenHearing, false, glm::vec2(transform().position()));
  if (m_spine) {
    m_spine->object().SendMessage("Flash");  // when the skeleton has a hit flash
    m_spine->SetAnimation(0, ANIM_OPEN, false);
  }
  StartRoutine(ICoins());
}

engine::Routine ObjectChest::ICoins() {
  for (int n : CoinEffect::Packets(coins)) {
    SoundManager::PlaySound(m_audioCollect);
    if (m_coinEffect) {
      engine::Transform* parent = transform().parent();
      engine::Object& copy = engine::Instantiate(m_coinEffect->object(), parent);
      copy.SetActive(true);
      copy.GetComponent<CoinSingleEffect>()->Init(n, m_coinEffect->transform().position(), parent);
    }
    co_await engine::Seconds(timeDelay);
  }
  // A wait follows the last packet too: five packets at 0.2 seconds take about one second.
  engine::Destroy(object());
}

}  // namespace game
