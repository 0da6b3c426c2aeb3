#pragma once
// One-way ground that the hero jumps through from below and stands on from above: edge colliders laid along
// the top of a sprite or along the upward-facing parts of a spline outline, for the platform effector that
// the template puts beside them. Also the layout tool that turns an outline into a circle.

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/spline_shape.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

/// Lays one edge along the top of its renderer's bounds on its first frame.
class PlatformOneWayCollider : public engine::Component {
 public:
  glm::vec2 m_offset{0, 0};  ///< Added to both ends of the edge, in the object's space.
  FIELDS(m_offset)

 private:
  void OnStart() override;
};

/// Lays an edge along each run of nearly level, upward-facing segments of the spline outline beside it, on
/// its first frame. Only a clockwise outline faces up where it is flat on top.
class ShapeOneWayCollider : public engine::Component {
 public:
  /// Segments within this many degrees of the horizontal can carry.
  static constexpr float kMaxSlope = 20;
  static constexpr float kRadToDeg = 57.29578f;

  glm::vec2 m_offset{0, 0};  ///< Where a drawing of the runs is shifted to; the edges themselves are not.
  FIELDS(m_offset)

  /// The runs of consecutive carrying segments, each the indices of its points in outline order, once each.
  /// The outline is taken as closed.
  static std::vector<std::vector<int>> GetPaths(const engine::SplineShape& spline);
  /// The signed angle in degrees from a to b, counter-clockwise positive.
  static float MirrorAngle(glm::vec2 a, glm::vec2 b);

 private:
  void OnStart() override;
};

/// Rebuilds the spline outline beside it as a circle of `m_radius`, a point every 2 / `m_radius` radians
/// or so, with smooth tangents. A layout operation.
class ShapeCircle : public engine::Component {
 public:
  static constexpr float kTangentScale = 0.71f;

  float m_radius = 5;
  int m_piceCut = 1;  ///< Points left out of an open outline.
  FIELDS(m_radius, m_piceCut)
  METHODS(UpdateCirCle)

  void UpdateCirCle();
};

/// Names a polygon collider whose outline a level editor draws, in cyan.
class DrawGizmosColliderPolygon2D : public engine::Component {
 public:
  engine::Ref<engine::PolygonCollider> m_collider;
  bool m_enabled = false;
  FIELDS(m_collider, m_enabled)

  /// The closed outlines to draw, in world space: none unless enabled.
  std::vector<std::vector<glm::vec2>> Paths() const;
};

}  // namespace game
