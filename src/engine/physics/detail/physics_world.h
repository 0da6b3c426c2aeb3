#pragma once
// The simulation behind the physics components: one Box2D world per scene world. Internal to the physics
// files; nothing outside them includes this header (it brings in Box2D).
//
// Box2D does the solid contacts. Triggers never reach it as contacts: a pass of our own over its tree and
// shape tests finds them after every step, whatever the body types. Contacts are tracked per pair of
// colliders, so rebuilding a fixture (a resize, a mirror) neither ends nor restarts a contact.

#include <box2d/box2d.h>

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine {

class World;

namespace physics_detail {
bool LayersCollide(int a, int b);
/// A fixture child's bounds where its body stands now, also while the body is switched off and the
/// fixture has left the broad phase (whose cached box it would read otherwise).
inline b2AABB ChildAABB(const b2Fixture& f, int child) {
  b2AABB box;
  f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), child);
  return box;
}
/// Changes whenever the layer matrix does.
uint32_t LayerMatrixVersion();
}  // namespace physics_detail

/// One convex polygon, circle, segment or chain of a collider, in its body's frame.
struct ShapePiece {
  enum Kind { Polygon, Circle, Edge, Chain } kind = Polygon;
  std::vector<b2Vec2> points;  // Circle: the centre
  float radius = 0;
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;  // null for the static holder of a collider without a body
  Object* object = nullptr;        // whose transform places the body; null on a shelf
  bool shelf = false;  // a static body at the origin shared by bodiless colliders that have never moved
  b2Body* body = nullptr;
  // What was last applied, to notice changed fields.
  BodyType type = BodyType::Static;
  float mass = 1, gravityScale = 1, linearDrag = 0, angularDrag = 0;
  bool freezeRotation = false, simulated = true;
  glm::mat3 seen{0};  // the object's world matrix when the body was last placed or written back
  // Requests for the next step.
  bool hasMove = false, hasTurn = false;
  b2Vec2 moveTarget{0, 0};
  float turnTarget = 0;  // radians
  // Lent to the body for the length of one step.
  b2Vec2 carry{0, 0};
  b2Vec2 savedVelocity{0, 0};
  float savedAngular = 0;
  bool restoreVelocity = false, restoreAngular = false;
  b2Vec2 frozenPosition{0, 0};
  BodyRecord* carrier = nullptr;  // the nearest body above it in the tree
  int depth = 0;
  bool massDirty = true;
  // The pose at the last trigger pass: a body that kept it needs no new look for its triggers.
  b2Transform passPose{};
  bool passed = false;
  std::vector<struct ColliderRecord*> colliders;

  bool moves() const { return rigidbody && body && body->IsEnabled() && body->GetType() != b2_staticBody; }
};

struct ColliderRecord {
  enum Kind : uint8_t { Box, Circle, Polygon, Edge };
  // What every sync looks at first, together at the front.
  Collider* collider = nullptr;
  BodyRecord* body = nullptr;
  Effector* effector = nullptr;  // when usedByEffector
  Kind kind = Box;
  bool built = false;
  bool stale = false;    // moved or unbuilt since it was last brought up to date (in stale_)
  bool changed = false;  // moved, built or refiltered since the last trigger pass (in changed_)
  bool listed = false;   // in PhysicsWorld::touched_
  bool polled = false;   // in PhysicsWorld::polled_
  // The shape fields last built from.
  bool isTrigger = false;
  int layer = 0;
  glm::vec2 offset{0, 0};
  glm::vec3 dims{0, 0, 0};  // box: size and edge radius; circle: radius; edge: edge radius
  float friction = -1, bounciness = -1;

  uint64_t id = 0;                     // the collider's life id: the order of pairs and results
  size_t index = 0;                    // in PhysicsWorld::colliders_
  size_t pollIndex = 0;                // in PhysicsWorld::polled_, while polled
  std::unique_ptr<BodyRecord> holder;  // own static body, once moved, when no Rigidbody is above
  std::vector<b2Fixture*> fixtures;
  std::vector<glm::vec2> points;
  glm::mat3 relative{0};  // collider space to body space when last built
  glm::mat3 seenWorld{0};
  b2Vec2 seenBodyPosition{0, 0};
  float seenBodyAngle = 0;
  float area = 0;  // of its pieces, for buoyancy
  struct Touch {
    ColliderRecord* other;
    bool trigger;
  };
  std::vector<Touch> touching;  // after the last step
};

struct JointRecord {
  HingeJoint* hinge = nullptr;
  b2RevoluteJoint* joint = nullptr;
  BodyRecord* bodyA = nullptr;  // the connected body (or null: the world)
  BodyRecord* bodyB = nullptr;  // the own body
  bool limitsOn = false, motorOn = false, collide = false;
  float lower = 0, upper = 0, motorSpeed = 0, maxTorque = 0;
};

class PhysicsWorld : public WorldSystem, b2ContactFilter, b2ContactListener {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  static PhysicsWorld& Of(World& world);
  static PhysicsWorld* Find(World& world);

  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddJoint(HingeJoint& j);
  void RemoveJoint(HingeJoint& j);

  /// Applies every change of the scene to the simulation: attachments, fields, transforms. Between full
  /// passes (every step, each frame's start, Physics::SyncTransforms) it looks only when a transform was
  /// written or colliders, bodies or the tree changed.
  void Sync();
  void SyncAll() {
    fullPending_ = true;
    Sync();
  }
  /// One step of `dt` seconds (none at 0), then the write-back and the contact callbacks.
  void Simulate(float dt);
  /// Re-attaches colliders and joints after bodies, colliders or the tree changed.
  void Settle() {
    if (structureDirty_ || newColliders_ || owner_.hierarchyVersion() != hierarchySeen_) Resolve();
  }
  /// Applies one collider's changed fields at once.
  void SyncOne(ColliderRecord& c) {
    if (c.body && c.body->rigidbody) SyncBody(*c.body);
    SyncCollider(c);
    if (c.body && c.body->massDirty) ApplyMass(*c.body);
  }
  /// Applies a body's changed fields at once (before its velocity is read or written).
  void SyncBody(BodyRecord& b);
  /// A collider's field was written: the next sync brings it up to date (the only look it gets at rest).
  void NoteFieldChange(ColliderRecord& c) { MarkStale(c); }

  // Settings.
  b2Vec2 gravity() const { return world_.GetGravity(); }
  void SetGravity(b2Vec2 g) { world_.SetGravity(g); }
  bool queriesStartInColliders = true;
  bool queriesHitTriggers = true;
  void IgnorePair(const Collider& a, const Collider& b, bool ignore);
  bool Ignoring(const Collider& a, const Collider& b) const;
  void RefilterAll();

  // Queries; `keep` says which colliders count.
  using Keep = std::function<bool(const ColliderRecord&)>;
  std::vector<RaycastHit> RayCast(glm::vec2 origin, glm::vec2 direction, float distance, const Keep& keep,
                                  bool firstOnly);
  std::vector<RaycastHit> ShapeCast(const b2Shape& shape, glm::vec2 center, float angle, glm::vec2 direction,
                                    float distance, const Keep& keep, bool firstOnly);
  std::vector<Ref<Collider>> OverlapShape(const b2Shape& shape, glm::vec2 center, float angle,
                                          const Keep& keep, bool firstOnly);
  std::vector<Ref<Collider>> OverlapPoint(glm::vec2 point, const Keep& keep, bool firstOnly);
  std::vector<Ref<Collider>> OverlapCollider(const ColliderRecord& c, const Keep& keep);
  bool ContainsPoint(const ColliderRecord& c, glm::vec2 point) const;
  std::vector<ContactPoint> ContactsOf(const ColliderRecord& c, const ContactFilter& filter) const;

  /// Whether two colliders may collide or touch at all (layer matrix, ignored pairs).
  bool Collides(const ColliderRecord& a, const ColliderRecord& b) const;
  uint64_t steps() const { return steps_; }

 private:
  struct PairKey {
    uint64_t a, b;  // collider ids, a < b
    bool trigger;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
  };
  struct Pair {
    Ref<Collider> a, b;
    ColliderRecord *ra = nullptr, *rb = nullptr;  // live while the pair is (removal ends the pair)
    bool entered = false;                         // its enter has been delivered
    uint64_t seen = 0;                            // the step that last found it touching
  };
  struct ContactData {
    b2Vec2 point, normal;  // normal from a to b
    float separation, impulse;
  };
  /// A pair touching after a step, its sides in the order of the key.
  struct Touching {
    ColliderRecord *a = nullptr, *b = nullptr;
    std::vector<ContactData> contacts;
  };
  using TouchMap = std::map<PairKey, Touching>;
  struct Event {
    enum Kind { Enter, Stay, Exit } kind;
    PairKey key;
    Ref<Collider> a, b;
    std::vector<ContactData> contacts;
  };

  // b2ContactFilter, b2ContactListener.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void EndContact(b2Contact* contact) override;

  void Resolve();
  BodyRecord* FindBodyFor(const Collider& c) const;
  void Attach(ColliderRecord& c, BodyRecord* body);
  void Shelve(ColliderRecord& c);
  void Unshelve(ColliderRecord& c);
  void GiveHolder(ColliderRecord& c);
  void DestroyFixtures(ColliderRecord& c);
  void BuildFixtures(ColliderRecord& c);
  void SyncCollider(ColliderRecord& c);
  void SyncJoint(JointRecord& j);
  void DestroyJoint(JointRecord& j);
  void ApplyMass(BodyRecord& b);
  b2Body* CreateB2Body(BodyRecord& b, b2BodyType type);
  void PlaceBody(BodyRecord& b);
  void PrepareBodies(float dt);
  void ApplyEffectors(float dt);
  void FinishBodies();
  void WriteBack();
  void Collect(TouchMap& touching);
  void FindTriggers(TouchMap& touching);
  /// Puts a collider up for a new look by the next trigger pass.
  void MarkChanged(ColliderRecord& c) {
    if (c.changed) return;
    c.changed = true;
    changed_.push_back(&c);
  }
  void SetEffector(ColliderRecord& c, Effector* effector);
  /// Has the next sync bring a collider up to date whatever its fields say.
  void MarkStale(ColliderRecord& c) {
    if (c.stale) return;
    c.stale = true;
    stale_.push_back(&c);
  }
  /// Whether a polled collider needs bringing up to date: unbuilt, used by an effector, or on a new layer.
  bool FieldsChanged(const ColliderRecord& c) const;
  /// Puts a collider on the list that every full pass looks at, or off it, as its state asks.
  void RefreshPoll(ColliderRecord& c);
  void SetPolled(ColliderRecord& c, bool polled);
  bool ShapesOverlap(const ColliderRecord& a, const ColliderRecord& b) const;
  void Dispatch(std::vector<Event>& events);
  void Deliver(const Event& e);
  void Notify(Collider& own, Collider& other, Event::Kind kind, bool trigger, const Collision* collision);
  Collision MakeCollision(Collider& own, Collider& other, const std::vector<ContactData>& contacts,
                          bool ownIsA) const;
  bool PlatformAllows(b2Contact* contact, const ColliderRecord& platform, const ColliderRecord& other,
                      float sign);
  static ColliderRecord* RecordOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }

  World& owner_;
  b2World world_;
  b2Body* ground_ = nullptr;  // the world end of joints without a connected body
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<ColliderRecord*> polled_;                   // looked at on every full pass
  std::vector<std::unique_ptr<ColliderRecord>> retired_;  // removed, with no collider, still on a list
  std::vector<std::unique_ptr<JointRecord>> joints_;
  // Resting bodiless colliders share static bodies (a few dozen fixtures each, so that removing one stays
  // cheap): the simulation's passes over bodies then never see them.
  static constexpr size_t kShelfSize = 32;
  std::vector<std::unique_ptr<BodyRecord>> shelves_;
  std::vector<BodyRecord*> roomyShelves_;
  std::vector<BodyRecord*> byDepth_;        // bodies, parents before children
  std::vector<ColliderRecord*> changed_;    // up for the next trigger pass
  std::vector<ColliderRecord*> stale_;      // up for the next sync
  std::vector<ColliderRecord*> touched_;    // those whose touching list may be filled
  std::vector<ColliderRecord*> effectors_;  // those used by an effector, by id
  std::map<PairKey, Pair> pairs_;
  std::map<std::pair<uint64_t, uint64_t>, bool> ignored_;
  std::unordered_map<const b2Contact*, bool> oneWay_;  // contact -> blocks (decided when it began touching)
  bool structureDirty_ = true;  // bodies or joints came or went: every attachment is looked at again
  bool newColliders_ = false;   // colliders to attach (in stale_)
  bool fullPending_ = true;
  uint64_t transformsSeen_ = 0;
  uint64_t hierarchySeen_ = ~0ull;
  uint64_t steps_ = 0;
  uint32_t matrixSeen_ = 0;
};

}  // namespace engine
