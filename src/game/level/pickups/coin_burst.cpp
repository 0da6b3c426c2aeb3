/*
 * Makes, settles and collects the pieces of a coin burst. Burst turns the spawn box on and starts
 * ICreate, which places the pieces, waits for the subclass's ISettle and turns the box off. With
 * auto-collect it then sets m_activeCollect, from which point OnUpdate moves the pieces in m_coins
 * towards the hero. A touch ends in OnCoinTriggerEnter, which takes the piece out of that list.
 */
#include "game/level/pickups/coin_burst.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/player/hero/player_controller.h"
#include "game/scenes/coin_effect.h"

namespace game {

namespace {

constexpr int kDisplayedPerCoin = 5;
/// Frames or physics steps that the spawn box pushes new pieces out.
constexpr int kSettleSteps = 3;

}  // namespace

// Whole pieces only: 250 displayed coins at 100 each give 2 pieces, and the remainder is dropped.
// A piece value of 0 gives no pieces instead of a division by zero.
void CoinPhysicsBurst::UpdateCoin(int coin) { m_numberCoin = m_valueCoins == 0 ? 0 : coin / m_valueCoins; }

void CoinPhysicsBurst::Burst() {
  if (m_collider) m_collider->SetEnabled(true);
  StartRoutine(ICreate());
  if (auto* hero = world().FindComponent<STPlayerController>()) m_player = &hero->transform();
}

engine::Routine CoinPhysicsBurst::ICreate() {
  m_coins.clear();
  const glm::vec2 area = m_collider ? m_collider->size() : glm::vec2(0);
  const glm::vec3 at = transform().position();
  for (int i = 0; i < m_numberCoin && m_coinObject; ++i) {
    engine::Object& piece = engine::Instantiate(*m_coinObject, transform().parent());
    const float a = engine::Random::Range(-area.x / 2, area.x / 2);
    // Pieces use the full width but only the upper half of the box: a size of 4 by 2 spreads them
    // from -2 to 2 across and from 0 to 1 above this object's position.
    const float b = engine::Random::Range(0.0f, area.y / 2);
    piece.transform().SetPosition(glm::vec3(at.x + a, at.y + b, 0));
    piece.SetActive(true);
    m_coins.emplace_back(&piece);
  }
  co_await ISettle();
  if (m_collider) m_collider->SetEnabled(false);
  if (!m_autoCollect) co_return;
  co_await engine::Seconds(kAutoCollectDelay);
  m_activeCollect = true;
  for (const auto& piece : m_coins) {
    if (!piece) continue;
    // Without its body a piece is no longer moved by the physics, so OnUpdate alone decides where
    // it is. Pieces already collected are skipped above.
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) world().Destroy(*body);
  }
}

void CoinPhysicsBurst::OnUpdate() {
  if (!m_autoCollect || !m_player || !m_activeCollect) return;
  const glm::vec3 target = m_player->position();
  for (const auto& piece : m_coins) {
    if (!piece) continue;
    engine::Transform& t = piece->transform();
    t.SetPosition(t.position() + (target - t.position()) * kHomingShare);
  }
}

void CoinPhysicsBurst::OnCoinTriggerEnter(CollisionData data) {
  if (!data.collider || !data.collider->object().CompareTag(GameTag::PLAYER)) return;
  engine::Ref<engine::Object> piece = data.sender;
  if (!piece || piece->destroyRequested()) return;  // the other of the hero's colliders, in the same step
  SoundManager::PlaySound(m_audioCollect);
  engine::Transform* effect = piece->transform().Find("effect-collect-coin");
  if (!effect) return;
  engine::Transform* parent = transform().parent();
  effect->object().SetActive(true);
  // The sparkle leaves the piece before the piece is destroyed, and gets its own timed removal.
  effect->SetParent(parent, true);
  engine::Destroy(effect->object(), kEffectSeconds);
  if (engine::Transform* text = piece->transform().Find("text-coins-game")) {
    if (auto* single = text->object().GetComponent<CoinSingleEffect>()) {
      // Converts displayed coins to picked ones: a piece worth 100 passes 20.
      single->Init(m_valueCoins / kDisplayedPerCoin, piece->transform().position(), parent);
    }
  }
  engine::Destroy(*piece);
  std::erase(m_coins, piece);
}

engine::Routine STObjectCoinPhysics::ISettle() {
  for (int i = 0; i < kSettleSteps; ++i) co_await engine::NextFrame();
}

void STObjectCoinPhysicsSpawner::OnCreate() {
  if (m_collider) m_collider->SetEnabled(false);
  Listen(GameController::triggerEvent, &STObjectCoinPhysicsSpawner::OnTrigger);
}

engine::Routine STObjectCoinPhysicsSpawner::ISettle() {
  // Counts physics steps, where the other kind counts rendered frames.
  for (int i = 0; i < kSettleSteps; ++i) co_await engine::NextFixedStep();
}

void STObjectCoinPhysicsSpawner::OnTrigger(std::string key, bool toActive, engine::Ref<engine::Object>) {
  if (key != m_key || !toActive || m_dropped) return;
  ++m_dropCounter;
  // With m_maxDrop at 2, the second matching trigger sets the flag and still bursts; the third is
  // ignored above.
  if (m_dropCounter >= m_maxDrop) m_dropped = true;
  Burst();
}

}  // namespace game
