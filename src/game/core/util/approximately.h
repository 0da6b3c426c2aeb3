#pragma once
// Float equality with a tolerance: the difference is below a millionth of the larger magnitude, or below
// eight times the smallest positive float for numbers near zero.

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

inline bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8);
}

}  // namespace game
