/*
 * Turns pointer events into a pressed state, a scale tween and a click call. Press changes the
 * state and starts the tween, and ApplyLook derives the sprite and the tints from the current
 * flags. Both work from the scale, sprite and colours recorded at creation or on disabling, so
 * repeated changes don't add up.
 */
#include "engine/ui/button.h"

#include "engine/ui/canvas.h"

namespace engine {

namespace {

// Points into the component itself, so writing through the result recolours it; null means a kind
// that is not tinted.
Color* ColorOf(Component* c) {
  if (auto* s = dynamic_cast<SpriteRenderer*>(c)) return &s->color;
  if (auto* t = dynamic_cast<TextRenderer*>(c)) return &t->color;
  if (auto* g = dynamic_cast<UiGraphic*>(c)) return &g->color;
  return nullptr;
}

constexpr float kPressSeconds = 0.06f;
constexpr float kReleaseSeconds = 0.22f;

}  // namespace

void Button::OnCreate() {
  baseScale_ = transform().localScale();
  if (!image) image = GetComponent<UiImage>();
  if (UiImage* i = image.get()) normalSprite_ = i->sprite;
  for (Renderer* r : object().GetComponentsInChildren<Renderer>(true)) {
    if (Color* c = ColorOf(r)) tints_.push_back({Ref<Component>(r), *c});
  }
  ApplyLook();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::Interactable(object()); }

// Press returns early when the button was not held, so ApplyLook is called here as well.
void Button::SetInteractable(bool value) {
  interactable = value;
  if (!value) Press(false);
  ApplyLook();
}

void Button::ApplyLook() {
  const bool disabled = !interactable;
  UiImage* i = image.get();
  const bool swap = disabled && disabledSprite && i;
  if (i) i->sprite = swap ? disabledSprite : (pressed_ && pressedSprite ? pressedSprite : RestingSprite());
  // Without disabled art, the art is greyed; with it, the labels still are.
  for (Tint& t : tints_) {
    Component* c = t.target.get();
    Color* color = c ? ColorOf(c) : nullptr;
    if (!color) continue;
    // Colours change only when the disabled state flips. Tinting on every call would multiply
    // again: 0.62 would become about 0.38.
    if (!disabled && lookDisabled_) {
      *color = t.color;
    } else if (disabled && !lookDisabled_) {
      // Saved at this moment, so a colour set since creation survives being disabled and enabled.
      t.color = *color;
      if (!(swap && c == i)) *color = Color(t.color * disabledColor);
    }
  }
  lookDisabled_ = disabled;
}

void Button::Press(bool down) {
  if (pressed_ == down) return;
  pressed_ = down;
  // The old tween goes first, or two would write the same scale. The target comes from baseScale_,
  // not from the half-finished scale.
  if (Tween* t = tween_.get()) t->Kill();
  const float to = down ? pressedScale : 1.0f;
  tween_ = Tweens()
               .Scale(transform(), glm::vec3(baseScale_.x * to, baseScale_.y * to, baseScale_.z),
                      down ? kPressSeconds : kReleaseSeconds)
               .SetEase(down ? Ease::OutQuad : Ease::OutBack)
               .SetUnscaled(true);
  ApplyLook();
}

// Snaps back without a tween, after killing any that could still write the scale.
void Button::OnDisable() {
  pressed_ = false;
  if (Tween* t = tween_.get()) t->Kill();
  transform().SetLocalScale(baseScale_);
}

void Button::OnPointerDown(const PointerEvent&) {
  if (IsInteractable()) Press(true);
}

void Button::OnPointerUp(const PointerEvent&) { Press(false); }

void Button::OnPointerExit(const PointerEvent&) { Press(false); }

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
