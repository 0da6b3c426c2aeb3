/*
 * Breaks a box shortly after the hero bumps it and throws out its rewards. The collision starts a
 * routine that waits, plays the sound and animation, turns the collider off and calls DropItem,
 * which draws each row's chance once and pushes every copy with its own random sideways force.
 */
#include "game/level/offers/cracking_box.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/state/constants.h"

namespace game {

// A rate of 30 wins on the draws 0 to 30, which is 31 in 100; a rate of 99 or more wins every
// time.
bool CrackingChestReward::Throws() const { return spawnRate >= engine::Random::Range(0, 100); }

void ObjectCrackingBox::OnStart() {
  m_collider = GetComponent<engine::BoxCollider>();
  if (m_spine) m_spine->SetAnimation(0, ANIM_IDLE, true);
}

void ObjectCrackingBox::OnCollisionEnter(const engine::Collision& collision) {
  // During the delay m_breaking keeps a second bump out; afterwards m_broken does, and it also
  // stops a box saved as broken.
  if (m_broken || m_breaking || !collision.otherObject().CompareTag(GameTag::PLAYER)) return;
  m_breaking = true;
  StartRoutine(DelayDropItem());
}

engine::Routine ObjectCrackingBox::DelayDropItem() {
  co_await engine::Seconds(m_brokenDelay);
  m_broken = true;
  if (!m_audiosBreak.empty()) {
    SoundManager::PlaySound(m_audiosBreak[engine::Random::Range(0, static_cast<int>(m_audiosBreak.size()))]);
  }
  if (m_collider) m_collider->SetEnabled(false);
  if (m_spine) m_spine->SetAnimation(0, ANIM_BROKEN, false);
  DropItem();
  engine::Destroy(object(), kBrokenLifetime);
}

void ObjectCrackingBox::DropItem() {
  engine::Transform* parent = transform().parent();
  const glm::vec3 at = transform().position() + glm::vec3(0, kThrowHeight, 0);
  for (const CrackingChestReward& row : m_rewards) {
    // A row with no copies is skipped before its chance is drawn.
    if (row.value <= 0 || !row.Throws()) continue;
    const engine::Ref<engine::Object>& item =
        row.rewardType == CrackingChestRewardType::Heart ? m_heartObj : m_coinObj;
    if (!item) continue;
    for (int i = 0; i < row.value; ++i) {
      // Copies go under the box's parent, not the box, so they outlive its destruction.
      engine::Object& copy = world().Instantiate(*item, at, parent);
      copy.transform().SetLocalRotation(0);
      copy.SetActive(true);
      if (auto* body = copy.GetComponent<engine::Rigidbody>()) {
        body->AddForce({engine::Random::Range(-m_force.x, m_force.x), m_force.y});
      }
    }
  }
}

}  // namespace game
