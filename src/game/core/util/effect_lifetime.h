#pragma once
// A lifetime for effects that nobody removes: the object is destroyed this many seconds of game time after
// it is switched on.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class EffectLifetime : public engine::Component {
 public:
  float m_seconds = 1;
  FIELDS(m_seconds)

 protected:
  void OnEnable() override;
};

}  // namespace game
