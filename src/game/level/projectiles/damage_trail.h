#pragma once
// A row of ground explosions that appear one after another in one direction, one every 0.04 s, each
// hurting the hero once for 0.02 s. The whole trail goes 3 s after Init, finished or not.

#include <memory>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "game/core/state/run_records.h"

namespace game {

class STObjectDealDamageTrail : public engine::Component {
 public:
  static constexpr float kHurtSeconds = 0.02f;
  static constexpr float kPauseSeconds = 0.02f;
  static constexpr float kLifeSeconds = 3;
  static constexpr float kSoundDistance = 10;

  engine::Ref<engine::Transform> m_right;  ///< Holds the pieces.
  engine::Ref<engine::Object> m_effect;    ///< One piece: an STObjectDealDamageTrailChild and a trigger.
  float m_effectDistance = 1;
  engine::Asset<engine::AudioClip> m_audioExplode;
  FIELDS(m_right, m_effect, m_effectDistance, m_audioExplode)

  /// `direction`: +1 right, -1 left. The filter is kept with the trail.
  void Init(const engine::ContactFilter& enemyContactFilter,
            std::shared_ptr<DamageDealerInfo> damageDealerInfor, int maxQuantity, int direction);

 protected:
  void OnEnable() override;

 private:
  engine::Routine ISpread();

  bool m_spreadPending = false;
  int m_childCount = 0;
  engine::ContactFilter m_enemyContactFilter;
  std::shared_ptr<DamageDealerInfo> m_damageDealerInfor;
  int m_direction = 1;
};

class STObjectDealDamageTrailChild : public engine::Component {
 public:
  /// Makes the piece's own record; it hurts from then on.
  void Init(int damage);
  const std::shared_ptr<DamageDealerInfo>& record() const { return m_damageDealerInfo; }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::shared_ptr<DamageDealerInfo> m_damageDealerInfo;
  bool m_ready = false;
};

}  // namespace game
