#pragma once
// The dust and trail behind a rolling boulder: while the boulder is on the ground they play and follow its
// bottom point; in the air they stop (living particles fade on) and stay where it left the ground.

#include "engine/render/lines.h"
#include "engine/render/particles.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class STEnemyPhysicBoulder;

class STMonsterBoulderTrail : public engine::Component {
 public:
  float m_offsetY = -0.5f;  ///< How far below the boulder's bottom point the dust sits.
  FIELDS(m_offsetY)

  /// Binds the boulder to follow; its own particles and the first trail found on or under it.
  void Init(STEnemyPhysicBoulder& boulder);

 protected:
  void OnUpdate() override;

 private:
  engine::Ref<STEnemyPhysicBoulder> m_boulder;
  engine::Ref<engine::ParticleSystem> m_particle;
  engine::Ref<engine::TrailRenderer> m_trailRenderer;
};

}  // namespace game
