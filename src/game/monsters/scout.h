#pragma once
// Scout, the standing turret that turns its whole body toward the hero while he is within its circle and
// every few seconds fires one bullet along its aim. Its drawing faces left at rotation 0.

#include "game/monsters/frame/turret.h"

namespace game {

class STMonsterScout : public STMonsterTurret {
 public:
  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_ATTACK = "attack";

  float m_lerpTime = 0.3f;  ///< Share of the remaining turn made each frame.
  FIELDS(m_lerpTime)

  glm::vec2 lookDirection() const { return m_lookDirection; }

  /// Turns the skeleton a share of the way toward a point a unit above the hero.
  void LookAtPlayer();
  /// One bullet, a unit ahead along the aim.
  void Shoot() override;

 protected:
  std::string_view AttackAnimation() const override { return ANIM_ATTACK; }
  void Aim() override { LookAtPlayer(); }

 private:
  glm::vec2 m_lookDirection{-1, 0};
};

}  // namespace game
