#pragma once
// Pickups that heal or give lives: the loose heart (one heart of the saved total), the heal orb of a
// checkpoint (the run's three-heart health) and the heal potion (the hero's hit points). Each is taken once.

#include <glm/glm.hpp>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ObjectSingleHeartPhysics : public engine::Component {
 public:
  engine::Asset<engine::AudioClip> m_audioCollect;
  bool m_stop = false;
  FIELDS(m_audioCollect, m_stop)
  METHODS(OnTrigger)

  /// The contact relay's target.
  void OnTrigger(engine::Ref<engine::Collider> other);

 private:
  void OnStart() override { m_stop = false; }
};

/// Rises when it is made, then flies to its target, which takes it by touch. Its box collider stays off
/// (as its template has it) until the rise ends.
class ObjectHeal : public engine::Component {
 public:
  static constexpr float kRise = 2;         ///< World units.
  static constexpr float kRiseTime = 2;     ///< Seconds.
  static constexpr float kFlyShare = 0.1f;  ///< Of the remaining distance, each frame.

  int m_healValue = 0;
  glm::vec3 m_starPos{0, 0, 0};             ///< Where it was made.
  engine::Ref<engine::Transform> m_target;  ///< What it flies to, from the end of its rise.
  FIELDS(m_healValue, m_starPos, m_target)

  void Init(int value, glm::vec3 startPos, engine::Ref<engine::Transform> target);

 private:
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

class STObjectHealPotion : public engine::Component {
 public:
  int m_healthPoints = 20;
  engine::Asset<engine::AudioClip> m_audioCollect;
  bool m_stop = true;
  FIELDS(m_healthPoints, m_audioCollect, m_stop)
  METHODS(OnTrigger)

  /// The contact relay's target.
  void OnTrigger(engine::Ref<engine::Collider> other);

 private:
  void OnStart() override { m_stop = false; }
};

}  // namespace game
