#pragma once
// What every walking monster does alike: its facing (the monster's x scale and its hit-point bar) and its
// three ground sensors, cast from its own box collider. A monster class keeps one as a member, sets it up
// when created and calls it from its physics step:
//
//   if (!m_walker.CheckGrounded(m_groundLayer)) return;
//   if (m_walker.CheckWall(m_wallLayer) || m_walker.CheckAbyss(m_groundLayer)) m_walker.Turn();
//   body.SetVelocity({m_walkSpeed * m_walker.direction(), 0});
//
// A walker casts at most four rays a step.

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layer_mask.h"

namespace game {

class STObjectInteractive;

class WalkerFrame {
 public:
  /// How far below the leading edge ground must be, beyond half the creation-time height.
  static constexpr float kAbyssReach = 0.2f;
  /// How far the grounded rays reach below the collider's centre, beyond half its height.
  static constexpr float kGroundReach = 0.1f;
  /// How far the wall ray reaches beyond half the creation-time width.
  static constexpr float kWallReach = 0.2f;

  /// Takes the base scale and the facing from the monster's transform (facing right at positive x scale),
  /// the collider's bounds as they are now, and turns the hit-point bar to read left to right.
  void Init(STObjectInteractive& monster, engine::BoxCollider* collider);

  int direction() const { return m_direction; }
  glm::vec2 baseScale() const { return m_baseScale; }
  /// The collider's bounds when created: the wall and abyss rays keep to them for the whole life.
  const engine::Bounds& bounds() const { return m_bounds; }
  bool isGrounded() const { return m_isGrounded; }

  /// Faces `direction` (+1 right, -1 left): the monster's x scale and the bar's.
  void UpdateDirection(int direction, float zScale = 1);
  void Turn(float zScale = 1) { UpdateDirection(-m_direction, zScale); }
  /// Heads `direction` without turning the drawing (a burrower underground): the wall and abyss rays
  /// follow the heading.
  void SetHeading(int direction) { m_direction = direction < 0 ? -1 : 1; }
  /// +1 when the point lies right of the monster, else -1.
  int DirectionTo(glm::vec2 point) const;

  /// Two rays straight down from the collider's lower corners' x; stores the answer.
  bool CheckGrounded(engine::LayerMask ground);
  /// One ray from the centre in the facing direction, `reach` beyond half the creation-time width (from
  /// `from` instead of the centre when given).
  bool CheckWall(engine::LayerMask wall, float reach = kWallReach, const glm::vec2* from = nullptr) const;
  /// One ray down from the leading edge (`ahead` further on) that finds no ground.
  bool CheckAbyss(engine::LayerMask ground, float reach = kAbyssReach, float ahead = 0) const;
  /// The abyss ray on a side of its own (+1 right, else left) rather than the facing's: a monster thrown
  /// backward looks where it is going.
  bool CheckAbyssOn(int side, engine::LayerMask ground, float reach = kAbyssReach) const;
  /// The wall ray started `below` units under the centre, for a low body whose centre sits high.
  bool CheckWallBelow(engine::LayerMask wall, float below) const;

  /// One step of a patrol: nothing while airborne (false); otherwise it turns when a wall or an edge is
  /// ahead and walks at `speed`, keeping its fall speed or not.
  bool Patrol(engine::Rigidbody& body, float speed, engine::LayerMask ground, engine::LayerMask wall,
              bool keepFallSpeed = true, float zScale = 1);

 private:
  engine::Bounds Live() const;

  engine::Ref<engine::Transform> m_self;
  engine::Ref<engine::Transform> m_bar;  ///< The hit-point bar's group.
  engine::Ref<engine::BoxCollider> m_collider;
  engine::Bounds m_bounds;
  glm::vec2 m_baseScale{1, 1};
  int m_direction = 1;
  bool m_isGrounded = false;
};

}  // namespace game
