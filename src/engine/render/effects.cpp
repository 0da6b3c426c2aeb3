#include "engine/render/effects.h"

#include <cmath>

#include "engine/render/draw_pass.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace engine {

// ---- Lights --------------------------------------------------------------------------------------------

void PointLight::Draw(DrawContext& context) {
  if (!(radius > 0) || !std::isfinite(radius)) return;
  const BuiltinArt& art = context.builtins();
  // The glow whose bright core is nearest the asked share of the radius.
  const float core = std::clamp(innerRadius / radius, 0.0f, 1.0f);
  const int k =
      std::clamp(static_cast<int>(std::lround(core * (BuiltinArt::kGlows - 1))), 0, BuiltinArt::kGlows - 1);
  const float gain = std::max(intensity, 0.0f);
  const Color tint(color.r * gain, color.g * gain, color.b * gain, color.a);
  context.AddQuad(art.glows, glm::vec2(-radius), glm::vec2(radius), art.GlowUvMin(k), art.GlowUvMax(k), tint);
}

bool PointLight::LocalBounds(glm::vec2& min, glm::vec2& max) const {
  if (!(radius > 0) || !std::isfinite(radius)) return false;
  min = glm::vec2(-radius);
  max = glm::vec2(radius);
  return true;
}

// ---- Damage numbers ------------------------------------------------------------------------------------

namespace {

float EaseOut(float t) {
  const float s = 1 - std::clamp(t, 0.0f, 1.0f);
  return 1 - s * s * s;
}

}  // namespace

void DamageNumber::OnCreate() {
  if (!GetComponent<TextRenderer>()) {
    auto& text = object().AddComponent<TextRenderer>();
    text.sortingLayer = SortingLayer::Effects;
    text.bold = true;
  }
}

TextRenderer* DamageNumber::Text() { return GetComponent<TextRenderer>(); }

void DamageNumber::Show(int amount, bool critical) { ShowText(std::to_string(amount), critical); }

void DamageNumber::ShowText(const std::string& text, bool critical) {
  TextRenderer* renderer = Text();
  if (!renderer) return;
  renderer->text = critical ? criticalPrefix + text : text;
  renderer->color = critical ? criticalColor : normalColor;
  renderer->size = critical ? criticalSize : size;
  renderer->outline = outline;
  renderer->bold = true;
  start_ = transform().localPosition();
  if (!showing_) baseScale_ = transform().localScale();
  age_ = 0;
  showing_ = true;
  Apply();
}

void DamageNumber::OnUpdate() {
  if (!showing_) return;
  age_ += Time::deltaTime();
  Apply();
}

void DamageNumber::Apply() {
  TextRenderer* renderer = Text();
  const float life = std::max(lifetime, 1e-3f);
  const float t = age_ / life;
  // Pop: from small up past full size, then settle.
  const float pop = std::max(popTime, 1e-3f);
  float scale = 1;
  if (age_ < pop) {
    scale = 0.3f + (popScale - 0.3f) * EaseOut(age_ / pop);
  } else if (age_ < 2 * pop) {
    const float f = (age_ - pop) / pop;
    scale = popScale + (1 - popScale) * f * f * (3 - 2 * f);
  }
  transform().SetLocalScale(baseScale_ * glm::vec3(scale, scale, 1));
  transform().SetLocalPosition(start_ + glm::vec3(0, rise * EaseOut(t), 0));
  if (renderer) renderer->color.a = t < 0.6f ? 1.0f : std::max(0.0f, 1 - (t - 0.6f) / 0.4f);
  if (age_ >= life) {
    showing_ = false;
    if (destroyWhenDone) world().Destroy(object());
  }
}

}  // namespace engine
