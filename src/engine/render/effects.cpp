/*
 * Draws a light as one glow quad or a fan of wedges, and animates a popping number from a single
 * age counter. PointLight works straight from its fields at each draw. DamageNumber starts with
 * ShowText, which stores the starting position and scale; OnUpdate then adds game time and Apply
 * recomputes everything from those stored values, not from the previous frame, so nothing drifts.
 */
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
  // Rounds to the nearest glow: radius 3 with innerRadius 1 gives 0.333 * 7 = 2.33, so glow 2,
  // fully bright out to 2/7 of the radius.
  const int k =
      std::clamp(static_cast<int>(std::lround(core * (BuiltinArt::kGlows - 1))), 0, BuiltinArt::kGlows - 1);
  const float gain = std::max(intensity, 0.0f);
  const Color tint(color.r * gain, color.g * gain, color.b * gain, color.a);
  const glm::vec2 uvMin = art.GlowUvMin(k), uvMax = art.GlowUvMax(k);
  if (!(outerAngle < 360)) {
    context.AddQuad(art.glows, glm::vec2(-radius), glm::vec2(radius), uvMin, uvMax, tint);
    return;
  }
  // A cone: a fan of thin wedges cut from the round glow, fading between the inner and outer angles.
  const float outer = std::max(outerAngle, 0.0f) * 0.5f;
  const float inner = std::clamp(innerAngle, 0.0f, outerAngle) * 0.5f;
  if (!(outer > 0)) return;
  // Gives the rim point at an angle from local up, counter-clockwise when positive. The v
  // coordinate is flipped because uvMin is the image's top. With outerAngle 90 and innerAngle 60,
  // the corner at 37.5 degrees gets (45 - 37.5) / 15 = half the alpha; equal angles skip the
  // division and leave a hard edge.
  const auto corner = [&](float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 at(-std::sin(a) * radius, std::cos(a) * radius);
    const glm::vec2 unit = at / radius * 0.5f + 0.5f;
    const float fade =
        outer > inner ? std::clamp((outer - std::abs(degrees)) / (outer - inner), 0.0f, 1.0f) : 1;
    Color c = tint;
    c.a *= fade;
    return DrawVertex{
        at, {uvMin.x + unit.x * (uvMax.x - uvMin.x), uvMin.y + (1 - unit.y) * (uvMax.y - uvMin.y)}, c};
  };
  const DrawVertex centre{{0, 0}, (uvMin + uvMax) * 0.5f, tint};
  // At most 10 degrees each, so the straight outer edges stay close to the circle: 90 degrees
  // takes 9 wedges.
  const int wedges = std::max(1, static_cast<int>(std::ceil(outer * 2 / 10)));
  for (int i = 0; i < wedges; ++i) {
    const float from = -outer + outer * 2 * static_cast<float>(i) / static_cast<float>(wedges);
    const float to = -outer + outer * 2 * static_cast<float>(i + 1) / static_cast<float>(wedges);
    const DrawVertex corners[3] = {centre, corner(from), corner(to)};
    context.AddTriangle(art.glows, corners);
  }
}

// Covers the whole disc even when only a cone is drawn.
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
  // The position is taken afresh on each call, but the scale only when idle: during a show it
  // already includes the pop, which would compound.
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
    // With the defaults this runs from 0.3 through about 1.44 at 0.07 s to 1.6 at 0.14 s; the
    // smoothstep below returns it to 1 at 0.28 s.
    scale = 0.3f + (popScale - 0.3f) * EaseOut(age_ / pop);
  } else if (age_ < 2 * pop) {
    const float f = (age_ - pop) / pop;
    scale = popScale + (1 - popScale) * f * f * (3 - 2 * f);
  }
  transform().SetLocalScale(baseScale_ * glm::vec3(scale, scale, 1));
  transform().SetLocalPosition(start_ + glm::vec3(0, rise * EaseOut(t), 0));
  // Replaces the chosen colour's own alpha; t = 0.8 gives 0.5.
  if (renderer) renderer->color.a = t < 0.6f ? 1.0f : std::max(0.0f, 1 - (t - 0.6f) / 0.4f);
  if (age_ >= life) {
    showing_ = false;
    if (destroyWhenDone) world().Destroy(object());
  }
}

}  // namespace engine
