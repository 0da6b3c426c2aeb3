#pragma once
// The undead wanderer: a plain walker whose contact damage ends with it, and which spring pads throw.

#include <glm/glm.hpp>

#include "game/monsters/plain_walker.h"

namespace game {

class STMonsterUndeadWanderer : public STMonsterPlainWalker {
 public:
  METHODS(OnBounce)

  /// The base death; the body damage dealer's object goes off.
  void Dead() override;
  /// The velocity a spring pad gives.
  void OnBounce(glm::vec2 velocity);
};

}  // namespace game
