/*
 * Turns a tween's progress into the eased share of its change, and lists the names by which
 * content picks a curve. Most families are written once, as the curve that starts slowly, and the
 * templates Out and InOut derive the other two forms from it by mirroring. Bounce and elastic are
 * written from their out form instead, and the in form mirrors that. The functions keep no state;
 * the name list is built on first use and relies on the order of the enum.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// An elastic swing toward 1: amplitude 1, a period of 0.3 of the tween.
float OutElastic(float t) {
  if (t <= 0) return 0;
  // The formula alone would leave about 1.0005 at t = 1, and the value would not land on its end.
  if (t >= 1) return 1;
  constexpr float period = 0.3f;
  return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
}

float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float period = 0.45f;
  const float s = period / 4;
  // Maps progress to -1..1, so that the swing grows up to the middle and fades after it. Both
  // branches give 0.5 at u = 0.
  const float u = 2 * t - 1;
  if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / period);
  return 0.5f * std::pow(2.0f, -10 * u) * std::sin((u - s) * (2 * kPi) / period) + 1;
}

// The out form of an in curve, and the in-out form that joins the two at the middle.
template <class F>
float Out(F in, float t) {
  // Turns the curve by half a turn: quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
  return 1 - in(1 - t);
}
template <class F>
float InOut(F in, float t) {
  // Each half runs the in curve at double speed and half height. Quad gives 0.125 at 0.25 and
  // 0.875 at 0.75.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

// `t` is not clamped here, so callers keep it within 0 to 1. The overshoot matters to the Back
// curves alone.
float EaseValue(Ease ease, float t, float overshoot) {
  const auto quad = [](float x) { return x * x; };
  const auto cubic = [](float x) { return x * x * x; };
  const auto quart = [](float x) { return x * x * x * x; };
  const auto quint = [](float x) { return x * x * x * x * x; };
  const auto sine = [](float x) { return 1 - std::cos(x * kHalfPi); };
  // Without the test the curve would start at 2 to the power of -10, about 0.001, and not at 0.
  const auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
  // Keeps the root from a negative number, and so from NaN, should rounding lift x above 1.
  const auto circ = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
  // Runs below 0 until x reaches overshoot / (overshoot + 1), about 0.63 for the default.
  const auto back = [overshoot](float x) { return x * x * ((overshoot + 1) * x - overshoot); };
  const auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
  switch (ease) {
    case Ease::Linear: return t;
    // The end is pinned because the cosine of a rounded half pi is not exactly 0.
    case Ease::InSine: return t >= 1 ? 1 : sine(t);
    case Ease::OutSine: return t >= 1 ? 1 : std::sin(t * kHalfPi);
    case Ease::InOutSine: return t >= 1 ? 1 : -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return quad(t);
    case Ease::Unset:
    case Ease::OutQuad: return Out(quad, t);
    case Ease::InOutQuad: return InOut(quad, t);
    case Ease::InCubic: return cubic(t);
    case Ease::OutCubic: return Out(cubic, t);
    case Ease::InOutCubic: return InOut(cubic, t);
    case Ease::InQuart: return quart(t);
    case Ease::OutQuart: return Out(quart, t);
    case Ease::InOutQuart: return InOut(quart, t);
    case Ease::InQuint: return quint(t);
    case Ease::OutQuint: return Out(quint, t);
    case Ease::InOutQuint: return InOut(quint, t);
    case Ease::InExpo: return t >= 1 ? 1 : expo(t);
    case Ease::OutExpo: return t >= 1 ? 1 : Out(expo, t);
    case Ease::InOutExpo: return t >= 1 ? 1 : InOut(expo, t);
    case Ease::InCirc: return circ(t);
    case Ease::OutCirc: return Out(circ, t);
    case Ease::InOutCirc: return InOut(circ, t);
    case Ease::InElastic: return 1 - OutElastic(1 - t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBack: return back(t);
    case Ease::OutBack: return Out(back, t);
    case Ease::InOutBack: return InOut(back, t);
    case Ease::InBounce: return bounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(bounce, t);
  }
  // Reached by a value outside the enum, which then moves linearly.
  return t;
}

const std::vector<std::pair<std::string, int>>& EnumNames<Ease>::List() {
  static const std::vector<std::pair<std::string, int>> list = [] {
    // A name's index is its enum value, so the order must follow the enum. The assertion below
    // catches a missing name but not two that are swapped.
    static constexpr const char* kNames[] = {
        "Unset",     "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
        "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart",
        "InQuint",   "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",
        "OutCirc",   "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",
        "InOutBack", "InBounce",  "OutBounce",  "InOutBounce"};
    static_assert(std::size(kNames) == static_cast<size_t>(Ease::InOutBounce) + 1);
    std::vector<std::pair<std::string, int>> out;
    for (size_t i = 0; i < std::size(kNames); ++i) out.emplace_back(kNames[i], static_cast<int>(i));
    return out;
  }();
  return list;
}

}  // namespace engine
