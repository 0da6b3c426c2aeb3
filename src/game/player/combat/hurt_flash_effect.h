#pragma once
// Lights a skeleton (or any renderer) up in a flat colour when it is hit: a short burst of on/off flashes,
// or one flash that fades out. It drives the renderer's fill toward `flashColor`.

#include "engine/math/color.h"
#include "engine/render/renderers.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class HurtFlashEffect : public engine::Component {
 public:
  static constexpr int DefaultFlashCount = 3;

  int flashCount = DefaultFlashCount;  ///< Flashes of a burst; a negative count is taken as the default.
  engine::Color flashColor{1, 1, 1, 1};
  float interval = 1.0f / 60;  ///< Seconds of game time each flash is on, and then off.
  float fadeTime = 2;          ///< Seconds of game time a fade takes.
  /// The renderer that flashes; unset, the first one on this object.
  engine::Ref<engine::Renderer> meshRenderer;
  FIELDS(flashCount, flashColor, interval, fadeTime, meshRenderer)
  METHODS(Flash)

  /// Starts a burst; bursts may overlap.
  void Flash();
  /// Starts a fade of `fadeTime`, ending the one that runs; the argument is not used.
  void Fade(float ignored);

 private:
  engine::Renderer* Target();
  engine::Routine FlashRoutine();
  engine::Routine IFade(float time);
  engine::RoutineHandle m_fadeTimer;
};

}  // namespace game
