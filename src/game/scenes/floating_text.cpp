/*
 * Runs a pickup text through its life: it rises, then text and icon fade side by side, and the end
 * of the text's fade destroys the object.
 */
#include "game/scenes/floating_text.h"

#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace game {

void FloatingText::SetText(std::string text) {
  if (auto* t = GetComponent<engine::TextRenderer>()) t->text = std::move(text);
}

void FloatingText::RiseAndFade(float toY, float riseTime, float fadeTime) {
  object().SetActive(true);
  engine::Ref<engine::TextRenderer> text = GetComponent<engine::TextRenderer>();
  engine::Ref<engine::SpriteRenderer> icon = object().GetComponentInChildren<engine::SpriteRenderer>(true);
  Tweens().MoveY(transform(), toY, riseTime).OnComplete([this, text, icon, fadeTime] {
    if (icon) {
      Tweens()
          .Fade([icon] { return icon->color; }, [icon](engine::Color c) { icon->color = c; }, 0, fadeTime)
          .SetTarget(*icon);
    }
    if (!text) {
      // Without a text no fade ends the object, so a timed destroy leaves the icon its full fade.
      engine::Destroy(object(), fadeTime);
      return;
    }
    Tweens()
        .Fade([text] { return text->color; },
              [text](engine::Color c) {
                text->color = c;
                // The outline has its own colour, and would stay visible around a faded text if
                // its alpha did not follow.
                text->outlineColor.a = c.a;
              },
              0, fadeTime)
        .SetTarget(*text)
        .OnComplete([this] {
          engine::KillTweens(transform());
          engine::Destroy(object());
        });
  });
}

}  // namespace game
