#pragma once
// A one-shot blast: Init sets its damage, shows the explosion at the given scale and strikes everything
// inside its circle once, the hero through STGameController::HitPlayer (once, whatever number of his
// colliders are inside) and everything else with "OnHit". The bomb is gone 0.2 s later.

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"

namespace game {

class STObjectBomb : public engine::Component {
 public:
  /// Seconds of game time from the blast to the removal.
  static constexpr float kLifeSeconds = 0.2f;

  engine::Ref<engine::Object> m_effectExplosion;  ///< Stored switched on.
  engine::ContactFilter m_contactFilter2D;        ///< Which colliders the blast finds.
  FIELDS(m_effectExplosion, m_contactFilter2D)

  /// Goes off now with this damage; the explosion is `scale` times its size.
  void Init(int damage, int scale);
  /// The radius of the blast's circle.
  float GetSize() const;
  void SetSize(float radius);

  const std::shared_ptr<DamageDealerInfo>& record() const { return m_damageDealerInfor; }

 protected:
  void OnCreate() override;

 private:
  void MakeRecord();
  /// What the blast's circle covers now, the bomb's own colliders aside.
  std::vector<engine::Ref<engine::Collider>> Blasted() const;
  std::shared_ptr<DamageDealerInfo> m_damageDealerInfor;
  engine::Ref<engine::CircleCollider> m_impactCollider;
};

}  // namespace game
