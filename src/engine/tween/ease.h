#pragma once
// Ease curves: how a tween's progress (0 to 1 in time) maps to the share of its change. Content names them
// ("OutQuad", "InBack"); Unset stands for the default, out-quad for tweens and linear for sequences.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// clang-format off
enum class Ease : uint8_t {
  Unset,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// How far the Back eases swing past their ends.
inline constexpr float kBackOvershoot = 1.70158f;

/// The eased share at progress `t` (0 to 1). Back and Elastic leave 0..1 on the way; every ease gives 0 at
/// 0 and 1 at 1. Unset evaluates as OutQuad.
float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot);

template <class E>
struct EnumNames;
/// Content names of the eases (the names of the enum's values), for fields of type Ease.
template <>
struct EnumNames<Ease> {
  static constexpr bool kNamed = true;
  static const std::vector<std::pair<std::string, int>>& List();
};

}  // namespace engine
