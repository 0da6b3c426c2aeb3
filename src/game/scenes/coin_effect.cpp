/*
 * Splits an amount of picked coins into packets and shows one rising text for each at a fixed
 * interval. CoinEffect runs the burst and clones its template; each clone credits its own packet
 * to the level, and the packets add up to the whole amount.
 */
#include "game/scenes/coin_effect.h"

#include <string>

#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"

namespace game {

namespace {

/// Displayed coins of one picked coin, and of a full packet.
constexpr int kDisplayedPerCoin = 5;
constexpr int kFullPacket = 100;

}  // namespace

void CoinSingleEffect::Init(int coins, glm::vec3 position, engine::Transform* parent) {
  object().SetActive(true);
  SetText("+" + std::to_string(coins * kDisplayedPerCoin));
  transform().SetParent(parent, false);
  // Set after the parent, so the text stands at this world position whatever the parent's
  // transform is.
  transform().SetPosition(position);
  transform().SetLocalScale(glm::vec3(1));
  transform().SetLocalRotation(0);
  RiseAndFade(position.y + kRise, kRiseTime, kFadeTime);
  GameController::UpdateCoin(coins);
}

std::vector<int> CoinEffect::Packets(int coins) {
  std::vector<int> packets;
  if (coins <= 0) return packets;
  const int displayed = coins * kDisplayedPerCoin;
  packets.assign(displayed / kFullPacket, kFullPacket / kDisplayedPerCoin);
  // 45 picked coins are 225 displayed: two packets of 20 picked coins, then the rest of 25
  // displayed, which is 5 picked.
  if (const int rest = displayed % kFullPacket; rest > 0) packets.push_back(rest / kDisplayedPerCoin);
  return packets;
}

void CoinEffect::Init(int coins, engine::Transform* parent) {
  if (coins <= 0) {
    engine::Destroy(object());
    return;
  }
  object().SetActive(true);
  transform().SetParent(parent, true);
  StartRoutine(IBurst(Packets(coins), parent));
  GameController::UpdatePointMonster(coins);
}

engine::Routine CoinEffect::IBurst(std::vector<int> packets, engine::Ref<engine::Transform> parent) {
  for (int coins : packets) {
    SoundManager::PlaySound(m_audioCollect);
    engine::Object& copy = engine::Instantiate(m_coinEffect->object(), parent.get());
    copy.GetComponent<CoinSingleEffect>()->Init(coins, transform().position(), parent.get());
    // Also waited after the last packet, so 3 packets at 0.2 s keep this object for 0.6 s.
    co_await engine::Seconds(timeDelay);
  }
  engine::Destroy(object());
}

}  // namespace game
