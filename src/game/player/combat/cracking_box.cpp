/*
 * Plays a box's break in two stages: the broken effect at the moment of death, then after
 * m_brokenDelay the sound, the loss of the collider and the thrown pickups. Hits and death run
 * through the base, which calls back into Dead. Effect and pickups are placed under the box's
 * parent, so they remain when OnDeadFinish destroys the box.
 */
#include "game/player/combat/cracking_box.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"

namespace game {

void STCrackingBox::OnCreate() {
  STObjectInteractive::OnCreate();
  m_parent = transform().parent();
  m_collider = GetComponent<engine::BoxCollider>();
}

void STCrackingBox::OnStart() {
  // A box broken before its first frame keeps its death playing.
  if (spine && !isDead()) spine->SetAnimation(0, ANIM_IDLE, true);
}

void STCrackingBox::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  // Stored before the base runs, because a lethal hit reaches Dead and ShowBroken inside that
  // call, and ShowBroken reads the attacker's side from it.
  m_damageDealer = attackerInfor;
  STObjectInteractive::OnHit(attackerInfor);
}

void STCrackingBox::Dead() {
  STObjectInteractive::Dead();
  StartRoutine(IDrop());
  ShowBroken();
}

// Replaces the base's step without calling it, so effDead is not shown for a box.
void STCrackingBox::OnDeadFinish() { world().Destroy(object()); }

void STCrackingBox::ShowBroken() {
  if (!m_effectBroken) return;
  engine::Object& copy = world().Instantiate(*m_effectBroken, m_parent.get());
  // The copy hangs under another parent than its template, so the world position is carried over
  // explicitly.
  copy.transform().SetPosition(m_effectBroken->transform().position());
  copy.transform().SetLocalScale(glm::vec3(1));
  const engine::Transform* attacker = m_damageDealer ? m_damageDealer->attacker.get() : nullptr;
  // An attacker at x 5 and a box at x 3 give the turn; an attacker on the left, or none, leaves
  // the copy's rotation alone.
  if (attacker && attacker->position().x > transform().position().x)
    copy.transform().SetRotation(kTurnFromRight);
  copy.SetActive(true);
}

engine::Routine STCrackingBox::IDrop() {
  co_await engine::Seconds(m_brokenDelay);
  if (!m_audiosBreak.empty()) {
    SoundManager::PlaySound(m_audiosBreak[engine::Random::Range(0, static_cast<int>(m_audiosBreak.size()))]);
  }
  if (m_collider) m_collider->SetEnabled(false);
  DropRewards();
}

const engine::Ref<engine::Object>& STCrackingBox::PickupOf(CrackingChestRewardType type) const {
  switch (type) {
    case CrackingChestRewardType::HealPotionLarge: return m_healPotionLarge;
    case CrackingChestRewardType::HealPotionMini: return m_healPotionMini;
    case CrackingChestRewardType::Heart: return m_heartObj;
    case CrackingChestRewardType::Coin: break;
  }
  return m_coinObj;
}

void STCrackingBox::DropRewards() {
  const glm::vec3 at = transform().position() + glm::vec3(0, kDropHeight, 0);
  for (const CrackingChestReward& row : m_rewards) {
    // One roll decides the whole row: a value of 3 drops three pieces or none. Rows without a
    // positive value are not rolled, while a row whose pickup is unset has already used its roll.
    if (row.value <= 0 || !row.Throws()) continue;
    const engine::Ref<engine::Object>& pickup = PickupOf(row.rewardType);
    if (!pickup) continue;
    for (int i = 0; i < row.value; ++i) {
      engine::Object& piece = world().Instantiate(*pickup, at, m_parent.get());
      piece.transform().SetRotation(0);
      piece.SetActive(true);
      if (auto* body = piece.GetComponent<engine::Rigidbody>()) {
        // With m_force (2, 5) each piece gets its own sideways impulse between -2 and 2, and 5
        // upward. A piece without a rigid body stays where it appeared.
        body->AddForce({engine::Random::Range(-m_force.x, m_force.x), m_force.y}, engine::ForceMode::Impulse);
      }
    }
  }
}

}  // namespace game
