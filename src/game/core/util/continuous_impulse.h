#pragma once
// Keeps a camera shake going for a while: raises its impulse again each time the last one has run its
// attack and sustain. The gameplay camera uses it for the long shakes of bosses.

#include <limits>

#include "engine/camera/impulse.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ContinuousImpulse : public engine::Component {
 public:
  bool m_active = false;
  engine::ImpulseDefinition m_impulseDefinition;
  FIELDS(m_active, m_impulseDefinition)

  /// Game time at which the last impulse was raised; never, at first.
  float LastEventTime = -std::numeric_limits<float>::infinity();
  /// The velocity every impulse is raised with.
  static constexpr glm::vec3 kVelocity{0.1f, 0.1f, 0};

  /// Shakes for `duration` seconds of game time (the impulses last as long), or stops at once.
  void Active(bool on, float duration);

 private:
  void OnUpdate() override;
  engine::Routine IStop(float duration);
};

}  // namespace game
