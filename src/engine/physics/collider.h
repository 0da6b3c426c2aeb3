#pragma once
// Colliders: the shapes of the 2D physics. A collider joins the nearest enabled Rigidbody on its own object
// or above it and keeps its own object, tag and layer; without any body it is static and follows its
// transform when moved. Its fields are set through setters at any time: the simulation picks a change up at
// the next step or query, and a collider that neither moves nor changes costs nothing per step. Scale
// (negative for a mirrored object) and rotation of the transforms apply to the shape.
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
  /// Reports overlaps and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) { Set(isTrigger_, trigger); }
  /// An effector on the same object acts through it.
  bool usedByEffector() const { return usedByEffector_; }
  void SetUsedByEffector(bool used) { Set(usedByEffector_, used); }
  /// In the object's local space.
  glm::vec2 offset() const { return offset_; }
  void SetOffset(glm::vec2 offset) { Set(offset_, offset); }
  const PhysicsMaterial& material() const { return material_; }
  void SetMaterial(const PhysicsMaterial& material);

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
  /// Writes a field; a change has the simulation bring the shape up to date at the next step or query.
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  void Changed();

 private:
  friend class PhysicsWorld;
  friend struct ::engine::Reflect;
  // Content, copies and the inspector reach the fields here: each visit counts as a change.
  void VisitOwnFields_(FieldVisitor& visitor);

  bool isTrigger_ = false;
  bool usedByEffector_ = false;
  glm::vec2 offset_{0, 0};
  PhysicsMaterial material_;
  ColliderRecord* record_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  glm::vec2 size() const { return size_; }
  void SetSize(glm::vec2 size) { Set(size_, size); }
  /// Grows the box on every side.
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius) { Set(edgeRadius_, radius); }
  ColliderOutline Outline() const override;

 private:
  friend struct ::engine::Reflect;
  void VisitOwnFields_(FieldVisitor& visitor);
  glm::vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

class CircleCollider : public Collider {
 public:
  /// Scaled by the larger of the object's two scales.
  float radius() const { return radius_; }
  void SetRadius(float radius) { Set(radius_, radius); }
  ColliderOutline Outline() const override;

 private:
  friend struct ::engine::Reflect;
  void VisitOwnFields_(FieldVisitor& visitor);
  float radius_ = 0.5f;
};

/// Any simple polygon, convex or not; it is split into convex pieces.
class PolygonCollider : public Collider {
 public:
  const std::vector<glm::vec2>& points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> points);
  ColliderOutline Outline() const override;

 private:
  friend struct ::engine::Reflect;
  void VisitOwnFields_(FieldVisitor& visitor);
  std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

/// An open line of segments: thin ground, one-way platforms. Several points make one smooth chain, so
/// bodies slide over its joints without catching.
class EdgeCollider : public Collider {
 public:
  const std::vector<glm::vec2>& points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> points);
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius) { Set(edgeRadius_, radius); }
  ColliderOutline Outline() const override;

 private:
  friend struct ::engine::Reflect;
  void VisitOwnFields_(FieldVisitor& visitor);
  std::vector<glm::vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  float edgeRadius_ = 0;
};

}  // namespace engine
