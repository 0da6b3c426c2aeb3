#pragma once
// A zone that shifts the gameplay camera's follow offset while the hero stands in it. The camera reads its
// offset; the zone reports the hero's entry and exit through the level-run hub, counting only his body (a
// collider set higher than his feet), so that he is in it once.

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ObjectChangeCameraOffset : public engine::Component {
 public:
  /// The hero's colliders set at least this high are his body.
  static constexpr float kBodyOffset = 0.5f;

  glm::vec2 offset{0, 0};  ///< The follow offset (x, y) while the hero is in the zone.
  FIELDS(offset)

 private:
  void OnTriggerEnter(engine::Collider& other) override { Report(other, true); }
  void OnTriggerExit(engine::Collider& other) override { Report(other, false); }
  void Report(engine::Collider& other, bool entered);
};

}  // namespace game
