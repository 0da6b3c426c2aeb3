/*
 * Turns a list of control points into a shape: a polyline outline, a fill of repeated sprite tiles
 * inside it, and strips of sprite along its edges. Outline flattens the points and their tangents,
 * and the fill, the strips and the bounds all start from its result. Refresh keeps the cut fill in
 * pieces_ and rebuilds it when an input differs from the copies stored at the last build. Draw
 * calls Refresh first, then works out the strips afresh each time.
 */
#include "engine/render/spline_shape.h"

#include <cmath>
#include <numbers>

#include "engine/render/draw_pass.h"
#include "engine/render/geometry.h"
#include "engine/render/lines.h"

namespace engine {

namespace {

bool Same(const ShapePoint& a, const ShapePoint& b) {
  return a.position == b.position && a.leftTangent == b.leftTangent && a.rightTangent == b.rightTangent &&
         a.mode == b.mode;
}

// Here p1 and p2 are positions, not offsets, so callers add tangents to their points first. At t =
// 0.5 the weights are 1/8, 3/8, 3/8, 1/8.
glm::vec2 Bezier(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
  const float s = 1 - t;
  return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// An index out of range gives the origin, which a real point may also hold.
glm::vec2 SplineShape::GetPosition(int index) const {
  return index >= 0 && index < pointCount() ? points[static_cast<size_t>(index)].position : glm::vec2(0);
}

void SplineShape::SetPosition(int index, glm::vec2 position) {
  if (index >= 0 && index < pointCount()) points[static_cast<size_t>(index)].position = position;
}

// The index is clamped rather than ignored: -3 inserts at the front, and anything past the end
// appends.
void SplineShape::InsertPoint(int index, glm::vec2 position) {
  index = std::clamp(index, 0, pointCount());
  ShapePoint p;
  p.position = position;
  points.insert(points.begin() + index, p);
}

void SplineShape::RemovePoint(int index) {
  if (index >= 0 && index < pointCount()) points.erase(points.begin() + index);
}

void SplineShape::SetTangentMode(int index, TangentMode mode) {
  if (index < 0 || index >= pointCount()) return;
  ShapePoint& p = points[static_cast<size_t>(index)];
  p.mode = mode;
  // The right tangent wins: the left one is overwritten by its mirror. Other modes leave both
  // stored tangents alone.
  if (mode == TangentMode::Continuous) p.leftTangent = -p.rightTangent;
}

void SplineShape::SetLeftTangent(int index, glm::vec2 tangent) {
  if (index < 0 || index >= pointCount()) return;
  ShapePoint& p = points[static_cast<size_t>(index)];
  p.leftTangent = tangent;
  if (p.mode == TangentMode::Continuous) p.rightTangent = -tangent;
}

void SplineShape::SetRightTangent(int index, glm::vec2 tangent) {
  if (index < 0 || index >= pointCount()) return;
  ShapePoint& p = points[static_cast<size_t>(index)];
  p.rightTangent = tangent;
  if (p.mode == TangentMode::Continuous) p.leftTangent = -tangent;
}

// The tangent runs parallel to the line between the neighbours, with a length of scale times half
// the mean distance to them. For (0,0), (3,4), (6,0) and scale 1, both distances are 5, giving
// (2.5, 0).
glm::vec2 SplineShape::ContinuousTangent(glm::vec2 previous, glm::vec2 point, glm::vec2 next, float scale) {
  const glm::vec2 across = next - previous;
  const float length = glm::length(across);
  // Neighbours that coincide give no direction; written negated, the test catches NaN too.
  if (!(length > 1e-6f)) return glm::vec2(0);
  const float mean = (glm::length(point - previous) + glm::length(next - point)) / 2;
  return across / length * (scale * mean / 2);
}

// Each segment adds its start and inner samples but not its end, so joints appear once and a
// closed outline does not repeat its first point. With detail 4, a curved segment adds its start
// and samples at 0.25, 0.5 and 0.75.
std::vector<glm::vec2> SplineShape::Outline() const {
  std::vector<glm::vec2> out;
  const size_t n = points.size();
  if (n == 0) return out;
  const size_t segments = closed ? n : n - 1;
  const int steps = std::clamp(detail, 1, 64);
  for (size_t i = 0; i < segments; ++i) {
    const ShapePoint& a = points[i];
    const ShapePoint& b = points[(i + 1) % n];
    const glm::vec2 out1 = a.mode == TangentMode::Linear ? glm::vec2(0) : a.rightTangent;
    const glm::vec2 in2 = b.mode == TangentMode::Linear ? glm::vec2(0) : b.leftTangent;
    out.push_back(a.position);
    if (out1 == glm::vec2(0) && in2 == glm::vec2(0)) continue;
    for (int k = 1; k < steps; ++k) {
      out.push_back(Bezier(a.position, a.position + out1, b.position + in2, b.position,
                           static_cast<float>(k) / static_cast<float>(steps)));
    }
  }
  if (!closed) out.push_back(points.back().position);
  return out;
}

void SplineShape::Refresh() const {
  const glm::vec4 params(fillOffset, 0, 0);
  if (built_ && builtClosed_ == closed && builtFill_ == fillSprite.get() && builtColor_ == glm::vec4(color) &&
      builtParams_ == params && builtDetail_ == detail && builtPoints_.size() == points.size() &&
      std::equal(points.begin(), points.end(), builtPoints_.begin(), Same))
    return;
  // The inputs are recorded before the early returns below, so a shape without a fill also counts
  // as built and is not retried until something changes.
  built_ = true;
  builtPoints_ = points;
  builtClosed_ = closed;
  builtFill_ = fillSprite.get();
  builtColor_ = color;
  builtParams_ = params;
  builtDetail_ = detail;
  pieces_.clear();
  if (!closed || !fillSprite) return;
  const std::vector<glm::vec2> outline = Outline();
  if (outline.size() < 3 || !std::all_of(outline.begin(), outline.end(), Finite)) return;
  const Sprite& s = *fillSprite;
  if (!(s.size.x > 0 && s.size.y > 0)) return;
  // The fill repeats at the sprite's size; tiles leave out half a texel at their edges, as tiled sprites do.
  const glm::vec2 inset = 0.5f / glm::max(glm::vec2(s.pixelSize), glm::vec2(1));
  const glm::vec2 du = s.uvMax - s.uvMin;
  const std::vector<int> triangles = Triangulate(outline);
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const ShapeVertex tri[3] = {{outline[static_cast<size_t>(triangles[t])]},
                                {outline[static_cast<size_t>(triangles[t + 1])]},
                                {outline[static_cast<size_t>(triangles[t + 2])]}};
    // Cutting at tile borders leaves each piece inside one cell, so its texture coordinates need
    // not wrap.
    CutAlongGrid(tri, fillOffset, s.size, [&](const ShapeVertex* corners, size_t count, glm::ivec2 cell) {
      Piece piece{s.image, {}};
      const glm::vec2 cellMin = fillOffset + glm::vec2(cell) * s.size;
      for (size_t k = 0; k < count; ++k) {
        // Position within the cell, from 0 to 1; the clamp absorbs rounding at the cuts.
        const glm::vec2 f = glm::clamp((corners[k].position - cellMin) / s.size, 0.0f, 1.0f);
        // For a sprite 16 pixels wide the inset is 1/32, so 0 to 1 becomes 0.03125 to 0.96875.
        const glm::vec2 g = inset + f * (1.0f - 2.0f * inset);
        piece.corners.push_back(
            {corners[k].position, {s.uvMin.x + du.x * g.x, s.uvMax.y - du.y * g.y}, color});
      }
      pieces_.push_back(std::move(piece));
    });
  }
}

void SplineShape::Draw(DrawContext& context) {
  Refresh();
  for (const Piece& p : pieces_) context.AddConvex(p.image, p.corners.data(), p.corners.size());
  if ((!edge && !sideEdge) || points.size() < 2) return;
  const std::vector<glm::vec2> outline = Outline();
  const size_t n = outline.size();
  const size_t segments = closed ? n : n - 1;
  if (segments == 0) return;
  // Tests a segment's direction in degrees, from -180 to 180. When edgeFrom exceeds edgeTo the
  // range passes through 180: from 135 to -135 accepts 170 and -170 but not 0.
  auto qualifies = [&](size_t i) {
    const glm::vec2 d = outline[(i + 1) % n] - outline[i];
    const float angle = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
    return edgeFrom <= edgeTo ? angle >= edgeFrom && angle <= edgeTo : angle >= edgeFrom || angle <= edgeTo;
  };
  // A strip of the sprite along `count` segments from `first`.
  auto run = [&](const Sprite& s, size_t first, size_t count, bool loop) {
    const float unit = s.size.x > 0 ? s.size.x : 1;
    std::vector<StripPoint> strip;
    float along = 0;
    // A run of count segments needs count + 1 points; on a full loop the modulo brings back the
    // first point, carrying the whole length as its texture coordinate.
    for (size_t k = 0; k <= count; ++k) {
      const glm::vec2 p = outline[(first + k) % n];
      if (!strip.empty()) along += glm::length(p - strip.back().position);
      strip.push_back({p, s.size.y, color, along / unit});
    }
    // The share of the art above its pivot row lies on the outline's left.
    AddStrip(context, std::move(strip), loop, false, &s, true, 1 - s.pivot.y);
  };
  // Runs of segments of one kind; on a closed outline a run may go round past the first point.
  auto runs = [&](bool edged, const Sprite& s) {
    size_t start = 0, matching = 0;
    for (size_t i = 0; i < segments; ++i) matching += qualifies(i) == edged ? 1 : 0;
    if (matching == 0) return;
    if (matching == segments) {
      run(s, 0, segments, closed);
      return;
    }
    // Starts at a segment of the other kind, so a run across index 0 stays whole. With six
    // segments of which 5, 0 and 1 match, start becomes 2 and one run of three begins at 5. The
    // search ends because not all segments match.
    if (closed) {
      while (qualifies(start) == edged) ++start;
    }
    for (size_t k = 0; k < segments;) {
      const size_t i = (start + k) % segments;
      if (qualifies(i) != edged) {
        ++k;
        continue;
      }
      size_t length = 0;
      while (k + length < segments && qualifies((start + k + length) % segments) == edged) ++length;
      run(s, i, length, false);
      k += length;
    }
  };
  if (sideEdge) runs(false, *sideEdge);
  if (edge) runs(true, *edge);
}

bool SplineShape::LocalBounds(glm::vec2& min, glm::vec2& max) const {
  const std::vector<glm::vec2> outline = Outline();
  if (outline.size() < 2) return false;
  min = max = outline[0];
  for (glm::vec2 p : outline) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  if (edge || sideEdge) {
    // Strips reach off the outline by a share of their sprite's height that depends on its pivot,
    // so the box grows by the taller height on every side.
    const float pad = std::max(edge ? edge->size.y : 0.0f, sideEdge ? sideEdge->size.y : 0.0f);
    min -= pad;
    max += pad;
  }
  return Finite(min) && Finite(max);
}

}  // namespace engine
