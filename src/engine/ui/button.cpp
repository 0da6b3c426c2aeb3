#include "engine/ui/button.h"

#include <algorithm>

#include "engine/scene/time.h"

namespace engine {

void Button::OnCreate() {
  baseScale_ = transform().localScale();
  for (SpriteRenderer* s : object().GetComponentsInChildren<SpriteRenderer>(true))
    tints_.emplace_back(s, s->color);
  ApplyLook();
}

void Button::SetInteractable(bool value) {
  interactable = value;
  if (!value) pressed_ = false;
  ApplyLook();
}

void Button::ApplyLook() {
  for (auto& [sprite, color] : tints_) {
    if (SpriteRenderer* s = sprite.get()) s->color = interactable ? color : Color(color * disabledColor);
  }
}

void Button::OnUpdate() {
  // A stiff spring on unscaled time: it sinks at once and springs back with a little overshoot, also while
  // the game is paused.
  const float target = pressed_ ? pressedScale : 1.0f;
  const float dt = std::min(Time::unscaledDeltaTime(), 0.05f);
  constexpr float kStiffness = 900, kDamping = 28;
  velocity_ += (kStiffness * (target - scale_) - kDamping * velocity_) * dt;
  scale_ += velocity_ * dt;
  transform().SetLocalScale(glm::vec3(baseScale_.x * scale_, baseScale_.y * scale_, baseScale_.z));
}

void Button::OnPointerDown(const PointerEvent&) {
  if (interactable) pressed_ = true;
}

void Button::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Button::OnPointerExit(const PointerEvent&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable) onClick.Invoke();
}

}  // namespace engine
