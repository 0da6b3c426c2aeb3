#pragma once
// The cracking box: the hero's body bumps it and, a moment later, it breaks and throws loose coins and
// hearts by a table of chances. Its rows are shared with the breakable reward box.

#include <glm/glm.hpp>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

enum class CrackingChestRewardType { Coin = 0, Heart = 1, HealPotionMini = 2, HealPotionLarge = 3 };

/// One row of a box's table: `value` copies, thrown when a whole random number from 0 to 99 is at most
/// `spawnRate` (so 0 still throws one time in a hundred, and a negative rate never).
struct CrackingChestReward {
  CrackingChestRewardType rewardType = CrackingChestRewardType::Coin;
  int value = 0;
  int spawnRate = 0;
  FIELDS(rewardType, value, spawnRate)

  /// Draws the row's chance once: whether it throws.
  bool Throws() const;
};

class ObjectCrackingBox : public engine::Component {
 public:
  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_BROKEN = "broken2";
  /// Seconds of game time the broken box stays before it goes.
  static constexpr float kBrokenLifetime = 1;
  /// Height above the box where its copies appear.
  static constexpr float kThrowHeight = 1;

  std::vector<CrackingChestReward> m_rewards;  ///< Tried in order.
  glm::vec2 m_force{0, 0};                     ///< x: the spread of each copy's push; y: its upward force.
  float m_brokenDelay = 0.02f;                 ///< Seconds of game time from the bump to the break.
  engine::Ref<engine::SkeletonAnimation> m_spine;
  engine::Ref<engine::Object> m_coinObj;   ///< Thrown by every row that is not a heart row.
  engine::Ref<engine::Object> m_heartObj;  ///< Thrown by heart rows.
  std::vector<engine::Asset<engine::AudioClip>> m_audiosBreak;  ///< One, at random, when it breaks.
  bool m_broken = false;
  engine::Ref<engine::BoxCollider> m_collider;
  FIELDS(m_rewards, m_force, m_brokenDelay, m_spine, m_coinObj, m_heartObj, m_audiosBreak, m_broken,
         m_collider)
  METHODS(DropItem)

  /// Throws the rows that win their chance.
  void DropItem();

 private:
  void OnStart() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  engine::Routine DelayDropItem();

  // The bump has started the break: the hero's second collider must not start it again.
  bool m_breaking = false;
};

}  // namespace game

ENUM_NAMES(game::CrackingChestRewardType, Coin, Heart, HealPotionMini, HealPotionLarge);
