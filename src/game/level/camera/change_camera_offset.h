#pragma once
// A zone that shifts the gameplay camera's follow offset while the hero stands in it. The camera reads its
// offset; the zone reports the hero's entry and exit through the level-run hub.

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ObjectChangeCameraOffset : public engine::Component {
 public:
  glm::vec2 offset{0, 1};  ///< The follow offset (x, y) while the hero is in the zone.
  FIELDS(offset)
};

}  // namespace game
