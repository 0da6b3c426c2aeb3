#pragma once
// The fade of an interface graphic's alpha, shared by the reward dialogs: it ends with its starter and with
// the graphic.

#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace game {

inline engine::Tween& FadeGraphic(engine::TweenFactory tweens, const engine::Ref<engine::UiGraphic>& graphic,
                                  float alpha, float seconds) {
  return tweens
      .Fade([graphic] { return graphic->color; }, [graphic](engine::Color c) { graphic->SetColor(c); }, alpha,
            seconds)
      .SetTarget(*graphic);
}

}  // namespace game
