#pragma once
// Laser turrets: one or more beams that turn without end, sweep between two limits or stand still. Every
// frame each beam is cast as a ray from the turret's centre through its muzzle and drawn from the muzzle to
// the first thing it meets, which it hurts; a spark shows where it meets it. The older family takes every
// heart of a hero in a beam and strikes older monsters' weak points; the newer one hits the hero through his
// hit points (his immunity spaces the hits) and monsters at a limited rate.

#include <memory>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"

namespace game {

/// What both families of lasers do alike; they differ in what a beam does to what it meets.
class ObjectLaserBase : public engine::Component {
 public:
  /// Length of a beam that meets nothing, in world units.
  static constexpr float kFreeBeamLength = 100;

  float m_timeRotate = 1;  ///< Seconds of one full turn, or of one sweep from limit to limit.
  bool m_useLimits = true;
  glm::vec2 m_minAngle{0, 0};  ///< World point: the sweep's first limit is the direction to it.
  glm::vec2 m_maxAngle{0, 0};  ///< World point: the second limit.
  bool m_clockwise = false;
  /// One beam picture per beam (sliced or tiled, its pivot at its near end): its width is the beam's length.
  std::vector<engine::Ref<engine::SpriteRenderer>> m_lines;
  engine::Ref<engine::Transform> m_startPoint;              ///< The turret's centre, where every ray starts.
  std::vector<engine::Ref<engine::Transform>> m_endPoints;  ///< One muzzle per beam, in the order of m_lines.
  engine::LayerMask m_layerMask = engine::LayerMask::None();
  engine::Ref<engine::ParticleSystem> m_fx;  ///< The spark where a beam meets something; one copy per beam.
  bool m_lockRotate = false;
  FIELDS(m_timeRotate, m_useLimits, m_minAngle, m_maxAngle, m_clockwise, m_lines, m_startPoint, m_endPoints,
         m_layerMask, m_fx, m_lockRotate)
  METHODS(Active)

  /// Switches the beams on or off; off, they are hidden and their sparks stop, but the turret turns on.
  void Active(bool toActive);
  bool actived() const { return m_actived; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  /// A beam met a collider tagged "Player".
  virtual void HitHero(const engine::RaycastHit& hit) = 0;
  /// A beam met anything else.
  virtual void HitOther(const engine::RaycastHit& hit) = 0;

 private:
  void StartMoving();
  void SetLength(size_t beam, float length) const;

  std::vector<engine::Ref<engine::ParticleSystem>> m_listEff;
  bool m_actived = true;
};

class ObjectLaser : public ObjectLaserBase {
 protected:
  void HitHero(const engine::RaycastHit& hit) override;
  void HitOther(const engine::RaycastHit& hit) override;
};

class STObjectLaser : public ObjectLaserBase {
 public:
  int m_damage = 10;
  float m_monsterDealDamageDuration = 0;  ///< The least seconds between two hits on monsters.
  FIELDS(m_damage, m_monsterDealDamageDuration)

 protected:
  void OnStart() override;
  void HitHero(const engine::RaycastHit& hit) override;
  void HitOther(const engine::RaycastHit& hit) override;

 private:
  std::shared_ptr<DamageDealerInfo> m_infor;
  float m_monsterDealDamageTimer = 0;  ///< One for the laser: each beam that meets a non-hero runs it down.
};

}  // namespace game
