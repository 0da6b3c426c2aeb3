#pragma once
// Keeps a camera shake going for a while: each time the last impulse has run its attack and sustain, it
// raises the impulse again, until the time given to Active has passed.

#include "engine/camera/impulse.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ContinuousImpulse : public engine::Component {
 public:
  /// The velocity of every impulse raised.
  static constexpr glm::vec3 kVelocity{0.1f, 0.1f, 0};

  engine::ImpulseDefinition m_impulseDefinition;
  FIELDS(m_impulseDefinition)

  bool active() const { return m_active; }

  /// Starts (or stops) the shake for `duration` seconds of game time; an earlier timer no longer runs.
  void Active(bool on, float duration);

 protected:
  void OnUpdate() override;

 private:
  engine::Routine IStop(float duration);

  bool m_active = false;
  float LastEventTime = -1e9f;  ///< Game time of the last impulse: long ago, so that the first comes at once.
};

}  // namespace game
