#pragma once
// Collider outlines turned into shapes that Box2D accepts: convex pieces of at most eight corners, with
// collapsed, tiny, non-finite and self-crossing input dropped instead of reaching Box2D (whose checks abort
// the process). Internal to the physics files.

#include <box2d/box2d.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

/// Points closer than this are one point.
constexpr float kWeldDistance = b2_linearSlop;
/// Polygons of a smaller area have no shape.
constexpr float kMinPolygonArea = 2.5e-5f;
constexpr float kMinCircleRadius = 1e-4f;

/// The outline's pieces after `toFrame` (collider space to the body's frame).
std::vector<ShapePiece> BuildPieces(const ColliderOutline& outline, const glm::mat3& toFrame);
/// The outline's bounds after `toWorld`; a point at the transformed origin when there is no outline.
Bounds OutlineBounds(const ColliderOutline& outline, const glm::mat3& toWorld);
float PieceArea(const ShapePiece& piece);

}  // namespace engine
