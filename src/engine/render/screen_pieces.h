#pragma once
// Quads and triangles cut into pieces of a bounded size on screen. The software renderer (screenshots,
// scripts, tests) samples very large stretched triangles wrongly: its texture arithmetic overflows. So the
// display hands every renderer pieces of a safe size, with texture coordinates and colours interpolated
// exactly as the whole shape's triangles would, all in the same draw call.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

/// A corner on screen: pixels, texture coordinates, RGBA.
struct ScreenVertex {
  glm::vec2 position{0, 0};
  glm::vec2 uv{0, 0};
  uint32_t color = 0xffffffff;
};

/// Appends a quad (corners 0 1 2 3, drawn as the triangles 0 1 2 and 0 2 3) or, when `triangle`, the
/// triangle 0 1 2, cut into pieces whose sides are at most `maxSide` pixels (up to 128 a side for shapes
/// beyond any screen). A parallelogram whose coordinates and colours vary evenly over it becomes a grid;
/// any other quad has each of its triangles cut alike, so that nothing changes where they meet.
void AppendScreenPieces(const ScreenVertex (&corners)[4], bool triangle, float maxSide,
                        std::vector<ScreenVertex>& vertices, std::vector<int>& indices);

}  // namespace engine
