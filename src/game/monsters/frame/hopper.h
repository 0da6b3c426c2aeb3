#pragma once
// What hopping monsters do alike: a hop is a jump tween of the monster one hop ahead along the ground,
// started when its hop animation starts and killed when it stops; their wall and abyss sensors look one hop
// ahead; they face only while their body simulates (a paused one keeps its facing), with a z scale of 0.
//
//   m_hopper.Init(*this, GetComponent<engine::BoxCollider>());
//   if (m_hopper.WallAhead(m_wallLayer, m_moveSpeed) || m_hopper.AbyssAhead(m_groundLayer, m_moveSpeed))
//     m_hopper.Turn();
//   m_jumpSeq = m_hopper.Hop(*this, m_moveSpeed, m_jumpHeight, m_jumpDuration, m_jumpDelay);

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/layer_mask.h"
#include "engine/tween/tween.h"
#include "game/monsters/frame/walker.h"

namespace game {

class STObjectMonster;

class HopperFrame {
 public:
  /// How far the wall ray reaches beyond half the width and one hop.
  static constexpr float kWallReach = 0.3f;
  /// The z scale a hopper turns to.
  static constexpr float kZScale = 0;

  void Init(STObjectMonster& monster, engine::BoxCollider* collider);

  int direction() const { return m_walker.direction(); }
  bool isGrounded() const { return m_walker.isGrounded(); }
  WalkerFrame& walker() { return m_walker; }

  /// Faces `direction`; nothing while the body does not simulate.
  void UpdateDirection(int direction);
  void Turn() { UpdateDirection(-direction()); }
  /// Faces the hero (+1 when he is right of the monster).
  void FaceHero();

  bool IsGrounded(engine::LayerMask ground) { return m_walker.CheckGrounded(ground); }
  /// A wall within one hop, from `from` (the collider's centre when null).
  bool WallAhead(engine::LayerMask wall, float hop, const glm::vec2* from = nullptr) const {
    return m_walker.CheckWall(wall, hop + kWallReach, from);
  }
  /// No ground where the hop would land.
  bool AbyssAhead(engine::LayerMask ground, float hop) const {
    return m_walker.CheckAbyss(ground, WalkerFrame::kAbyssReach, hop);
  }

  /// Starts a hop of `distance` in the facing direction, rising `height`, over `duration` seconds after
  /// `delay`; it ends with the monster. Its body does not fall meanwhile.
  engine::Ref<engine::Tween> Hop(STObjectMonster& monster, float distance, float height, float duration,
                                 float delay);
  /// Stops sideways motion (the fall speed kept) and kills the hop.
  void StopMove(engine::Ref<engine::Tween>& hop);

 private:
  engine::Ref<STObjectMonster> m_monster;
  engine::Ref<engine::Rigidbody> m_body;
  WalkerFrame m_walker;
};

}  // namespace game
