/*
 * Cuts convex polygons against straight lines and splits outlines into triangles. Both clipping
 * functions hand ClipBy a signed distance, and it walks the edges once, keeping corners on the
 * non-negative side and adding a blended corner at each crossing. Triangulate never moves or adds
 * points: it works on a shrinking ring of indices into the caller's outline.
 */
#include "engine/render/geometry.h"

#include <cmath>

namespace engine {

ShapeVertex Lerp(const ShapeVertex& a, const ShapeVertex& b, float t) {
  return ShapeVertex{a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
                     a.color + (b.color - a.color) * t};
}

namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

/// Keeps the corners where side(v) >= 0, cutting the edges that cross 0.
template <class Side>
void ClipBy(const std::vector<ShapeVertex>& in, Side side, std::vector<ShapeVertex>& out) {
  // Emptied before `in` is read, so the two must be different vectors.
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const ShapeVertex& a = in[i];
    const ShapeVertex& b = in[(i + 1) % n];
    const float sa = side(a.position), sb = side(b.position);
    if (sa >= 0) out.push_back(a);
    if ((sa >= 0) != (sb >= 0)) {
      // The signs differ here, so the divisor is never 0. Distances 3 and -1 give t = 0.75. A
      // corner exactly on the line whose next corner is outside is added twice, so results can
      // hold repeated points.
      const float t = sa / (sa - sb);
      out.push_back(Lerp(a, b, std::clamp(t, 0.0f, 1.0f)));
    }
  }
  if (out.size() < 3) out.clear();
}

}  // namespace

void ClipHalfPlane(const std::vector<ShapeVertex>& in, glm::vec2 a, glm::vec2 b, bool keepLeft,
                   std::vector<ShapeVertex>& out) {
  // Left unnormalised, since its length cancels out in the ratio t. If a equals b, every distance
  // is 0 and the polygon is kept whole.
  const glm::vec2 d = b - a;
  const float sign = keepLeft ? 1.0f : -1.0f;
  ClipBy(
      in, [&](glm::vec2 p) { return sign * Cross(d, p - a); }, out);
}

namespace detail {
void ClipSlab(const std::vector<ShapeVertex>& in, int axis, float lo, float hi, std::vector<ShapeVertex>& tmp,
              std::vector<ShapeVertex>& out) {
  // Cuts at lo into tmp, then at hi into out. Both limits are inclusive, so neighbouring slabs
  // share their common edge without a gap.
  ClipBy(
      in, [&](glm::vec2 p) { return p[axis] - lo; }, tmp);
  if (tmp.empty()) {
    out.clear();
    return;
  }
  ClipBy(
      tmp, [&](glm::vec2 p) { return hi - p[axis]; }, out);
}
}  // namespace detail

float SignedArea2(std::span<const glm::vec2> polygon) {
  float area = 0;
  // The modulo closes the outline. A counter-clockwise unit square sums to 2, an empty outline to
  // 0.
  for (size_t i = 0, n = polygon.size(); i < n; ++i) area += Cross(polygon[i], polygon[(i + 1) % n]);
  return area;
}

std::vector<int> Triangulate(std::span<const glm::vec2> polygon) {
  std::vector<int> out;
  std::vector<int> ring;
  // Repeated points would make zero-length edges that no ear test handles well.
  for (int i = 0; i < static_cast<int>(polygon.size()); ++i) {
    if (!ring.empty() && glm::all(glm::equal(polygon[ring.back()], polygon[i]))) continue;
    ring.push_back(i);
  }
  while (ring.size() > 1 && glm::all(glm::equal(polygon[ring.front()], polygon[ring.back()])))
    ring.pop_back();
  if (ring.size() < 3) return out;
  // Multiplying by this lets the same tests serve both windings; the triangles keep the winding of
  // the outline.
  const float orientation = SignedArea2(polygon) >= 0 ? 1.0f : -1.0f;
  auto convex = [&](glm::vec2 a, glm::vec2 b, glm::vec2 c) { return orientation * Cross(b - a, c - b) > 0; };
  auto inside = [&](glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float d1 = orientation * Cross(b - a, p - a), d2 = orientation * Cross(c - b, p - b),
                d3 = orientation * Cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
  };
  // Bounds the tries since the last removal, so an outline without ears ends the loop instead of
  // circling forever.
  size_t guard = ring.size() * ring.size() + 8;
  size_t i = 0;
  while (ring.size() > 3 && guard-- > 0) {
    const size_t n = ring.size();
    const int ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
    const glm::vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
    bool ear = convex(a, b, c);
    for (size_t k = 0; ear && k < n; ++k) {
      const int j = ring[k];
      if (j == ia || j == ib || j == ic) continue;
      const glm::vec2 p = polygon[j];
      // An outline may return to an earlier point. The inclusive test would count that copy as
      // inside and block the ear.
      if (glm::all(glm::equal(p, a)) || glm::all(glm::equal(p, b)) || glm::all(glm::equal(p, c))) continue;
      if (inside(p, a, b, c)) ear = false;
    }
    // A straight corner adds no area: drop it without a triangle.
    const bool flat = std::abs(Cross(b - a, c - b)) <= 1e-12f;
    if (ear || flat) {
      if (!flat) out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
      // The index now names the corner after the removed one; the modulo wraps it when the last
      // entry went.
      i = i % ring.size();
      guard = ring.size() * ring.size() + 8;
    } else {
      i = (i + 1) % n;
    }
  }
  if (ring.size() == 3) {
    const glm::vec2 a = polygon[ring[0]], b = polygon[ring[1]], c = polygon[ring[2]];
    if (std::abs(Cross(b - a, c - b)) > 1e-12f) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  } else if (ring.size() > 3) {
    // No ear found (the outline crosses itself): a fan covers most of it.
    for (size_t k = 1; k + 1 < ring.size(); ++k) out.insert(out.end(), {ring[0], ring[k], ring[k + 1]});
  }
  return out;
}

}  // namespace engine
