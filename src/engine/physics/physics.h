#pragma once
// 2D physics: the types that queries and contact callbacks hand out, and the queries and settings of the
// running world's simulation. Units are world units and seconds; angles are degrees, counter-clockwise.
//
// Every query first brings the simulation up to date with the scene (written transforms, colliders and
// bodies switched on or off, re-parenting), so it is right at once: during creation, right after a move or
// an activation, and at time scale 0. Changed fields of colliders and bodies are taken up by the next step,
// the first query of the next frame or after any transform write, or at once by SyncTransforms (the
// collider's own bounds, overlaps and a body's own operations always use its current fields). Queries see
// enabled colliders on active objects, triggers included unless queriesHitTriggers is cleared.

#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/layer_mask.h"

namespace engine {

class Collider;
class Rigidbody;
class Object;
class Transform;

/// An axis-aligned box in world space.
struct Bounds {
  glm::vec2 center{0, 0};
  glm::vec2 extents{0, 0};  ///< Half the size.

  glm::vec2 min() const { return center - extents; }
  glm::vec2 max() const { return center + extents; }
  glm::vec2 size() const { return extents * 2.0f; }
  bool Contains(glm::vec2 p) const { return glm::all(glm::lessThanEqual(glm::abs(p - center), extents)); }
  bool Intersects(const Bounds& o) const {
    return glm::all(glm::lessThanEqual(glm::abs(o.center - center), extents + o.extents));
  }
  static Bounds FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

/// Friction and bounciness of a collider's surface.
struct PhysicsMaterial {
  float friction = 0.4f;
  float bounciness = 0;  ///< 0 does not bounce; 1 keeps the speed.
  FIELDS(friction, bounciness)
};

/// Which colliders a query or a contact listing keeps. The default keeps solid colliders of every layer.
struct ContactFilter {
  bool useTriggers = false;  ///< Keep trigger colliders too.
  bool useLayerMask = false;
  LayerMask layerMask = LayerMask::All();
  /// Keep only contacts whose normal's angle (degrees, 0 = +x, counter-clockwise) lies in [min, max].
  /// Overlap queries have no normal and ignore this.
  bool useNormalAngle = false;
  float minNormalAngle = 0;
  float maxNormalAngle = 0;
  FIELDS(useTriggers, useLayerMask, layerMask, useNormalAngle, minNormalAngle, maxNormalAngle)

  /// Keeps everything, triggers included.
  static ContactFilter NoFilter() {
    ContactFilter f;
    f.useTriggers = true;
    return f;
  }
  static ContactFilter ForLayers(LayerMask mask, bool triggers = false) {
    ContactFilter f;
    f.useTriggers = triggers;
    f.useLayerMask = true;
    f.layerMask = mask;
    return f;
  }
  bool KeepsCollider(const Collider& c) const;
  bool KeepsNormal(glm::vec2 normal) const;
};

/// One hit of a ray, line or shape cast. Tests false when nothing was hit.
struct RaycastHit {
  Ref<Collider> collider;
  glm::vec2 point{0, 0};     ///< Where the cast touched the collider's surface.
  glm::vec2 normal{0, 0};    ///< The surface normal there, pointing out of the collider.
  glm::vec2 centroid{0, 0};  ///< Ray: the point; shape casts: the shape's centre at the hit.
  float distance = 0;        ///< Along the cast, from its start.
  float fraction = 0;        ///< Distance over the cast's length.

  explicit operator bool() const { return static_cast<bool>(collider); }
  /// The hit collider's body, or null.
  Rigidbody* rigidbody() const;
  Transform& transform() const;
};

/// A point of a solid contact, seen from one side ("own"): the normal points from the other collider toward
/// the own one (a body standing on the ground gets (0, 1)).
struct ContactPoint {
  glm::vec2 point{0, 0};  ///< On the surfaces, between the two colliders.
  glm::vec2 normal{0, 0};
  float separation = 0;     ///< Negative while overlapping.
  float normalImpulse = 0;  ///< What the solver pushed with in the last step.
  Collider* ownCollider = nullptr;
  Collider* otherCollider = nullptr;
  Rigidbody* ownRigidbody = nullptr;
  Rigidbody* otherRigidbody = nullptr;  ///< Null for a collider without a body.
};

/// A solid contact between two colliders, handed to the components of each side.
struct Collision {
  Collider* ownCollider = nullptr;  ///< The collider of the side that hears it.
  Collider* otherCollider = nullptr;
  Rigidbody* ownRigidbody = nullptr;
  Rigidbody* otherRigidbody = nullptr;  ///< Null for a collider without a body.
  std::vector<ContactPoint> contacts;   ///< Empty on exit.

  Object& otherObject() const;
  Transform& otherTransform() const;
};

namespace Physics {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// ---- Settings of the running world ------------------------------------------------------------------

glm::vec2 gravity();  ///< (0, -9.81) in a new world.
void SetGravity(glm::vec2 g);
/// While set (the default), casts that begin inside a collider hit it at their start (fraction 0, normal
/// against the cast); cleared, they skip colliders they start in.
bool queriesStartInColliders();
void SetQueriesStartInColliders(bool on);
/// While set (the default), queries given a layer mask report triggers too.
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool on);

/// The layer matrix: whether colliders on two layers collide and touch (shared by every world, all on at
/// start-up).
void SetLayerCollision(int layerA, int layerB, bool collide);
bool LayersCollide(int layerA, int layerB);
/// Which layers collide with one layer.
LayerMask CollisionMask(int layer);
void ResetLayerCollisions();

/// Keeps two colliders from colliding and touching, until undone.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
bool IsIgnoringCollision(const Collider& a, const Collider& b);

/// Brings the simulation up to date with every change of the scene now, changed fields included.
void SyncTransforms();

// ---- Casts --------------------------------------------------------------------------------------------

/// The nearest hit of a ray (its direction need not be unit length).
RaycastHit Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                   LayerMask mask = LayerMask::All());
/// Every collider the ray crosses, once each at its nearest hit, nearest first.
std::vector<RaycastHit> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                   LayerMask mask = LayerMask::All());
RaycastHit Linecast(glm::vec2 start, glm::vec2 end, LayerMask mask = LayerMask::All());
std::vector<RaycastHit> LinecastAll(glm::vec2 start, glm::vec2 end, LayerMask mask = LayerMask::All());
/// A box (size, turned by `angle` degrees) swept from `center` along the direction.
RaycastHit BoxCast(glm::vec2 center, glm::vec2 size, float angle, glm::vec2 direction,
                   float distance = kInfinity, LayerMask mask = LayerMask::All());
std::vector<RaycastHit> BoxCastAll(glm::vec2 center, glm::vec2 size, float angle, glm::vec2 direction,
                                   float distance = kInfinity, LayerMask mask = LayerMask::All());
RaycastHit CircleCast(glm::vec2 center, float radius, glm::vec2 direction, float distance = kInfinity,
                      LayerMask mask = LayerMask::All());
std::vector<RaycastHit> CircleCastAll(glm::vec2 center, float radius, glm::vec2 direction,
                                      float distance = kInfinity, LayerMask mask = LayerMask::All());

// ---- Overlaps (results in the order the colliders were switched on) -----------------------------------

Ref<Collider> OverlapPoint(glm::vec2 point, LayerMask mask = LayerMask::All());
std::vector<Ref<Collider>> OverlapPointAll(glm::vec2 point, LayerMask mask = LayerMask::All());
Ref<Collider> OverlapBox(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask = LayerMask::All());
std::vector<Ref<Collider>> OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle,
                                         LayerMask mask = LayerMask::All());
std::vector<Ref<Collider>> OverlapBox(glm::vec2 center, glm::vec2 size, float angle,
                                      const ContactFilter& filter);
Ref<Collider> OverlapCircle(glm::vec2 center, float radius, LayerMask mask = LayerMask::All());
std::vector<Ref<Collider>> OverlapCircleAll(glm::vec2 center, float radius,
                                            LayerMask mask = LayerMask::All());
std::vector<Ref<Collider>> OverlapCircle(glm::vec2 center, float radius, const ContactFilter& filter);
/// Colliders overlapping the given one (its own body's colliders aside).
std::vector<Ref<Collider>> OverlapCollider(const Collider& collider, const ContactFilter& filter);

}  // namespace Physics

}  // namespace engine
