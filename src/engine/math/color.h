#pragma once
// The colour type shared by drawing, tweens and content.

#include <glm/glm.hpp>

namespace engine {

/// A colour with alpha, components from 0 to 1.
struct Color : glm::vec4 {
  using glm::vec4::vec4;
  Color() : glm::vec4(1, 1, 1, 1) {}
  Color(const glm::vec4& v) : glm::vec4(v) {}  // NOLINT: a vector converts
};

}  // namespace engine
