#pragma once
// A lightning strike that starts itself: harmless for 1 s (its art shows where it will fall), hurting for
// 0.5 s through the STObjectDealDamage on its object, then an explosion where it meets the ground. Over a
// pit it simply goes.

#include <glm/glm.hpp>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"

namespace game {

class STObjectThunder : public engine::Component {
 public:
  static constexpr float M_TIME_DELAY = 1.0f;       ///< Seconds before it hurts.
  static constexpr float M_TIME_DEFAULT = 0.5f;     ///< Seconds it hurts.
  static constexpr float M_TIME_EXPLOSTION = 0.1f;  ///< Seconds after the start of the hurt to the explosion.
  /// Seconds the thunder stays after its explosion.
  static constexpr float kAfterExplosionSeconds = 1;
  static constexpr float kSoundDistance = 15;

  engine::Ref<engine::Object> m_fxExplosion;       ///< Optional.
  engine::Ref<engine::BoxCollider> m_boxCollider;  ///< The damage area.
  engine::Asset<engine::AudioClip> m_audioExplosion;
  float m_distanceObstacle = 6.5f;  ///< How far below the strike the ground is sought.
  engine::LayerMask m_layerObstacle;
  FIELDS(m_fxExplosion, m_boxCollider, m_audioExplosion, m_distanceObstacle, m_layerObstacle)

  bool isGrounded() const { return m_isGrounded; }
  glm::vec2 pointHit() const { return m_pointHit; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Routine IStrike();
  engine::Routine IDamageWindow();

  bool m_isGrounded = false;
  glm::vec2 m_pointHit{0, 0};
};

}  // namespace game
