#pragma once
// The big rolling ball of the x4 reward: it rolls one way for as long as it exists, passes through the hero
// and strikes every monster it touches with a hit that no monster survives. Its contact relay calls
// OnHitMonster for each touch.

#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"

namespace game {

class STObjectBallBigMike : public engine::Component {
 public:
  /// The ball's hit.
  static constexpr int kDamage = 1000;

  float m_force = 20;  ///< Pushed along its direction each physics step.
  bool m_moveLeft = false;
  engine::LayerMask m_groundLayer;        ///< Not read.
  float m_groundCheckDistance = 0.2f;     ///< Not read.
  engine::Ref<engine::Transform> m_ball;  ///< The visual that spins.
  engine::Ref<engine::Rigidbody> m_rigidbody;
  engine::Ref<engine::CircleCollider> m_collider;
  int m_direction = 1;  ///< -1 or +1.
  bool m_canMove = false;
  FIELDS(m_force, m_moveLeft, m_groundLayer, m_groundCheckDistance, m_ball, m_rigidbody, m_collider,
         m_direction, m_canMove)
  METHODS(OnHitMonster, Move)

  /// The contact relay's target: a touched monster is struck, every time.
  void OnHitMonster(engine::Ref<engine::Collider> other);
  void Move(bool toMove) { m_canMove = toMove; }

  const std::shared_ptr<DamageDealerInfo>& hit() const { return m_damageDealerInfor; }

 private:
  void OnCreate() override;
  void OnStart() override { m_canMove = true; }
  void OnUpdate() override;
  void OnFixedUpdate() override;

  std::shared_ptr<DamageDealerInfo> m_damageDealerInfor;
};

}  // namespace game
