#pragma once
// A lifetime for effects that nobody removes: the object goes when the skeleton under it has played its
// animation once, or after a number of seconds when there is no skeleton.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class EffectLifetime : public engine::Component {
 public:
  float m_seconds = 1;  ///< Seconds of game time it lives without a skeleton.
  FIELDS(m_seconds)

 private:
  void OnEnable() override;
};

}  // namespace game
