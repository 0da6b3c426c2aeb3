#pragma once
// Plane geometry that the renderers share: clipping with the attributes of each corner carried along,
// triangulating outlines, cutting shapes at the edges of tiles, and stroking polylines.

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

/// A corner with what is interpolated across a shape.
struct ShapeVertex {
  glm::vec2 position;
  glm::vec2 uv{0, 0};
  glm::vec4 color{1, 1, 1, 1};
};

ShapeVertex Lerp(const ShapeVertex& a, const ShapeVertex& b, float t);

/// Keeps the part of a convex polygon on the left of the directed line a -> b (or on its right), with the
/// attributes of the new corners interpolated. The inside of a counter-clockwise polygon is left of its
/// edges.
void ClipHalfPlane(const std::vector<ShapeVertex>& in, glm::vec2 a, glm::vec2 b, bool keepLeft,
                   std::vector<ShapeVertex>& out);

/// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(std::span<const glm::vec2> polygon);

/// Triangles (three indices each) covering a simple polygon of either winding, by cutting ears. Repeated
/// and collinear points are allowed; an outline that crosses itself gives a best effort, never a hang.
std::vector<int> Triangulate(std::span<const glm::vec2> polygon);

/// Cuts a triangle along a grid of cells of `cell` size whose lines pass through `origin`, calling
/// `piece(corners, count)` with each convex part inside one cell and that cell's index.
template <class F>
void CutAlongGrid(const ShapeVertex (&triangle)[3], glm::vec2 origin, glm::vec2 cell, F&& piece);

// ---- Implementation of the template -------------------------------------------------------------------

namespace detail {
/// The convex part of `in` with the coordinate `axis` between lo and hi.
void ClipSlab(const std::vector<ShapeVertex>& in, int axis, float lo, float hi, std::vector<ShapeVertex>& tmp,
              std::vector<ShapeVertex>& out);
}  // namespace detail

template <class F>
void CutAlongGrid(const ShapeVertex (&triangle)[3], glm::vec2 origin, glm::vec2 cell, F&& piece) {
  glm::vec2 lo = triangle[0].position, hi = lo;
  for (const ShapeVertex& v : triangle) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  const glm::ivec2 first(glm::floor((lo - origin) / cell));
  const glm::ivec2 last(glm::ceil((hi - origin) / cell) - 1.0f);
  std::vector<ShapeVertex> tri(std::begin(triangle), std::end(triangle)), column, tmp, part;
  for (int x = first.x; x <= last.x; ++x) {
    detail::ClipSlab(tri, 0, origin.x + cell.x * static_cast<float>(x),
                     origin.x + cell.x * static_cast<float>(x + 1), tmp, column);
    if (column.size() < 3) continue;
    for (int y = first.y; y <= last.y; ++y) {
      detail::ClipSlab(column, 1, origin.y + cell.y * static_cast<float>(y),
                       origin.y + cell.y * static_cast<float>(y + 1), tmp, part);
      if (part.size() >= 3) piece(part.data(), part.size(), glm::ivec2(x, y));
    }
  }
}

}  // namespace engine
