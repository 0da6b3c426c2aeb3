#pragma once
// Plinky, the standing turret that, every few seconds while the hero is within its circle, blows a ring of
// bullets out in all directions, the first along `m_firstShootDirection`.

#include "game/monsters/frame/turret.h"

namespace game {

class STMonsterPlinky : public STMonsterTurret {
 public:
  static constexpr const char* ANIM_ATTACK =
      "attack";  ///< Declared by the design; the ring uses ANIM_ATTACK_1.
  static constexpr const char* ANIM_ATTACK_1 = "attack_1";
  /// How far out from its middle a pellet starts: clear of its own body and of the ring's other pellets,
  /// which would otherwise burst on each other as they are blown.
  static constexpr float kSpoutDistance = 0.7f;

  int m_bulletPerShoot = 4;
  glm::vec2 m_firstShootDirection{0, 1};
  FIELDS(m_bulletPerShoot, m_firstShootDirection)

  /// The ring: n bullets, 360 / n whole degrees apart counter-clockwise.
  void Shoot() override;

 protected:
  std::string_view AttackAnimation() const override { return ANIM_ATTACK_1; }
};

}  // namespace game
