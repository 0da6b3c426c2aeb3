#pragma once
// Keeps a virtual camera's view inside a polygon: the view, as wide and tall as it is at the current lens
// size and aspect, is moved to the nearest place where it fits wholly inside. Polygons may be concave. Where
// the view cannot fit at all (the level is shorter than the view), it is first let shrink in height, then in
// width: it centres on the narrow part and is kept inside along the other axis.
//
//   CameraConfiner: {points: [[0, 0], [60, 0], [60, 18], [0, 18]]}

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

/// The centres at which a view of some half extents fits inside a polygon.
class ConfinedRegion {
 public:
  ConfinedRegion(std::vector<glm::vec2> polygon, glm::vec2 halfExtents);
  /// The nearest centre to `centre` where the view fits (`centre` itself when it does).
  glm::vec2 Nearest(glm::vec2 centre) const;
  bool Contains(glm::vec2 centre) const;
  /// The half extents it was made for, after any shrinking to make the view fit.
  glm::vec2 halfExtents() const { return half_; }

 private:
  struct Hull {
    std::vector<glm::vec2> points;  // counter-clockwise
  };
  void Build(glm::vec2 half);
  bool InsideAnyHull(glm::vec2 p) const;

  std::vector<glm::vec2> polygon_;
  glm::vec2 half_{0, 0};
  float epsilon_ = 1e-4f;
  std::vector<Hull> hulls_;                               // each edge swept by the view
  std::vector<std::pair<glm::vec2, glm::vec2>> outline_;  // the region's outline, in pieces
};

/// On a virtual camera's object: confines its view to `points` (world units), while enabled.
class CameraConfiner : public Component {
 public:
  std::vector<glm::vec2> points;
  FIELDS(points)

  /// The nearest centre to `centre` at which a view of these half extents fits.
  glm::vec2 Confine(glm::vec2 centre, glm::vec2 halfExtents) const;

 private:
  mutable std::vector<glm::vec2> cachedPoints_;
  mutable glm::vec2 cachedHalf_{-1, -1};
  mutable std::unique_ptr<ConfinedRegion> region_;
};

}  // namespace engine
