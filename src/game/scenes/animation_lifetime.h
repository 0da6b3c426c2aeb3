#pragma once
// A lifetime for skeletal effects that nobody removes (a coin's sparkle): the object goes when the skeleton
// on it or under it has played its animation through once.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class AnimationLifetime : public engine::Component {
 public:
  /// Seconds of game time after which it goes anyway (a skeleton without a rig, an animation that loops).
  float m_maxSeconds = 3;
  FIELDS(m_maxSeconds)

 private:
  void OnEnable() override;
};

}  // namespace game
