#pragma once
// A number that floats up where something was picked up and fades away: a world text on its own object,
// with an optional icon sprite on it or under it. It runs its own tweens and destroys itself, so the pickup
// that showed it may go at once.

#include <string>

#include "engine/render/renderers.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class FloatingText : public engine::Component {
 public:
  void SetText(std::string text);
  /// Shows the object, rises to world height `toY` in `riseTime` (the default ease), then fades the text
  /// and the first sprite to alpha 0 in `fadeTime` and destroys the object.
  void RiseAndFade(float toY, float riseTime, float fadeTime);
};

}  // namespace game
