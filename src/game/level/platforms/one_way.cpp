/*
 * Builds the edge colliders that a platform effector works with, and reshapes spline outlines into
 * circles. Each OnStart measures a neighbouring component once, a renderer's bounds or a spline's
 * segments, so later changes to that component leave the edges as they were laid. GetPaths depends
 * on the winding of the outline: it picks out the flat tops of a clockwise one, and UpdateCirCle
 * places its points in that same direction.
 */
#include "game/level/platforms/one_way.h"

#include <cmath>

#include "engine/render/renderers.h"

namespace game {

namespace {

/// Closer than this, two points give no direction.
constexpr float kMinLength = 1e-5f;

glm::vec2 UnitOrZero(glm::vec2 v) {
  const float length = glm::length(v);
  return length > kMinLength ? v / length : glm::vec2(0);
}

/// The unsigned angle in degrees between a direction and +x (0 for none).
float AngleToRight(glm::vec2 d) {
  if (d == glm::vec2(0)) return 0;
  // Rounding can carry the x of a unit vector just past 1, where acos gives NaN.
  return std::acos(std::clamp(d.x, -1.0f, 1.0f)) * ShapeOneWayCollider::kRadToDeg;
}

}  // namespace

void PlatformOneWayCollider::OnStart() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  auto& edge = object().AddComponent<engine::EdgeCollider>();
  edge.SetUsedByEffector(true);
  glm::vec2 min, max;
  // Without bounds both corners fall on the object's position, so the edge has zero length instead
  // of unset ends.
  if (!renderer->Bounds(min, max)) min = max = glm::vec2(transform().position());
  const engine::Transform& t = transform();
  edge.SetPoints({t.InverseTransformPoint({min.x, max.y}) + m_offset,
                  t.InverseTransformPoint({max.x, max.y}) + m_offset});
}

float ShapeOneWayCollider::MirrorAngle(glm::vec2 a, glm::vec2 b) {
  return std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)) * kRadToDeg;
}

// Walks the segments once from point 0, so a run across the seam from the last point to point 0
// comes out as two. In the clockwise square (0,0), (0,1), (1,1), (1,0), segment 1 has s = 0 and b
// = 45 and carries, while the underside has b = 225 and does not: the result is the single run {1,
// 2}.
std::vector<std::vector<int>> ShapeOneWayCollider::GetPaths(const engine::SplineShape& spline) {
  std::vector<std::vector<int>> runs;
  std::vector<int> run;
  const int n = spline.pointCount();
  auto add = [&run](int index) {
    if (std::find(run.begin(), run.end(), index) == run.end()) run.push_back(index);
  };
  auto close = [&] {
    if (run.size() >= 2) runs.push_back(run);
    run.clear();
  };
  for (int i = 0; i < n; ++i) {
    const int next = (i + 1) % n, previous = (i + n - 1) % n;
    const glm::vec2 at = spline.GetPosition(i);
    const glm::vec2 d = UnitOrZero(spline.GetPosition(next) - at);
    const glm::vec2 p = UnitOrZero(spline.GetPosition(previous) - at);
    const float s = AngleToRight(d);
    const float a = MirrorAngle({0, 1}, p);
    const float t = MirrorAngle(p, d);
    // The bisector of the corner, turned to the outside: on a clockwise outline it points up where the
    // outline runs along a top.
    float b = a + t / 2 + (t > 0 ? 180.0f : 0.0f);
    b = std::fmod(b, 360.0f);
    if (b < 0) b += 360;
    // s is near 0 for a segment running right and near 180 for one running left; the bisector then
    // tells a top from an underside.
    const bool level = s < kMaxSlope || s > 180 - kMaxSlope;
    if (level && b > 0 && b < 90) {
      add(i);
      add(next);
    } else {
      close();
    }
  }
  close();
  return runs;
}

void ShapeOneWayCollider::OnStart() {
  auto* spline = GetComponent<engine::SplineShape>();
  if (!spline) return;
  for (const std::vector<int>& run : GetPaths(*spline)) {
    auto& edge = object().AddComponent<engine::EdgeCollider>();
    edge.SetUsedByEffector(true);
    std::vector<glm::vec2> points;
    for (int index : run) points.push_back(spline->GetPosition(index));
    edge.SetPoints(std::move(points));
  }
}

void ShapeCircle::UpdateCirCle() {
  auto* spline = GetComponent<engine::SplineShape>();
  if (!spline || m_radius <= 0) return;
  // This comes to about three points per unit of radius: a radius of 5 gives steps of 24 degrees
  // and 15 points. A radius too small for one point returns before Clear, so the old outline
  // survives.
  const int count = static_cast<int>(360.0f / ((2.0f / m_radius) * 60.0f));
  if (count <= 0) return;
  // With 15 points on the full circle, an open outline gets 15 when m_piceCut is 1 and 13 when it
  // is 3.
  const int placed = spline->isOpenEnded() ? count - m_piceCut + 1 : count;
  auto pointAt = [&](int k) {
    const float theta = glm::radians(-static_cast<float>(k) * 360.0f / static_cast<float>(count));
    return glm::vec2(m_radius * std::cos(theta), m_radius * std::sin(theta));
  };
  spline->Clear();
  for (int k = 0; k < count && k < placed; ++k) spline->InsertPoint(k, pointAt(k));
  // Neighbours come from pointAt, not from the spline, so the ends of an open outline still get
  // the full circle's tangents.
  for (int k = 0; k < count && k < placed; ++k) {
    const glm::vec2 tangent = engine::SplineShape::ContinuousTangent(
        pointAt((k + count - 1) % count), pointAt(k), pointAt((k + 1) % count), kTangentScale);
    spline->SetTangentMode(k, engine::TangentMode::Continuous);
    spline->SetRightTangent(k, tangent);
    spline->SetLeftTangent(k, -tangent);
  }
}

std::vector<std::vector<glm::vec2>> DrawGizmosColliderPolygon2D::Paths() const {
  std::vector<std::vector<glm::vec2>> paths;
  if (!m_enabled || !m_collider) return paths;
  const engine::Transform& t = m_collider->transform();
  std::vector<glm::vec2> path;
  for (glm::vec2 p : m_collider->points()) path.push_back(t.TransformPoint(p + m_collider->offset()));
  if (!path.empty()) path.push_back(path.front());
  paths.push_back(std::move(path));
  return paths;
}

}  // namespace game
