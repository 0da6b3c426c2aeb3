/*
 * Drives a renderer's fill from coroutines: Flash switches it between 1 and 0, and Fade lowers it
 * over time. Both look up the renderer first and do nothing without one, so the routines use it
 * unchecked.
 */
#include "game/player/combat/hurt_flash_effect.h"

#include "engine/scene/time.h"

namespace game {

engine::Renderer* HurtFlashEffect::Target() {
  if (!meshRenderer) meshRenderer = GetComponent<engine::Renderer>();
  return meshRenderer.get();
}

void HurtFlashEffect::Flash() {
  if (!Target()) return;
  StartRoutine(FlashRoutine());
}

engine::Routine HurtFlashEffect::FlashRoutine() {
  if (flashCount < 0) flashCount = DefaultFlashCount;
  // With the defaults, three flashes of 1/60 second on and off last about 0.1 second. A count of 0
  // shows none.
  for (int i = 0; i < flashCount; ++i) {
    meshRenderer->fillColor = flashColor;
    meshRenderer->fill = 1;
    co_await engine::Seconds(interval);
    meshRenderer->fill = 0;
    co_await engine::Seconds(interval);
  }
}

void HurtFlashEffect::Fade(float /*ignored*/) {
  if (!Target()) return;
  // Two fades at once would write different fills in the same frame.
  StopRoutine(m_fadeTimer);
  m_fadeTimer = StartRoutine(IFade(fadeTime));
}

engine::Routine HurtFlashEffect::IFade(float time) {
  const float start = engine::Time::time();
  meshRenderer->fillColor = flashColor;
  // The last positive fraction stays written when the fade ends.
  for (float left = time; left > 0; left = time - (engine::Time::time() - start)) {
    // With a time of 2, half a second in gives 1.5 / 2 = 0.75. A time of 0 or less never enters
    // the loop, so nothing is divided by zero.
    meshRenderer->fill = left / time;
    co_await engine::NextFrame();
  }
}

}  // namespace game
