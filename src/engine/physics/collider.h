#pragma once
// Colliders: the shapes of the 2D physics. A collider joins the nearest enabled Rigidbody on its own object
// or above it and keeps its own object, tag and layer; without any body it is static and follows its
// transform when moved. Fields may be changed at any time: the simulation picks them up at the next step
// or query. Scale (negative for a mirrored object) and rotation of the transforms apply to the shape.
//
// Contacts reach every component of the collider's object, and of its body's object when that is another
// one, through the OnTrigger... and OnCollision... hooks.

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

struct ColliderRecord;
class PhysicsWorld;
class Effector;

/// The outline of a collider in its object's local space: convex pieces, circles and open polylines.
struct ColliderOutline {
  std::vector<std::vector<glm::vec2>> polygons;  ///< Solid areas (any simple polygon).
  std::vector<glm::vec3> circles;                ///< x, y, radius.
  std::vector<std::vector<glm::vec2>> chains;    ///< Open polylines of two points or more.
  float radius = 0;                              ///< Rounding of polylines and boxes.
};

class Collider : public Component {
 public:
  bool isTrigger = false;       ///< Reports overlaps and pushes nothing.
  bool usedByEffector = false;  ///< An effector on the same object acts through it.
  glm::vec2 offset{0, 0};       ///< In the object's local space.
  PhysicsMaterial material;
  FIELDS(isTrigger, usedByEffector, offset, material)

  ~Collider() override;

  /// The body this collider moves with, or null.
  Rigidbody* attachedRigidbody() const;
  /// The world bounds of its shape as the fields and transforms say now, active or not.
  Bounds bounds() const;
  /// Whether the shape covers the point now.
  bool OverlapPoint(glm::vec2 point) const;
  /// Touching after the last step (solid contact, or a trigger overlap).
  bool IsTouching(const Collider& other) const;
  bool IsTouching(const ContactFilter& filter) const;
  bool IsTouchingLayers(LayerMask mask = LayerMask::All()) const;
  /// Colliders overlapping this one now (those of its own body aside), in the order they were switched on.
  std::vector<Ref<Collider>> Overlap(const ContactFilter& filter) const;
  /// Its solid contacts after the last step, normals pointing toward this collider.
  std::vector<ContactPoint> GetContacts(const ContactFilter& filter = ContactFilter::NoFilter()) const;

  /// The shape in the object's local space, offset included.
  virtual ColliderOutline Outline() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  ColliderRecord* record_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  glm::vec2 size{1, 1};
  float edgeRadius = 0;  ///< Grows the box on every side.
  FIELDS(size, edgeRadius)
  ColliderOutline Outline() const override;
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;  ///< Scaled by the larger of the object's two scales.
  FIELDS(radius)
  ColliderOutline Outline() const override;
};

/// Any simple polygon, convex or not; it is split into convex pieces.
class PolygonCollider : public Collider {
 public:
  std::vector<glm::vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  FIELDS(points)
  ColliderOutline Outline() const override;
};

/// An open line of segments: thin ground, one-way platforms. Several points make one smooth chain, so
/// bodies slide over its joints without catching.
class EdgeCollider : public Collider {
 public:
  std::vector<glm::vec2> points{{-0.5f, 0}, {0.5f, 0}};
  float edgeRadius = 0;
  FIELDS(points, edgeRadius)
  ColliderOutline Outline() const override;
};

}  // namespace engine
