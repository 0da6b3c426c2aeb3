#pragma once
// The breakable reward box of the hit-point family: weapons (and monster bodies, through STObjectBoxHitter)
// break it with "OnHit"; it dies through its bar like every damageable thing, shows its broken effect
// turned away from the blow, and a moment later bursts into pickups drawn by chance from its reward rows.

#include <vector>

#include "engine/physics/collider.h"
#include "game/level/offers/cracking_box.h"
#include "game/player/combat/interactive.h"

namespace game {

class STCrackingBox : public STObjectInteractive {
 public:
  /// Height above the box where its pickups appear.
  static constexpr float kDropHeight = 1;
  /// The broken effect's turn when the blow came from the right.
  static constexpr float kTurnFromRight = 90;

  std::vector<CrackingChestReward> m_rewards;  ///< Rolled in order, once a row.
  glm::vec2 m_force{0, 0};                     ///< A piece's throw: x the sideways range, y upward.
  float m_brokenDelay = 0.02f;                 ///< Seconds of game time from the death to the drop.
  engine::Ref<engine::Object> m_effectBroken;  ///< A switched-off child: a copy of it shows at death.
  engine::Ref<engine::Object> m_coinObj;
  engine::Ref<engine::Object> m_heartObj;
  engine::Ref<engine::Object> m_healPotionMini;
  engine::Ref<engine::Object> m_healPotionLarge;
  std::vector<engine::Asset<engine::AudioClip>> m_audiosBreak;  ///< One, at random, at the drop.
  FIELDS(m_rewards, m_force, m_brokenDelay, m_effectBroken, m_coinObj, m_heartObj, m_healPotionMini,
         m_healPotionLarge, m_audiosBreak)

  void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) override;
  void Dead() override;
  void OnDeadFinish() override;
  bool BreaksOnBodyContact() const override { return true; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Routine IDrop();
  void DropRewards();
  void ShowBroken();
  const engine::Ref<engine::Object>& PickupOf(CrackingChestRewardType type) const;

  engine::Ref<engine::Transform> m_parent;
  engine::Ref<engine::BoxCollider> m_collider;
  std::shared_ptr<DamageDealerInfo> m_damageDealer;
};

}  // namespace game
