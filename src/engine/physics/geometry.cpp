/*
 * Turns a collider's outline of polygons, circles and chains into the shape pieces Box2D can take,
 * and measures bounds and areas. BuildPieces maps the outline into the wanted frame, welds close
 * points and makes polygons counter-clockwise; convex ones then go straight to AddConvex, the rest
 * through EarClip, which passes its triangles to AddConvex too. That makes AddConvex the one gate
 * where hull, corner limit and minimum area are enforced. OutlineBounds reads the outline itself,
 * so it also covers parts too small to become pieces. No state is kept between calls.
 */
#include "engine/physics/detail/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1)); }

bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Twice the signed area of triangle o, a, b: positive for a left turn at a, 0 when collinear.
// (0,0), (1,0), (0,1) gives 1.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<glm::vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const glm::vec2 u = p[i], v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Drops points that sit on the previous one (and a last point on the first, for closed outlines).
void Weld(std::vector<glm::vec2>& p, bool closed) {
  std::vector<glm::vec2> out;
  for (glm::vec2 q : p) {
    // Measured from the last kept point, not the last seen one, so a long run of closely spaced
    // points is thinned rather than lost.
    if (out.empty() || glm::distance(out.back(), q) >= kWeldDistance) out.push_back(q);
  }
  while (closed && out.size() > 1 && glm::distance(out.front(), out.back()) < kWeldDistance) out.pop_back();
  p.swap(out);
}

// Counter-clockwise convex hull without collinear or welded points.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> p) {
  // The two hull passes need this order, and it brings duplicates together for Weld.
  std::sort(p.begin(), p.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  Weld(p, false);
  if (p.size() < 3) return {};
  std::vector<glm::vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The upper side, walked back from the second last point. The bound t keeps it from popping
  // corners of the finished lower side.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The walk back ends on the starting point again, so the last entry is a repeat.
  h.resize(k - 1);
  Weld(h, true);
  return h;
}

bool Convex(const std::vector<glm::vec2>& p) {
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    // Assumes counter-clockwise points. The small tolerance lets flat corners pass; Hull removes
    // them later.
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
  }
  return true;
}

void AddConvex(const std::vector<glm::vec2>& points, std::vector<ShapePiece>& out) {
  const std::vector<glm::vec2> hull = Hull(points);
  if (hull.size() < 3 || SignedArea(hull) < kMinPolygonArea) return;
  auto emit = [&](const std::vector<glm::vec2>& corners) {
    // Checked for each fan piece as well, since a large hull can still yield a sliver.
    if (corners.size() < 3 || SignedArea(corners) < kMinPolygonArea) return;
    ShapePiece piece;
    piece.kind = ShapePiece::Polygon;
    for (glm::vec2 c : corners) piece.points.emplace_back(c.x, c.y);
    out.push_back(std::move(piece));
  };
  if (hull.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
    emit(hull);
    return;
  }
  // A fan of pieces from the first corner, each sharing an edge with the next.
  const size_t step = b2_maxPolygonVertices - 2;
  // With a limit of 8 the step is 6: a hull of 10 corners gives 0-7, then 0, 7, 8, 9. Corner 7 is
  // in both, so no gap opens between them.
  for (size_t i = 1; i + 1 < hull.size(); i += step) {
    std::vector<glm::vec2> corners{hull[0]};
    for (size_t j = i; j <= std::min(i + step, hull.size() - 1); ++j) corners.push_back(hull[j]);
    emit(corners);
  }
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Splits a counter-clockwise simple polygon into triangles by clipping ears.
void EarClip(std::vector<glm::vec2> p, std::vector<ShapePiece>& out) {
  // Each round removes a corner or returns, so this count is only a backstop.
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
      const glm::vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(a, b, c) <= 1e-9f) continue;  // a reflex or flat corner is no ear
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        // A corner on the triangle's border counts as inside and blocks the ear.
        if (InTriangle(p[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      AddConvex({a, b, c}, out);
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      // The erase has shifted the indices and made n stale, so the search starts over.
      break;
    }
    if (!clipped) {
      // Self-crossing or flat leftovers: drop one flat corner and go on, or give up on the rest.
      bool dropped = false;
      for (size_t i = 0, n = p.size(); i < n && !dropped; ++i) {
        if (std::abs(Cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) <= 1e-9f) {
          p.erase(p.begin() + static_cast<long>(i));
          dropped = true;
        }
      }
      if (!dropped) return;
    }
  }
  if (p.size() == 3) AddConvex(p, out);
}

// A circle stays a circle under uneven scale and takes the larger axis: scale (2, 3) turns radius
// 1 into 3.
float ScaleOf(const glm::mat3& m) {
  return std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
}

}  // namespace

std::vector<ShapePiece> BuildPieces(const ColliderOutline& outline, const glm::mat3& toFrame) {
  std::vector<ShapePiece> out;
  for (const auto& polygon : outline.polygons) {
    std::vector<glm::vec2> p;
    p.reserve(polygon.size());
    bool finite = true;
    for (glm::vec2 q : polygon) {
      const glm::vec2 t = Apply(toFrame, q);
      finite = finite && Finite(t);
      p.push_back(t);
    }
    // One bad point discards the whole polygon, while a chain below loses just that point and
    // joins its neighbours.
    if (!finite) continue;
    Weld(p, true);
    if (p.size() < 3) continue;
    const float area = SignedArea(p);
    if (std::abs(area) < kMinPolygonArea) continue;
    if (area < 0) std::reverse(p.begin(), p.end());  // a mirror turns the outline around
    if (Convex(p)) {
      AddConvex(p, out);
    } else {
      EarClip(p, out);
    }
  }
  const float scale = ScaleOf(toFrame);
  for (glm::vec3 c : outline.circles) {
    const glm::vec2 center = Apply(toFrame, glm::vec2(c));
    const float r = std::abs(c.z) * scale;
    if (!Finite(center) || !std::isfinite(r) || r < kMinCircleRadius) continue;
    ShapePiece piece;
    piece.kind = ShapePiece::Circle;
    piece.points.emplace_back(center.x, center.y);
    piece.radius = r;
    out.push_back(std::move(piece));
  }
  for (const auto& chain : outline.chains) {
    std::vector<glm::vec2> p;
    for (glm::vec2 q : chain) {
      const glm::vec2 t = Apply(toFrame, q);
      if (Finite(t)) p.push_back(t);
    }
    Weld(p, false);
    if (p.size() < 2) continue;
    ShapePiece piece;
    piece.kind = p.size() == 2 ? ShapePiece::Edge : ShapePiece::Chain;
    for (glm::vec2 q : p) piece.points.emplace_back(q.x, q.y);
    const float r = std::isfinite(outline.radius) ? std::max(outline.radius, 0.0f) * scale : 0;
    // The outline's radius comes on top of Box2D's own skin, so a radius of 0 still leaves that
    // skin.
    piece.radius = b2_polygonRadius + r;
    out.push_back(std::move(piece));
  }
  return out;
}

Bounds OutlineBounds(const ColliderOutline& outline, const glm::mat3& toWorld) {
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  bool any = false;
  auto add = [&](glm::vec2 p, float r) {
    if (!Finite(p) || !std::isfinite(r)) return;
    lo = glm::min(lo, p - r);
    hi = glm::max(hi, p + r);
    any = true;
  };
  for (const auto& polygon : outline.polygons) {
    for (glm::vec2 q : polygon) add(Apply(toWorld, q), 0);
  }
  const float scale = ScaleOf(toWorld);
  for (glm::vec3 c : outline.circles) add(Apply(toWorld, glm::vec2(c)), std::abs(c.z) * scale);
  const float r = std::isfinite(outline.radius) ? std::max(outline.radius, 0.0f) * scale : 0;
  for (const auto& chain : outline.chains) {
    for (glm::vec2 q : chain) add(Apply(toWorld, q), r);
  }
  // With no finite point, lo and hi still hold their inverted start values; an empty box at the
  // frame's origin is returned instead.
  if (!any) {
    const glm::vec2 origin = Apply(toWorld, {0, 0});
    return {Finite(origin) ? origin : glm::vec2(0), {0, 0}};
  }
  return Bounds::FromMinMax(lo, hi);
}

float PieceArea(const ShapePiece& piece) {
  switch (piece.kind) {
    case ShapePiece::Polygon: {
      float a = 0;
      for (size_t i = 0, n = piece.points.size(); i < n; ++i) {
        const b2Vec2 u = piece.points[i], v = piece.points[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
      }
      return std::abs(a) * 0.5f;
    }
    case ShapePiece::Circle: return std::numbers::pi_v<float> * piece.radius * piece.radius;
    // Edges and chains enclose nothing, so they add no area.
    default: return 0;
  }
}

}  // namespace engine
