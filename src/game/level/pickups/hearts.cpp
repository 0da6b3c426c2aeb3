/*
 * Handles three pickups that credit the hero through different controller calls and then destroy
 * themselves. The heart and the potion guard against a second contact with m_stop, the orb by
 * checking whether its destruction is already requested.
 */
#include "game/level/pickups/hearts.h"

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"

namespace game {

namespace {

bool IsHero(const engine::Ref<engine::Collider>& other) {
  return other && other->object().CompareTag(GameTag::PLAYER);
}

}  // namespace

void ObjectSingleHeartPhysics::OnTrigger(engine::Ref<engine::Collider> other) {
  if (!IsHero(other) || m_stop) return;
  m_stop = true;
  SoundManager::PlaySound(m_audioCollect);
  GameController::UpdateHeart(1, transform().position());
  engine::Destroy(object());
}

void ObjectHeal::Init(int value, glm::vec3 startPos, engine::Ref<engine::Transform> target) {
  m_healValue = value;
  m_starPos = startPos;
  // The rise is relative to the current height, from y 3 to y 5 for example; startPos is only
  // stored.
  Tweens().MoveY(transform(), transform().position().y + kRise, kRiseTime).OnComplete([this, target] {
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    // Set only now, so that OnUpdate does not pull against the rise tween.
    m_target = target;
  });
}

void ObjectHeal::OnUpdate() {
  if (!m_target) return;
  const glm::vec3 p = transform().position();
  // A gap of 5 units becomes 4.5, then 4.05; the touch ends the flight.
  transform().SetPosition(p + (m_target->position() - p) * kFlyShare);
}

void ObjectHeal::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag(GameTag::PLAYER) || object().destroyRequested()) return;
  GameController::UpdateHealth(m_healValue);
  engine::Destroy(object());
}

void STObjectHealPotion::OnTrigger(engine::Ref<engine::Collider> other) {
  if (!IsHero(other) || m_stop) return;
  m_stop = true;
  SoundManager::PlaySound(m_audioCollect);
  STGameController::UpdatePlayerHp(m_healthPoints);
  engine::Destroy(object());
}

}  // namespace game
