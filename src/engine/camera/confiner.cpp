#include "engine/camera/confiner.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A centre c is good when the view's rectangle R about it lies inside the polygon P: c is inside P and no
// edge of P enters R's interior, that is, c lies in no edge swept by the view (the Minkowski sum of the edge
// and R, a convex hull of eight corners). The region's outline is made of the pieces of those hulls' sides
// that are good themselves; the nearest good point to a bad one lies on it. When the view is smaller than
// every part of the polygon (h > 0), no point of P's own outline is good, so the sides of the hulls are all
// there is to it.

namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> p) {
  std::sort(p.begin(), p.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<glm::vec2> hull(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], p[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(hull[k - 1] - hull[k - 2], p[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = p[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

bool InsidePolygon(const std::vector<glm::vec2>& poly, glm::vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const glm::vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

glm::vec2 NearestOnSegment(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  const glm::vec2 d = b - a;
  const float length2 = glm::dot(d, d);
  if (length2 <= 0) return a;
  return a + d * std::clamp(glm::dot(p - a, d) / length2, 0.0f, 1.0f);
}

}  // namespace

ConfinedRegion::ConfinedRegion(std::vector<glm::vec2> polygon, glm::vec2 halfExtents) {
  for (glm::vec2 p : polygon) {
    if (polygon_.empty() || polygon_.back() != p) polygon_.push_back(p);
  }
  while (polygon_.size() > 1 && polygon_.front() == polygon_.back()) polygon_.pop_back();
  half_ = glm::max(halfExtents, glm::vec2(0));
  if (polygon_.size() < 3) return;
  glm::vec2 low = polygon_[0], high = polygon_[0];
  for (glm::vec2 p : polygon_) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const float scale = std::max({1.0f, high.x - low.x, high.y - low.y});
  epsilon_ = 1e-5f * scale;
  Build(half_);
  if (!outline_.empty()) return;
  // The view fits nowhere: find the widest view (up to its width) that fits with no height, then the tallest
  // of that width.
  const float least = 20 * epsilon_;
  auto fits = [this](glm::vec2 half) {
    Build(half);
    return !outline_.empty();
  };
  auto search = [&fits](glm::vec2 lo, glm::vec2 hi) {  // lo fits, hi does not
    for (int i = 0; i < 16; ++i) {
      const glm::vec2 mid = 0.5f * (lo + hi);
      (fits(mid) ? lo : hi) = mid;
    }
    return lo;
  };
  glm::vec2 flat(half_.x, std::min(least, half_.y));
  if (!fits(flat)) {
    const glm::vec2 dot(std::min(least, half_.x), flat.y);
    if (!fits(dot)) return;  // a polygon thinner than a hair: nothing is kept
    flat = search(dot, flat);
  }
  half_ = search(flat, glm::vec2(flat.x, half_.y));
  Build(half_);
}

void ConfinedRegion::Build(glm::vec2 half) {
  hulls_.clear();
  outline_.clear();
  const size_t n = polygon_.size();
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = polygon_[i], b = polygon_[(i + 1) % n];
    std::vector<glm::vec2> corners;
    for (glm::vec2 end : {a, b}) {
      for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) corners.push_back(end + glm::vec2(sx * half.x, sy * half.y));
      }
    }
    hulls_.push_back({ConvexHull(std::move(corners))});
  }
  for (size_t h = 0; h < hulls_.size(); ++h) {
    const std::vector<glm::vec2>& sides = hulls_[h].points;
    for (size_t s = 0; s < sides.size(); ++s) {
      const glm::vec2 p0 = sides[s], p1 = sides[(s + 1) % sides.size()];
      const glm::vec2 d = p1 - p0;
      // The stretches of this side (as shares of it) that lie inside no other hull.
      std::vector<std::pair<float, float>> kept{{0.0f, 1.0f}};
      for (size_t o = 0; o < hulls_.size() && !kept.empty(); ++o) {
        if (o == h) continue;
        const std::vector<glm::vec2>& hull = hulls_[o].points;
        float tl = 0, th = 1;
        bool inside = hull.size() >= 3;
        for (size_t e = 0; e < hull.size() && inside; ++e) {
          const glm::vec2 a = hull[e], edge = hull[(e + 1) % hull.size()] - a;
          const float along = Cross(edge, p0 - a) - epsilon_ * glm::length(edge);
          const float rate = Cross(edge, d);
          if (std::abs(rate) < 1e-12f) {
            inside = along > 0;
          } else if (rate > 0) {
            tl = std::max(tl, -along / rate);
          } else {
            th = std::min(th, -along / rate);
          }
          if (tl >= th) inside = false;
        }
        if (!inside) continue;
        std::vector<std::pair<float, float>> rest;
        for (auto [from, to] : kept) {
          if (th <= from || tl >= to) {
            rest.emplace_back(from, to);
            continue;
          }
          if (tl > from) rest.emplace_back(from, tl);
          if (th < to) rest.emplace_back(th, to);
        }
        kept.swap(rest);
      }
      const float length = glm::length(d);
      for (auto [from, to] : kept) {
        if ((to - from) * length <= epsilon_) continue;
        const glm::vec2 a = p0 + from * d, b = p0 + to * d;
        if (InsidePolygon(polygon_, 0.5f * (a + b))) outline_.emplace_back(a, b);
      }
    }
  }
}

bool ConfinedRegion::InsideAnyHull(glm::vec2 p) const {
  for (const Hull& hull : hulls_) {
    const std::vector<glm::vec2>& h = hull.points;
    if (h.size() < 3) continue;
    bool inside = true;
    for (size_t e = 0; e < h.size() && inside; ++e) {
      const glm::vec2 edge = h[(e + 1) % h.size()] - h[e];
      inside = Cross(edge, p - h[e]) > epsilon_ * glm::length(edge);
    }
    if (inside) return true;
  }
  return false;
}

bool ConfinedRegion::Contains(glm::vec2 centre) const {
  if (polygon_.size() < 3) return true;
  return InsidePolygon(polygon_, centre) && !InsideAnyHull(centre);
}

glm::vec2 ConfinedRegion::Nearest(glm::vec2 centre) const {
  if (outline_.empty() || Contains(centre)) return centre;
  glm::vec2 best = centre;
  float bestDistance = INFINITY;
  for (const auto& [a, b] : outline_) {
    const glm::vec2 p = NearestOnSegment(a, b, centre);
    const float distance = glm::dot(p - centre, p - centre);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = p;
    }
  }
  return best;
}

glm::vec2 CameraConfiner::Confine(glm::vec2 centre, glm::vec2 halfExtents) const {
  if (!region_ || cachedHalf_ != halfExtents || cachedPoints_ != points) {
    cachedPoints_ = points;
    cachedHalf_ = halfExtents;
    region_ = std::make_unique<ConfinedRegion>(points, halfExtents);
  }
  return region_->Nearest(centre);
}

}  // namespace engine
