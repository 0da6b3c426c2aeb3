/*
 * Mirrors the scene into a Box2D world and carries the results back. A step syncs bodies, then
 * colliders, then joints, lends velocities to riders, applies effectors, advances Box2D, takes the
 * loans back and writes poses to the transforms. Touching pairs are collected after that and
 * compared with the pairs kept from the step before, which yields enter, stay and exit callbacks;
 * these run last because they may change the scene. Box2D user data holds raw record pointers, so
 * a record must keep its address while its fixtures, body or joint exist. Lists of stale and
 * changed colliders keep the cost tied to what moved, and trigger overlaps come from a separate
 * pass, not from Box2D contacts.
 */
#include "engine/physics/detail/physics_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/physics/detail/geometry.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Solver passes per step handed to b2World::Step: more passes make stacks and joints stiffer and
// cost time in proportion.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kRelativeTolerance = 1e-5f;

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }

// Static and any value outside the enum end up as a static body.
b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    default: return b2_staticBody;
  }
}

// Brings an angle into (-pi, pi]. fmod leaves a value between -2 pi and 2 pi, so one correction is
// enough. A target of -170 degrees seen from 170 degrees differs by -340, which becomes +20: the
// short way round.
float WrapAngle(float a) {
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  a = std::fmod(a, kTwoPi);
  if (a > std::numbers::pi_v<float>) a -= kTwoPi;
  if (a <= -std::numbers::pi_v<float>) a += kTwoPi;
  return a;
}

// The finite flag must be looked at before position and angle go to Box2D, since a transform
// holding NaN or infinity would spread through the solver.
struct Pose {
  b2Vec2 position;
  float angle;
  bool finite;
};

// The body pose of a transform: its position, and the turn of its y axis (a mirror in x, which is how
// facing is written, keeps the angle).
Pose PoseOf(const glm::mat3& m) {
  Pose p{{m[2][0], m[2][1]}, 0, true};
  const glm::vec2 y(m[1]), x(m[0]);
  // A rotation by t has the y axis (-sin t, cos t), so atan2(-y.x, y.y) gives t back: y = (-1, 0)
  // reads as 90 degrees. The test avoids reading a direction from an axis scaled to nothing.
  if (glm::dot(y, y) > 1e-20f) {
    p.angle = std::atan2(-y.x, y.y);
  } else if (glm::dot(x, x) > 1e-20f) {
    // With the y axis collapsed the x axis, (cos t, sin t), has to give the angle; under a
    // negative determinant it is turned around first. If both axes have collapsed the angle stays
    // 0.
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    p.angle = det < 0 ? std::atan2(-x.y, -x.x) : std::atan2(x.y, x.x);
  }
  p.finite = std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.angle);
  return p;
}

// The inverse of a rigid pose: glm takes columns, so the rotation is written transposed, and the
// translation is minus the rotated position. For p = (2, 0) at 90 degrees the last column is (0,
// 2), and the body's own origin maps to (0, 0). Multiplied by a collider's world matrix it gives
// the collider in body space.
glm::mat3 InverseBodyMatrix(b2Vec2 p, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // Transpose of the rotation, then the translation brought back.
  glm::mat3 m(glm::vec3(c, -s, 0), glm::vec3(s, c, 0), glm::vec3(0, 0, 1));
  m[2] = glm::vec3(-(c * p.x + s * p.y), -(-s * p.x + c * p.y), 1);
  return m;
}

// Compares the two rows that vary in a 2D affine matrix. The tolerance grows with the entry: 1e-5
// up to a magnitude of 1, about 0.002 at 200. An exact test would see rounding as a change
// whenever a collider and its body move together, and would rebuild the fixtures.
bool Near(const glm::mat3& a, const glm::mat3& b) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 2; ++r) {
      if (std::abs(a[c][r] - b[c][r]) > kRelativeTolerance * std::max(1.0f, std::abs(a[c][r]))) return false;
    }
  }
  return true;
}

// The colliders whose fixtures a box reaches: each once, by id (so never in address order).
class QueryCollector : public b2QueryCallback {
 public:
  std::vector<ColliderRecord*> found;
  // Returning true asks Box2D to go on with the remaining fixtures. A collider made of several
  // fixtures is reported once for each that is hit.
  bool ReportFixture(b2Fixture* f) override {
    if (auto* r = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer)) found.push_back(r);
    return true;
  }
  // Sorting puts repeated pointers side by side, which std::unique depends on. The result list is
  // reused, so a reference to it holds only until the next query on the same collector.
  void Query(b2World& world, const b2AABB& box) {
    found.clear();
    world.QueryAABB(this, box);
    std::sort(found.begin(), found.end(),
              [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
  }
};

// The box starts inside out, lower at +max and upper at -max, so the first Combine takes over the
// child's box unchanged. Without fixtures it stays inside out, so callers test for fixtures first.
b2AABB FixtureAABB(const ColliderRecord& c) {
  b2AABB box;
  box.lowerBound = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  box.upperBound = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  for (b2Fixture* f : c.fixtures) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(physics_detail::ChildAABB(*f, i));
  }
  return box;
}

// The tight world bounds of a collider's shapes as they stand in the simulation.
b2AABB TightAABB(const ColliderRecord& c) {
  // Starts inside out for the same reason as in FixtureAABB, but computes the boxes from the
  // shapes at the body's present transform, because buoyancy measures submerged depth from them.
  b2AABB box;
  box.lowerBound = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  box.upperBound = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  for (b2Fixture* f : c.fixtures) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
      box.Combine(a);
    }
  }
  return box;
}

}  // namespace

// ---- Lifetime -------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : owner_(world), world_(b2Vec2(0, -9.81f)) {
  world_.SetAllowSleeping(false);  // bodies wake on every change, and triggers never miss a resting body
  // From here on Box2D calls back into this object: ShouldCollide for candidate pairs, PreSolve
  // before contacts are solved and EndContact when they end.
  world_.SetContactFilter(this);
  world_.SetContactListener(this);
  // A default definition gives a static body at the origin with no turn. It stands in as the other
  // side of a hinge that has no connected body, so its local space equals world space.
  b2BodyDef def;
  ground_ = world_.CreateBody(&def);
  world.OnPhase(Phase::FrameStart, [this] { fullPending_ = true; });
  // A move only marks the object's colliders; the work waits for the next sync, so moving an
  // object many times between steps costs one update.
  world.SetMoveWatcher([this](Transform& t) {
    for (const auto& component : t.object().components()) {
      if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->record_) MarkStale(*c->record_);
    }
  });
  // Both phases run the same step, one with the constant delta and one with the frame's. With a
  // delta of zero Simulate still syncs but does not advance.
  world.OnPhase(Phase::FixedStep, [this] { Simulate(World::kFixedDelta); });
  world.OnPhase(Phase::FrameSimulate, [this] { Simulate(owner_.clocks().deltaTime); });
}

// Components can outlive this object. The watcher captures this and has to go, and clearing the
// record pointers makes a later Remove call return at once instead of following a freed record.
PhysicsWorld::~PhysicsWorld() {
  owner_.SetMoveWatcher(nullptr);
  for (auto& c : colliders_) c->collider->record_ = nullptr;
  for (auto& b : bodies_) b->rigidbody->record_ = nullptr;
  for (auto& j : joints_) j->hinge->record_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.System<PhysicsWorld>(); }
PhysicsWorld* PhysicsWorld::Find(World& world) { return world.FindSystem<PhysicsWorld>(); }

// Stores the matrix it read in seen, so the next PlaceBody does not take the starting pose for a
// move. A pose that is not finite leaves the new body at the origin with angle 0.
b2Body* PhysicsWorld::CreateB2Body(BodyRecord& b, b2BodyType type) {
  b2BodyDef def;
  def.type = type;
  b.seen = b.object->transform().worldMatrix();
  const Pose pose = PoseOf(b.seen);
  if (pose.finite) {
    def.position = pose.position;
    def.angle = pose.angle;
  }
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  return world_.CreateBody(&def);
}

// Creates the Box2D body right away and copies the component's settings into the record. SyncBody
// compares against these copies later, which is how writes to the component's plain fields are
// noticed.
void PhysicsWorld::AddBody(Rigidbody& rb) {
  auto record = std::make_unique<BodyRecord>();
  BodyRecord& b = *record;
  b.rigidbody = &rb;
  b.object = &rb.object();
  b.type = rb.bodyType;
  b.body = CreateB2Body(b, ToB2(rb.bodyType));
  b.gravityScale = rb.gravityScale;
  b.linearDrag = rb.linearDrag;
  b.angularDrag = rb.angularDrag;
  b.freezeRotation = rb.freezeRotation;
  b.simulated = rb.simulated;
  b.mass = rb.mass;
  b.body->SetGravityScale(rb.gravityScale);
  // Negative damping would feed energy into the body, so drag is held at zero or above. The record
  // keeps the raw value, because that is what SyncBody compares.
  b.body->SetLinearDamping(std::max(rb.linearDrag, 0.0f));
  b.body->SetAngularDamping(std::max(rb.angularDrag, 0.0f));
  b.body->SetFixedRotation(rb.freezeRotation);
  b.body->SetEnabled(rb.simulated);
  if (rb.bodyType != BodyType::Static) {
    b.body->SetLinearVelocity(ToB2(rb.velocity_));
    b.body->SetAngularVelocity(glm::radians(rb.angularVelocity_));
  }
  rb.record_ = &b;
  bodies_.push_back(std::move(record));
  // The new body may now be the nearest one above colliders that sat elsewhere, so the next
  // Resolve has to look at all of them.
  structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  // The velocities go back to the component, so a Rigidbody that is removed and added again goes
  // on with the motion it had.
  rb.velocity_ = ToGlm(b->body->GetLinearVelocity());
  rb.angularVelocity_ = glm::degrees(b->body->GetAngularVelocity());
  // Box2D frees a body's joints and fixtures along with it. They are destroyed here first so that
  // no record keeps a pointer to freed memory; the colliders find a new home in the next Resolve.
  for (auto& j : joints_) {
    if (j->bodyA == b || j->bodyB == b) {
      DestroyJoint(*j);
      j->bodyA = j->bodyB = nullptr;
    }
  }
  for (ColliderRecord* c : b->colliders) {
    DestroyFixtures(*c);
    c->body = nullptr;
  }
  for (auto& other : bodies_) {
    if (other->carrier == b) other->carrier = nullptr;
  }
  world_.DestroyBody(b->body);
  // byDepth_ holds plain pointers, so the entry has to leave before bodies_ frees the record.
  std::erase(byDepth_, b);
  rb.record_ = nullptr;
  std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
  structureDirty_ = true;
}

// Only registers the collider. Its body is not known yet, so it is marked stale; Resolve attaches
// it and SyncCollider builds its fixtures.
void PhysicsWorld::AddCollider(Collider& c) {
  auto record = std::make_unique<ColliderRecord>();
  ColliderRecord& r = *record;
  r.collider = &c;
  r.id = c.life() ? c.life()->id : 0;
  // The type is settled once here, and SyncCollider relies on it for its static casts. Anything
  // that is not a circle, polygon or edge is treated as a box, so a new collider type needs a
  // branch here and a case there.
  if (dynamic_cast<CircleCollider*>(&c)) {
    r.kind = ColliderRecord::Circle;
  } else if (dynamic_cast<PolygonCollider*>(&c)) {
    r.kind = ColliderRecord::Polygon;
  } else if (dynamic_cast<EdgeCollider*>(&c)) {
    r.kind = ColliderRecord::Edge;
  } else {
    r.kind = ColliderRecord::Box;
  }
  r.layer = c.object().layer();
  // The position in colliders_ lets RemoveCollider swap the last record into the gap without a
  // search; whoever moves a record must update its index.
  r.index = colliders_.size();
  c.record_ = &r;
  c.transform().SetWatched(true);
  MarkStale(r);
  colliders_.push_back(std::move(record));
  newColliders_ = true;
}

// Takes the record off the lists that would still use it, frees its Box2D objects, then sends the
// exits that its disappearance causes. It returns at once if the collider has no record.
void PhysicsWorld::RemoveCollider(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  // Polled records have their collider read on a full sync, so this one has to leave the list
  // before its collider pointer is cleared.
  SetPolled(*r, false);
  struct Ending {
    Ref<Collider> other;
    bool trigger;
  };
  std::vector<Ending> endings;
  // Its pairs are those of the last step, all in its touching list.
  if (!r->touching.empty()) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
      if (it->first.a == r->id || it->first.b == r->id) {
        // An exit is owed only where an enter was delivered. A pair that was found but never
        // announced goes silently.
        if (it->second.entered)
          endings.push_back({it->first.a == r->id ? it->second.b : it->second.a, it->first.trigger});
        it = pairs_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const ColliderRecord::Touch& t : r->touching) {
    std::erase_if(t.other->touching, [r](const ColliderRecord::Touch& u) { return u.other == r; });
  }
  DestroyFixtures(*r);
  // A collider sits in one of three places: on a shared shelf, on a static holder of its own, or
  // on a Rigidbody's body. Each is undone differently, and the fixtures must already be gone
  // because DestroyFixtures needs the body pointer.
  if (r->body && r->body->shelf) {
    Unshelve(*r);
  } else if (r->body && !r->holder) {
    std::erase(r->body->colliders, r);
  }
  if (r->holder) world_.DestroyBody(r->holder->body);
  c.record_ = nullptr;
  if (r->effector) std::erase(effectors_, r);
  const size_t index = r->index;
  if (index + 1 != colliders_.size()) {
    std::swap(colliders_[index], colliders_.back());
    colliders_[index]->index = index;
  }
  // Still on a list of the next sync or step: kept, marked gone, until no list can hold it (searching the
  // lists would make removing many colliders at once slow).
  r->collider = nullptr;
  if (r->changed || r->stale || r->listed) retired_.push_back(std::move(colliders_.back()));
  colliders_.pop_back();

  // Both sides hear the end, each only where its components are still active.
  Ref<Collider> self(&c);
  // Callbacks come last, when no pair or touching list mentions this collider any more, because a
  // hook may remove further colliders and re-enter this method.
  for (const Ending& e : endings) {
    Collider* other = e.other.get();
    if (!other) continue;
    if (e.trigger) {
      Notify(*other, c, Event::Exit, true, nullptr);
      if (self) Notify(c, *other, Event::Exit, true, nullptr);
    } else {
      Collision toOther = MakeCollision(*other, c, {}, true);
      Notify(*other, c, Event::Exit, false, &toOther);
      Collision toSelf = MakeCollision(c, *other, {}, true);
      if (self) Notify(c, *other, Event::Exit, false, &toSelf);
    }
  }
}

// The Box2D joint is not created here: the bodies at its ends may not be registered yet. Resolve
// makes it once both are there.
void PhysicsWorld::AddJoint(HingeJoint& h) {
  auto record = std::make_unique<JointRecord>();
  record->hinge = &h;
  h.record_ = record.get();
  joints_.push_back(std::move(record));
  structureDirty_ = true;
}

void PhysicsWorld::RemoveJoint(HingeJoint& h) {
  JointRecord* j = h.record_;
  if (!j) return;
  DestroyJoint(*j);
  h.record_ = nullptr;
  std::erase_if(joints_, [j](const auto& p) { return p.get() == j; });
}

// May be called again without harm: a hinge whose bodies were not ready has no Box2D joint, and
// the pointer is cleared after destruction.
void PhysicsWorld::DestroyJoint(JointRecord& j) {
  if (j.joint) world_.DestroyJoint(j.joint);
  j.joint = nullptr;
}

// ---- Attachment -----------------------------------------------------------------------------------------

BodyRecord* PhysicsWorld::FindBodyFor(const Collider& c) const {
  // Walks up from the collider's own object and takes the first registered Rigidbody. A world root
  // is still searched itself, but ends the walk. Null means that the collider stands alone, and
  // Attach then shelves it.
  for (const Object* o = &c.object(); o; o = o->parent()) {
    for (const auto& component : o->components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->record_) return rb->record_;
    }
    if (o->transform().worldRoot()) break;  // a body above it does not carry it
  }
  return nullptr;
}

void PhysicsWorld::DestroyFixtures(ColliderRecord& c) {
  // Needs the body pointer still set, so callers detach afterwards. Box2D ends the touching
  // contacts of a destroyed fixture, which reaches EndContact and drops their one-way decisions.
  if (c.body && c.body->body) {
    for (b2Fixture* f : c.fixtures) c.body->body->DestroyFixture(f);
    c.body->massDirty = true;
  }
  if (!c.fixtures.empty()) MarkChanged(c);  // its trigger pairs end unless it is built again
  c.fixtures.clear();
  c.built = false;
  MarkStale(c);
}

void PhysicsWorld::Attach(ColliderRecord& c, BodyRecord* body) {
  if (body) {
    // Keeping the same body leaves the fixtures, and with them the contacts, untouched. This is
    // the common case when Resolve goes over all colliders.
    if (c.body == body) return;
    DestroyFixtures(c);
    // The old place is given up before the new one is taken: a private holder is destroyed, a
    // shelf slot returned, or the entry in another body's list erased.
    if (c.holder) {
      world_.DestroyBody(c.holder->body);
      c.holder.reset();
    } else if (c.body && c.body->shelf) {
      Unshelve(c);
    } else if (c.body) {
      std::erase(c.body->colliders, &c);
    }
    c.body = body;
    body->colliders.push_back(&c);
    body->massDirty = true;
    return;
  }
  // A collider without a Rigidbody above it stays on its holder or shelf if it has one. Otherwise
  // it has just lost its body, and goes to a shelf.
  if ((c.holder && c.body == c.holder.get()) || (c.body && c.body->shelf)) return;
  DestroyFixtures(c);
  if (c.body) std::erase(c.body->colliders, &c);
  Shelve(c);
}

// Still colliders share static bodies at the origin, up to kShelfSize on each, instead of having
// one each. roomyShelves_ lists the shelves with a free slot; the last one is used and, once full,
// is the one popped.
void PhysicsWorld::Shelve(ColliderRecord& c) {
  if (roomyShelves_.empty()) {
    auto shelf = std::make_unique<BodyRecord>();
    shelf->shelf = true;
    b2BodyDef def;
    def.userData.pointer = reinterpret_cast<uintptr_t>(shelf.get());
    shelf->body = world_.CreateBody(&def);
    roomyShelves_.push_back(shelf.get());
    shelves_.push_back(std::move(shelf));
  }
  BodyRecord* shelf = roomyShelves_.back();
  shelf->colliders.push_back(&c);
  if (shelf->colliders.size() >= kShelfSize) roomyShelves_.pop_back();
  c.body = shelf;
}

void PhysicsWorld::Unshelve(ColliderRecord& c) {
  BodyRecord* shelf = c.body;
  // A full shelf is not in roomyShelves_, so it is put back as it loses a collider. The size has
  // to be tested before the erase; afterwards a full shelf could not be told from one already
  // listed.
  if (shelf->colliders.size() >= kShelfSize) roomyShelves_.push_back(shelf);
  std::erase(shelf->colliders, &c);
  c.body = nullptr;
}

// Order matters: the fixtures are destroyed while the shelf is still the body, and Unshelve then
// clears the pointer that the holder takes. The collider is left unbuilt, so SyncCollider builds
// it again on the holder.
void PhysicsWorld::GiveHolder(ColliderRecord& c) {
  DestroyFixtures(c);
  Unshelve(c);
  c.holder = std::make_unique<BodyRecord>();
  c.holder->object = &c.collider->object();
  c.holder->body = CreateB2Body(*c.holder, b2_staticBody);
  c.holder->colliders.push_back(&c);
  c.body = c.holder.get();
}

void PhysicsWorld::Resolve() {
  // Without bodies coming or going, only new colliders and those under a re-parented object (which hears
  // of it as a move, so it is stale) may have another nearest body.
  if (structureDirty_) {
    for (auto& c : colliders_) Attach(*c, FindBodyFor(*c->collider));
  } else {
    // Walked by index because Attach can reach MarkStale, which works on this same list.
    for (size_t i = 0; i < stale_.size(); ++i) {
      if (stale_[i]->collider) Attach(*stale_[i], FindBodyFor(*stale_[i]->collider));
    }
  }
  structureDirty_ = newColliders_ = false;
  hierarchySeen_ = owner_.hierarchyVersion();
  byDepth_.clear();
  for (auto& b : bodies_) {
    // The carrier is the nearest registered body above, unless a world root lies between. Depth
    // goes on counting past both: a body with three ancestors has depth 3 whatever carries it.
    b->carrier = nullptr;
    b->depth = 0;
    bool placedApart = b->object->transform().worldRoot();  // a world root is carried by nothing above it
    for (const Object* o = b->object->parent(); o; o = o->parent()) {
      ++b->depth;
      if (b->carrier || placedApart) continue;
      for (const auto& component : o->components()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->record_) {
          b->carrier = rb->record_;
          break;
        }
      }
      placedApart = o->transform().worldRoot();
    }
    byDepth_.push_back(b.get());
  }
  // Parents come before children. PrepareBodies needs that so a carrier's velocity is final before
  // its rider reads it, and WriteBack so a child is placed after its parent has moved it. Bodies
  // of equal depth keep the order of bodies_.
  std::stable_sort(byDepth_.begin(), byDepth_.end(),
                   [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
  for (auto& j : joints_) {
    HingeJoint& h = *j->hinge;
    Rigidbody* own = h.object().GetComponent<Rigidbody>();
    BodyRecord* bodyB = own ? own->record_ : nullptr;
    Rigidbody* connected = h.connectedBody.get();
    BodyRecord* bodyA = connected ? connected->record_ : nullptr;
    // A hinge needs a body of its own and a different one at the other end. An unset connection
    // means the ground; one that is set but has no registered body makes the hinge wait.
    const bool ready = bodyB && (h.connectedBody.unset() || bodyA) && bodyA != bodyB;
    if (j->joint && j->bodyA == bodyA && j->bodyB == bodyB && j->collide == h.enableCollision) continue;
    DestroyJoint(*j);
    j->bodyA = bodyA;
    j->bodyB = bodyB;
    if (!ready) continue;
    // The anchors are converted with the Box2D poses, so both bodies must first stand where their
    // transforms are.
    PlaceBody(*bodyB);
    if (bodyA) PlaceBody(*bodyA);
    b2Body* a = bodyA ? bodyA->body : ground_;
    b2Body* b = bodyB->body;
    const b2Vec2 anchor = ToB2(h.transform().TransformPoint(h.anchor));
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorB = b->GetLocalPoint(anchor);
    // When configured automatically, both local anchors come from the same world point, so the
    // joint starts without strain, and the result is written back to the component. That value is
    // in the connected body's space, or in world space when the hinge hangs on the ground.
    if (h.autoConfigureConnectedAnchor) {
      def.localAnchorA = a->GetLocalPoint(anchor);
      h.connectedAnchor = bodyA ? ToGlm(def.localAnchorA) : ToGlm(anchor);
    } else {
      def.localAnchorA = bodyA ? ToB2(h.connectedAnchor) : a->GetLocalPoint(ToB2(h.connectedAnchor));
    }
    // The relative angle at creation counts as zero, so the hinge's limits are measured from the
    // pose the bodies have now.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = h.enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(j.get());
    j->joint = static_cast<b2RevoluteJoint*>(world_.CreateJoint(&def));
    j->collide = h.enableCollision;
    j->limitsOn = !h.useLimits;  // forces SyncJoint to apply the settings
    j->motorOn = !h.useMotor;
  }
}

// ---- Keeping up with the scene --------------------------------------------------------------------------

void PhysicsWorld::PlaceBody(BodyRecord& b) {
  const glm::mat3& m = b.object->transform().worldMatrix();
  // An exact comparison with the matrix last read. WriteBack stores its own result in seen, so the
  // simulation's output does not come back as a placement, while a change made by other code does.
  if (m == b.seen) return;
  b.seen = m;
  const Pose pose = PoseOf(m);
  if (!pose.finite) return;
  // The matrix can change without the pose doing so, for example by scaling. Setting the transform
  // then would cancel a pending move for nothing.
  if (b.body->GetPosition() == pose.position && b.body->GetAngle() == pose.angle) return;
  b.body->SetTransform(pose.position, pose.angle);
  b.hasMove = b.hasTurn = false;  // a placement overrides a pending move
  for (ColliderRecord* c : b.colliders) MarkChanged(*c);
}

void PhysicsWorld::SyncBody(BodyRecord& b) {
  Settle();
  // Only records with a Rigidbody carry settings to compare; without one there is nothing further
  // to do.
  if (!b.rigidbody) return;
  Rigidbody& rb = *b.rigidbody;
  // Box2D recomputes mass data on a change of type, so the requested mass has to be applied again.
  if (rb.bodyType != b.type) {
    b.type = rb.bodyType;
    b.body->SetType(ToB2(rb.bodyType));
    b.massDirty = true;
    for (ColliderRecord* c : b.colliders) MarkChanged(*c);  // which pairs may touch has changed
  }
  // The assignment inside the argument updates the record's copy together with the body, so the
  // setter runs once per change.
  if (rb.gravityScale != b.gravityScale) b.body->SetGravityScale(b.gravityScale = rb.gravityScale);
  if (rb.linearDrag != b.linearDrag) b.body->SetLinearDamping(std::max(b.linearDrag = rb.linearDrag, 0.0f));
  if (rb.angularDrag != b.angularDrag)
    b.body->SetAngularDamping(std::max(b.angularDrag = rb.angularDrag, 0.0f));
  if (rb.freezeRotation != b.freezeRotation) {
    b.body->SetFixedRotation(b.freezeRotation = rb.freezeRotation);
    b.massDirty = true;
  }
  if (rb.mass != b.mass) {
    b.mass = rb.mass;
    b.massDirty = true;
  }
  if (rb.simulated != b.simulated) {
    b.body->SetEnabled(b.simulated = rb.simulated);
    for (ColliderRecord* c : b.colliders) MarkChanged(*c);
  }
  // Comes after the type and simulated changes, so the pose goes to the body in its final state.
  // Mass follows only if something marked it dirty.
  PlaceBody(b);
  if (b.massDirty) ApplyMass(b);
}

// Box2D first derives mass from the shapes at density 1, and the result is scaled to the requested
// mass. Only dynamic bodies have a mass to set.
void PhysicsWorld::ApplyMass(BodyRecord& b) {
  b.massDirty = false;
  if (!b.rigidbody || b.body->GetType() != b2_dynamicBody) return;
  b.body->ResetMassData();
  b2MassData md;
  b.body->GetMassData(&md);
  // The mass is kept at 1e-4 or more, and a NaN or infinite one counts as 1, because Box2D divides
  // by it.
  const float mass = std::isfinite(b.rigidbody->mass) ? std::max(b.rigidbody->mass, 1e-4f) : 1.0f;
  // Keep the shapes' centre and spread of mass, scaled to the mass asked for.
  const float arm = b2Dot(md.center, md.center);
  // Box2D gives inertia about the body origin, so the centre's share is removed, the rest scaled,
  // and the share added for the new mass. A 2 by 1 box centred at (1, 0) has mass 2 and inertia
  // 2.833; 0.833 of that is its own. For mass 6 it becomes 2.5 + 6 = 8.5.
  const float inertia = md.mass > 0 ? std::max(md.I - md.mass * arm, 0.0f) * (mass / md.mass) : 0.0f;
  md.I = inertia + mass * arm;
  md.mass = mass;
  b.body->SetMassData(&md);
}

// Compares the component with the copies in the record and does the least that brings the fixtures
// up to date: rebuild, refilter, or change the material. Bodies must be placed first, since shapes
// are kept relative to them.
void PhysicsWorld::SyncCollider(ColliderRecord& c) {
  Collider& col = *c.collider;
  // Without a body there is nothing to build on; polling makes later full syncs try again.
  if (!c.body || !c.body->body) {
    SetPolled(c, true);
    return;
  }
  const glm::mat3& world = col.object().transform().worldMatrix();
  // Moved by its transform: from now on on a static body of its own, which moves keep placing (and so
  // keep the contacts of whatever rests on it).
  if (c.body->shelf && c.built && world != c.seenWorld) GiveHolder(c);
  if (c.holder) PlaceBody(*c.holder);

  glm::vec3 dims(0);
  const std::vector<glm::vec2>* points = nullptr;
  switch (c.kind) {
    case ColliderRecord::Box: {
      const auto& box = static_cast<const BoxCollider&>(col);
      dims = glm::vec3(box.size(), box.edgeRadius());
      break;
    }
    case ColliderRecord::Circle: dims.x = static_cast<const CircleCollider&>(col).radius(); break;
    case ColliderRecord::Polygon: points = &static_cast<const PolygonCollider&>(col).points(); break;
    case ColliderRecord::Edge:
      dims.x = static_cast<const EdgeCollider&>(col).edgeRadius();
      points = &static_cast<const EdgeCollider&>(col).points();
      break;
  }
  // Any of these changes the shape itself, so the fixtures cannot be kept. The points pointer is
  // set for polygons and edges only; the other kinds are described by dims.
  const bool rebuild = !c.built || col.offset_ != c.offset || dims != c.dims ||
                       col.isTrigger_ != c.isTrigger || (points && *points != c.points);

  const b2Vec2 bodyPosition = c.body->body->GetPosition();
  const float bodyAngle = c.body->body->GetAngle();
  // Two tests, the cheap one first. If collider or body moved, the relative matrix is worked out;
  // if both moved together it is unchanged and the fixtures stay. A child 1 unit from its body is
  // still 1 unit away after both travel from x = 0 to x = 3.
  if (rebuild || world != c.seenWorld || bodyPosition != c.seenBodyPosition || bodyAngle != c.seenBodyAngle) {
    const glm::mat3 relative = InverseBodyMatrix(bodyPosition, bodyAngle) * world;
    if (rebuild || !Near(relative, c.relative)) {
      c.relative = relative;
      c.offset = col.offset_;
      c.dims = dims;
      if (points) c.points = *points;
      c.isTrigger = col.isTrigger_;
      BuildFixtures(c);
    }
    // Stored even when nothing was rebuilt, so the matrix product is not repeated until something
    // moves again.
    c.seenWorld = world;
    c.seenBodyPosition = bodyPosition;
    c.seenBodyAngle = bodyAngle;
  }
  if (col.object().layer() != c.layer) {
    c.layer = col.object().layer();
    // Box2D asks its filter when a contact is made; Refilter makes it ask again for contacts that
    // already exist.
    for (b2Fixture* f : c.fixtures) f->Refilter();
    MarkChanged(c);
  }
  if (col.material_.friction != c.friction || col.material_.bounciness != c.bounciness) {
    c.friction = col.material_.friction;
    c.bounciness = col.material_.bounciness;
    for (b2Fixture* f : c.fixtures) {
      f->SetFriction(std::max(c.friction, 0.0f));
      f->SetRestitution(std::max(c.bounciness, 0.0f));
    }
    // A Box2D contact keeps the mixed friction and restitution it got when it was created, so live
    // contacts have to be reset or they would go on with the old material.
    for (b2ContactEdge* e = c.body->body->GetContactList(); e; e = e->next) {
      if (RecordOf(e->contact->GetFixtureA()) == &c || RecordOf(e->contact->GetFixtureB()) == &c) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
      }
    }
  }
  SetEffector(c, col.usedByEffector_ ? col.object().GetComponent<Effector>() : nullptr);
  RefreshPoll(c);
}

void PhysicsWorld::RefreshPoll(ColliderRecord& c) {
  // Colliders on bodies are synced with them; the others only when moved or changed, but for the few
  // whose state their fields do not tell: unbuilt, or used by an effector that may come and go.
  const bool onBody = c.body && c.body->rigidbody;
  SetPolled(c, !onBody && (!c.built || c.effector || c.collider->usedByEffector_));
}

// Adds or removes in constant time. On removal the last entry fills the gap and has its pollIndex
// corrected: taking A out of A, B, C leaves C, B with C at 0. It also works when the removed entry
// is the last.
void PhysicsWorld::SetPolled(ColliderRecord& c, bool polled) {
  if (polled == c.polled) return;
  c.polled = polled;
  if (polled) {
    c.pollIndex = polled_.size();
    polled_.push_back(&c);
  } else {
    polled_[c.pollIndex] = polled_.back();
    polled_[c.pollIndex]->pollIndex = c.pollIndex;
    polled_.pop_back();
  }
}

// effectors_ stays sorted by id, so forces are applied in an order that does not depend on memory
// addresses. The list changes only between having an effector and having none; swapping one for
// another updates just the pointer.
void PhysicsWorld::SetEffector(ColliderRecord& c, Effector* effector) {
  if (effector == c.effector) return;
  if (!c.effector) {
    const auto at = std::lower_bound(effectors_.begin(), effectors_.end(), c.id,
                                     [](const ColliderRecord* r, uint64_t id) { return r->id < id; });
    effectors_.insert(at, &c);
  } else if (!effector) {
    std::erase(effectors_, &c);
  }
  c.effector = effector;
}

// Builds the shapes in body space from c.relative, so the caller must have stored the current
// matrix, which SyncCollider does just before.
void PhysicsWorld::BuildFixtures(ColliderRecord& c) {
  DestroyFixtures(c);
  Collider& col = *c.collider;
  const std::vector<ShapePiece> pieces = BuildPieces(col.Outline(), c.relative);
  c.area = 0;
  b2Body* body = c.body->body;
  b2FixtureDef def;
  // At density 1 a solid shape's mass equals its area. ApplyMass later scales the total to the
  // Rigidbody's mass, so only the proportions between shapes count.
  def.density = 1;
  def.friction = std::max(col.material_.friction, 0.0f);
  def.restitution = std::max(col.material_.bounciness, 0.0f);
  def.isSensor = col.isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  for (const ShapePiece& piece : pieces) {
    switch (piece.kind) {
      case ShapePiece::Polygon: {
        b2PolygonShape shape;
        shape.Set(piece.points.data(), static_cast<int32>(piece.points.size()));
        if (col.isTrigger_) shape.m_radius = 0;  // triggers overlap by their outline, without the skin
        def.shape = &shape;
        c.fixtures.push_back(body->CreateFixture(&def));
        break;
      }
      case ShapePiece::Circle: {
        b2CircleShape shape;
        shape.m_p = piece.points[0];
        shape.m_radius = piece.radius;
        def.shape = &shape;
        c.fixtures.push_back(body->CreateFixture(&def));
        break;
      }
      case ShapePiece::Edge: {
        b2EdgeShape shape;
        shape.SetTwoSided(piece.points[0], piece.points[1]);
        shape.m_radius = piece.radius;
        def.shape = &shape;
        c.fixtures.push_back(body->CreateFixture(&def));
        break;
      }
      case ShapePiece::Chain: {
        // Box2D's chains are one-sided and smooth over their joints: one chain each way makes a line that
        // blocks from both sides and snags on neither.
        std::vector<b2Vec2> points = piece.points;
        for (int side = 0; side < 2; ++side) {
          const size_t n = points.size();
          b2ChainShape shape;
          // The outer two arguments are neighbours beyond the ends, found by extending the first
          // and last segments: a line from (0, 0) to (1, 0) gets (-1, 0) and (2, 0). The ends then
          // behave like a straight continuation. At least two points are needed.
          shape.CreateChain(points.data(), static_cast<int32>(n), points[0] + points[0] - points[1],
                            points[n - 1] + points[n - 1] - points[n - 2]);
          shape.m_radius = piece.radius;
          def.shape = &shape;
          c.fixtures.push_back(body->CreateFixture(&def));
          // Reversing the points turns the blocked side around for the second chain.
          std::reverse(points.begin(), points.end());
        }
        break;
      }
    }
    c.area += PieceArea(piece);
  }
  // Set even if the outline gave no pieces, so an empty shape is not built again until one of its
  // fields or its place changes.
  c.built = true;
  // The fixtures already have these values; copying them keeps SyncCollider from applying them a
  // second time.
  c.friction = col.material_.friction;
  c.bounciness = col.material_.bounciness;
  c.layer = col.object().layer();
  c.body->massDirty = true;
  MarkChanged(c);
}

void PhysicsWorld::SyncJoint(JointRecord& j) {
  if (!j.joint) return;
  HingeJoint& h = *j.hinge;
  // Box2D requires lower <= upper, so the two angles are put in order: 30 and -45 become -45 to
  // 30. Component angles are in degrees, Box2D's in radians.
  const float lower = std::min(h.lowerAngle, h.upperAngle), upper = std::max(h.lowerAngle, h.upperAngle);
  if (h.useLimits != j.limitsOn || lower != j.lower || upper != j.upper) {
    j.limitsOn = h.useLimits;
    j.lower = lower;
    j.upper = upper;
    j.joint->EnableLimit(h.useLimits);
    j.joint->SetLimits(glm::radians(lower), glm::radians(upper));
  }
  if (h.useMotor != j.motorOn || h.motorSpeed != j.motorSpeed || h.maxMotorTorque != j.maxTorque) {
    j.motorOn = h.useMotor;
    j.motorSpeed = h.motorSpeed;
    j.maxTorque = h.maxMotorTorque;
    j.joint->EnableMotor(h.useMotor);
    j.joint->SetMotorSpeed(glm::radians(h.motorSpeed));
    j.joint->SetMaxMotorTorque(std::max(h.maxMotorTorque, 0.0f));
  }
}

void PhysicsWorld::Sync() {
  // The common quiet case: no full pass is due, nothing is stale, and no transform, hierarchy or
  // layer matrix has changed, so repeated calls within a frame cost a few comparisons.
  if (!fullPending_ && !structureDirty_ && stale_.empty() && Transform::changeCount() == transformsSeen_ &&
      owner_.hierarchyVersion() == hierarchySeen_ && physics_detail::LayerMatrixVersion() == matrixSeen_)
    return;
  const bool full = fullPending_;
  fullPending_ = false;
  transformsSeen_ = Transform::changeCount();
  if (physics_detail::LayerMatrixVersion() != matrixSeen_) {
    matrixSeen_ = physics_detail::LayerMatrixVersion();
    RefilterAll();
  }
  // Attachments are settled first, then bodies are placed, then colliders measured against them,
  // then masses taken from the new fixtures, and joints last. Colliders synced before their body
  // would get a wrong relative matrix.
  Settle();
  for (auto& b : bodies_) SyncBody(*b);
  // Colliders on bodies follow them; the others only when moved, unbuilt or, on a full pass (every step and
  // frame), when their fields changed: resting ones cost one look at their fields.
  for (auto& b : bodies_) {
    for (ColliderRecord* c : b->colliders) SyncCollider(*c);
  }
  for (size_t i = 0; i < stale_.size(); ++i) {
    if (stale_[i]->collider) SyncCollider(*stale_[i]);
  }
  if (full) {
    for (size_t i = 0; i < polled_.size(); ++i) {
      ColliderRecord& c = *polled_[i];
      if (FieldsChanged(c)) SyncCollider(c);
    }
  }
  // Cleared only after the colliders are synced, because rebuilding goes through DestroyFixtures,
  // which marks them stale again.
  for (ColliderRecord* c : stale_) c->stale = false;
  stale_.clear();
  // A second mass pass: SyncBody ran before the fixtures were built, and building them set
  // massDirty again.
  for (auto& b : bodies_) {
    if (b->massDirty) ApplyMass(*b);
  }
  for (auto& j : joints_) SyncJoint(*j);
}

bool PhysicsWorld::FieldsChanged(const ColliderRecord& c) const {
  const Collider& col = *c.collider;
  // An effector may be added, removed or switched off without the collider's own fields showing
  // it, so these colliders, like unbuilt ones, always count as changed.
  if (!c.built || col.usedByEffector_ || c.effector) return true;
  return col.object().layer() != c.layer;
}

void PhysicsWorld::RefilterAll() {
  for (auto& c : colliders_) {
    for (b2Fixture* f : c->fixtures) f->Refilter();
    MarkChanged(*c);
  }
}

// ---- Filtering ------------------------------------------------------------------------------------------

bool PhysicsWorld::Collides(const ColliderRecord& a, const ColliderRecord& b) const {
  if (!physics_detail::LayersCollide(a.layer, b.layer)) return false;
  if (ignored_.empty()) return true;
  // Keys hold the smaller id first, so the pair (7, 3) is found as (3, 7) whichever collider asks.
  return !ignored_.contains({std::min(a.id, b.id), std::max(a.id, b.id)});
}

// Ignored pairs are stored by id, not by record, so the entry remains while a collider is removed
// and added again. Colliders that have a record are refiltered at once and marked changed, so
// contacts and trigger pairs both follow.
void PhysicsWorld::IgnorePair(const Collider& a, const Collider& b, bool ignore) {
  const uint64_t ia = a.life() ? a.life()->id : 0, ib = b.life() ? b.life()->id : 0;
  const std::pair<uint64_t, uint64_t> key{std::min(ia, ib), std::max(ia, ib)};
  if (ignore) {
    ignored_[key] = true;
  } else {
    ignored_.erase(key);
  }
  for (const Collider* c : {&a, &b}) {
    if (!c->record_) continue;
    for (b2Fixture* f : c->record_->fixtures) f->Refilter();
    MarkChanged(*c->record_);
  }
}

bool PhysicsWorld::Ignoring(const Collider& a, const Collider& b) const {
  const uint64_t ia = a.life() ? a.life()->id : 0, ib = b.life() ? b.life()->id : 0;
  return ignored_.contains({std::min(ia, ib), std::max(ia, ib)});
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const ColliderRecord* a = RecordOf(fa);
  const ColliderRecord* b = RecordOf(fb);
  // A fixture without a record belongs to no collider and meets nothing.
  if (!a || !b) return false;
  if (a->isTrigger || b->isTrigger) return false;  // triggers are found by our own pass
  return Collides(*a, *b);
}

bool PhysicsWorld::PlatformAllows(b2Contact* contact, const ColliderRecord& platform,
                                  const ColliderRecord& other, float sign) {
  (void)other;
  // The decision is made once per contact and kept until it ends; true in the map means let
  // through. Judged anew in each step, a body halfway through a platform could become blocked
  // inside it.
  if (auto it = oneWay_.find(contact); it != oneWay_.end()) return !it->second;
  const auto* effector = static_cast<const PlatformEffector*>(platform.effector);
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const glm::vec2 normal = ToGlm(wm.normal) * sign;  // from the platform toward the other collider
  const glm::mat3& m = platform.collider->object().transform().worldMatrix();
  // The solid side follows the platform's y axis, turned by rotationalOffset; a platform scaled to
  // nothing falls back to world up.
  glm::vec2 up = glm::vec2(m[1]);
  if (glm::dot(up, up) < 1e-12f) up = {0, 1};
  up = glm::normalize(up);
  const float turn = glm::radians(effector->rotationalOffset);
  up = {up.x * std::cos(turn) - up.y * std::sin(turn), up.x * std::sin(turn) + up.y * std::cos(turn)};
  const float halfArc = glm::radians(std::clamp(effector->surfaceArc, 0.0f, 360.0f) * 0.5f);
  // The contact blocks when its normal lies within half the arc around up. An arc of 180 degrees
  // gives cos 90 = 0, so the dot product must exceed 0.001: landing on top (1) blocks, while a
  // side hit (0) or one from below (-1) passes.
  const bool allows = glm::dot(normal, up) > std::cos(halfArc) + 1e-3f;
  oneWay_[contact] = !allows;
  return allows;
}

// Box2D calls this for touching contacts in each step, and either side may own an effector, so
// both are tried. For own as fixture B the sign turns the normal around, so it still points away
// from the platform.
void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
  const ColliderRecord* a = RecordOf(contact->GetFixtureA());
  const ColliderRecord* b = RecordOf(contact->GetFixtureB());
  if (!a || !b || (!a->effector && !b->effector)) return;
  for (int side = 0; side < 2; ++side) {
    const ColliderRecord& own = side == 0 ? *a : *b;
    const ColliderRecord& other = side == 0 ? *b : *a;
    Effector* e = own.effector;
    if (!e || !e->isActiveAndEnabled() || !e->ActsOn(other.layer)) continue;
    if (auto* platform = dynamic_cast<PlatformEffector*>(e)) {
      if (platform->useOneWay && !PlatformAllows(contact, own, other, side == 0 ? 1.0f : -1.0f)) {
        // Box2D drops this setting after the current step, so it is repeated from the stored
        // decision. Collect skips disabled contacts, so passing through a platform raises no
        // collision callbacks.
        contact->SetEnabled(false);
      }
    } else if (auto* surface = dynamic_cast<SurfaceEffector*>(e)) {
      // The friction target is the belt's motion, on whichever side of the contact the belt is.
      contact->SetTangentSpeed(surface->speed);
    }
  }
}

// Contacts are known by address, and Box2D may reuse one for a new contact; an entry left behind
// would decide for the wrong pair.
void PhysicsWorld::EndContact(b2Contact* contact) { oneWay_.erase(contact); }

// ---- The step -------------------------------------------------------------------------------------------

void PhysicsWorld::Simulate(float dt) {
  SyncAll();
  // Written this way round so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  // The loans made by PrepareBodies have to be undone by FinishBodies before the poses are written
  // and before callbacks can read velocities.
  PrepareBodies(dt);
  ApplyEffectors(dt);
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  FinishBodies();
  WriteBack();
  ++steps_;

  TouchMap touching;
  Collect(touching);
  // The touching lists describe exactly one step, so the previous ones are emptied through
  // touched_ instead of by visiting all colliders.
  for (ColliderRecord* c : touched_) {
    c->touching.clear();
    c->listed = false;
  }
  touched_.clear();
  retired_.clear();  // the sync and the trigger pass have emptied the other lists

  std::vector<Event> events;
  std::vector<Event> stays;
  for (auto& [key, found] : touching) {
    ColliderRecord* a = found.a;
    ColliderRecord* b = found.b;
    for (ColliderRecord* r : {a, b}) {
      if (r->listed) continue;
      r->listed = true;
      touched_.push_back(r);
    }
    a->touching.push_back({b, key.trigger});
    b->touching.push_back({a, key.trigger});
    // An existing pair keeps its entered flag; only a new one is filled in. Stamping it with the
    // step number tells the loop below which pairs were not found this time.
    auto [it, inserted] = pairs_.try_emplace(key);
    Pair& p = it->second;
    if (inserted) {
      p.a = a->collider;
      p.b = b->collider;
      p.ra = a;
      p.rb = b;
    }
    p.seen = steps_;
    // Decided by entered, not by whether the pair is new: if delivery was cut short before the
    // enter, the next step sends an enter and not a stay.
    stays.push_back({p.entered ? Event::Stay : Event::Enter, key, p.a, p.b, std::move(found.contacts)});
  }
  // Ends first, so that moving from one area into the next leaves the first before entering the second.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.seen == steps_) {
      ++it;
      continue;
    }
    if (it->second.entered) events.push_back({Event::Exit, it->first, it->second.a, it->second.b, {}});
    it = pairs_.erase(it);
  }
  for (Event& e : stays) events.push_back(std::move(e));
  // The events hold their own copies and weak references, so hooks may change pairs_ and the
  // colliders while the list is worked off.
  Dispatch(events);
}

void PhysicsWorld::PrepareBodies(float dt) {
  for (BodyRecord* b : byDepth_) {
    if (!b->moves()) continue;
    b2Body* body = b->body;
    b->restoreVelocity = b->restoreAngular = false;
    b->carry = {0, 0};
    // A requested move becomes the velocity that covers the distance in one step: 0.5 units in
    // 0.02 s is 25 units per second. Going through the solver lets the body push and be blocked on
    // its way; its own velocity is put back afterwards.
    if (b->hasMove) {
      b->savedVelocity = body->GetLinearVelocity();
      body->SetLinearVelocity((1 / dt) * (b->moveTarget - body->GetPosition()));
      b->restoreVelocity = true;
    }
    if (b->hasTurn) {
      b->savedAngular = body->GetAngularVelocity();
      // Wrapped so that the body turns the shorter way to its target.
      body->SetAngularVelocity(WrapAngle(b->turnTarget - body->GetAngle()) / dt);
      b->restoreAngular = true;
    }
    if (body->GetType() != b2_dynamicBody) continue;
    // A rider moves with the body above it in the tree; lent for the step, the friction between them sees
    // only the rider's own motion.
    if (b->carrier && b->carrier->moves())
      b->carry = b->carrier->body->GetLinearVelocityFromWorldPoint(body->GetWorldCenter());
    // Conveyor belts carry what touches them the same way, so that a body that sets its own velocity every
    // step is still carried.
    const ColliderRecord* seenBelts[4] = {};
    int belts = 0;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
      b2Contact* contact = e->contact;
      if (!contact->IsTouching() || !contact->IsEnabled()) continue;
      const bool ownIsA = contact->GetFixtureA()->GetBody() == body;
      const ColliderRecord* own = RecordOf(ownIsA ? contact->GetFixtureA() : contact->GetFixtureB());
      const ColliderRecord* belt = RecordOf(ownIsA ? contact->GetFixtureB() : contact->GetFixtureA());
      if (!own || !belt) continue;
      auto* surface = dynamic_cast<SurfaceEffector*>(belt->effector);
      if (!surface || !surface->isActiveAndEnabled() || !surface->ActsOn(own->layer)) continue;
      if (std::find(seenBelts, seenBelts + belts, belt) != seenBelts + belts) continue;
      if (belts < 4) seenBelts[belts++] = belt;
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      const b2Vec2 n = ownIsA ? -wm.normal : wm.normal;  // from the belt toward this body
      // The carry runs along the surface, at right angles to the normal. On top of a belt n = (0,
      // 1), so a speed of 2 gives (2, 0); underneath it gives (-2, 0).
      b->carry += surface->speed * b2Vec2(n.y, -n.x);
    }
    b2Vec2 v = body->GetLinearVelocity() + b->carry;
    const Rigidbody& rb = *b->rigidbody;
    if (rb.freezePositionX) v.x = 0;
    if (rb.freezePositionY) v.y = 0;
    body->SetLinearVelocity(v);
    // The solver can still push a body along a frozen axis; FinishBodies returns it to this
    // position.
    b->frozenPosition = body->GetPosition();
  }
}

// Lets area, point and buoyancy effectors act on dynamic bodies overlapping their trigger. It runs
// before the Box2D step, so the forces count in that same step.
void PhysicsWorld::ApplyEffectors(float dt) {
  const b2Vec2 g = world_.GetGravity();
  for (ColliderRecord* ep : effectors_) {
    ColliderRecord& e = *ep;
    Effector* effector = e.effector;
    if (!effector || e.fixtures.empty() || !e.isTrigger || !effector->isActiveAndEnabled()) continue;
    auto* area = dynamic_cast<AreaEffector*>(effector);
    auto* point = dynamic_cast<PointEffector*>(effector);
    auto* buoyancy = dynamic_cast<BuoyancyEffector*>(effector);
    if (!area && !point && !buoyancy) continue;
    QueryCollector query;
    query.Query(world_, FixtureAABB(e));
    std::vector<BodyRecord*> pushed;
    const Transform& place = e.collider->object().transform();
    const b2AABB fluid = TightAABB(e);
    for (ColliderRecord* y : query.found) {
      // Leaves out the effector itself, other triggers, colliders on its own body, and bodies that
      // do not respond to forces.
      if (y == &e || y->isTrigger || y->body == e.body || !y->body->moves() ||
          y->body->body->GetType() != b2_dynamicBody)
        continue;
      if (!effector->ActsOn(y->layer) || !Collides(e, *y) || !ShapesOverlap(e, *y)) continue;
      b2Body* body = y->body->body;
      if (buoyancy) {
        const b2AABB box = TightAABB(*y);
        // Depth is measured on bounding boxes, with the surface capped at the fluid's top. With
        // the surface at 2 and a box from 1.5 to 2.5, depth is 0.5 of height 1, so part is 0.5.
        const float surface =
            std::min(place.TransformPoint({0, buoyancy->surfaceLevel}).y, fluid.upperBound.y);
        const float bottom = std::max(box.lowerBound.y, fluid.lowerBound.y);
        const float height = box.upperBound.y - box.lowerBound.y;
        const float depth = std::min(box.upperBound.y, surface) - bottom;
        if (depth <= 0 || height <= 0) continue;
        const float part = std::min(depth / height, 1.0f);
        const float gLength = g.Length();
        if (gLength > 0) {
          // Lift is the weight of the displaced fluid, opposite to gravity: density 2, area 1 and
          // part 0.5 under 9.81 give 9.81 upward. It acts at the middle of the submerged span, so
          // an off-centre float is turned by it.
          const b2Vec2 lift = (buoyancy->density * y->area * part) * (-1.0f * g);
          body->ApplyForce(lift, {(box.lowerBound.x + box.upperBound.x) * 0.5f, bottom + depth * 0.5f}, true);
        }
        const float flow = glm::radians(buoyancy->flowAngle);
        body->ApplyForceToCenter(buoyancy->flowMagnitude * part * b2Vec2(std::cos(flow), std::sin(flow)),
                                 true);
        // Dividing by 1 + dt * drag slows the body but cannot reverse it, however large the drag.
        // At dt 0.02, drag 5 and full immersion the factor is 1 / 1.1, about 0.91.
        body->SetLinearVelocity((1 / (1 + dt * std::max(buoyancy->linearDrag, 0.0f) * part)) *
                                body->GetLinearVelocity());
        body->SetAngularVelocity(body->GetAngularVelocity() /
                                 (1 + dt * std::max(buoyancy->angularDrag, 0.0f) * part));
        continue;
      }
      // Area and point effectors act once per body however many of its colliders overlap.
      // Buoyancy, handled above, is summed per collider because each one displaces its own area.
      if (std::find(pushed.begin(), pushed.end(), y->body) != pushed.end()) continue;
      pushed.push_back(y->body);
      float drag = 0, angularDrag = 0;
      if (area) {
        const float angle = glm::radians(area->forceAngle + (area->useGlobalAngle ? 0.0f : place.rotation()));
        body->ApplyForceToCenter(area->forceMagnitude * b2Vec2(std::cos(angle), std::sin(angle)), true);
        drag = area->drag;
        angularDrag = area->angularDrag;
      } else {
        const glm::vec3 from = place.position();
        b2Vec2 d = body->GetWorldCenter() - b2Vec2(from.x, from.y);
        // Normalize returns the length and leaves d as the unit direction away from the effector,
        // so a positive magnitude pushes outward. At the centre itself there is no direction and
        // no force, but drag still applies.
        const float distance = d.Normalize();
        if (distance > 1e-4f) {
          // The floor of 1e-3 keeps the inverse modes finite close to the centre. At distance 2
          // and scale 1 the factor is 0.5 for inverse linear and 0.25 for inverse squared.
          const float scaled = std::max(distance * point->distanceScale, 1e-3f);
          float factor = 1;
          if (point->forceMode == EffectorForceMode::InverseLinear) factor = 1 / scaled;
          if (point->forceMode == EffectorForceMode::InverseSquared) factor = 1 / (scaled * scaled);
          body->ApplyForceToCenter(point->forceMagnitude * factor * d, true);
        }
        drag = point->drag;
        angularDrag = point->angularDrag;
      }
      if (drag > 0) body->SetLinearVelocity((1 / (1 + dt * drag)) * body->GetLinearVelocity());
      if (angularDrag > 0) body->SetAngularVelocity(body->GetAngularVelocity() / (1 + dt * angularDrag));
    }
  }
}

void PhysicsWorld::FinishBodies() {
  for (BodyRecord* b : byDepth_) {
    if (!b->moves()) continue;
    b2Body* body = b->body;
    // Taking the carry off leaves the rider's own motion as changed by the solver; otherwise the
    // carrier's speed would add up from step to step.
    b2Vec2 v = body->GetLinearVelocity() - b->carry;
    // After a requested move the velocity from before it counts, so the move leaves no momentum
    // behind.
    if (b->restoreVelocity) v = b->savedVelocity;
    if (b->restoreAngular) body->SetAngularVelocity(b->savedAngular);
    if (body->GetType() == b2_dynamicBody) {
      const Rigidbody& rb = *b->rigidbody;
      b2Vec2 p = body->GetPosition();
      if (rb.freezePositionX) {
        v.x = 0;
        p.x = b->frozenPosition.x;
      }
      if (rb.freezePositionY) {
        v.y = 0;
        p.y = b->frozenPosition.y;
      }
      if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
    }
    body->SetLinearVelocity(v);
    b->carry = {0, 0};
    // Move and turn requests last for one step only.
    b->hasMove = b->hasTurn = false;
  }
}

void PhysicsWorld::WriteBack() {
  for (BodyRecord* b : byDepth_) {
    if (!b->moves()) continue;
    Transform& t = b->object->transform();
    // Read again here because a parent written earlier in this loop may have moved this object;
    // comparing with an older pose would miss that.
    const Pose now = PoseOf(t.worldMatrix());
    const b2Vec2 p = b->body->GetPosition();
    // Written only when different, and with the old depth kept, since Box2D knows x and y only.
    if (now.position != p) t.SetPosition(glm::vec3(p.x, p.y, t.worldZ()));
    const float turn = WrapAngle(b->body->GetAngle() - now.angle);
    if (turn != 0 && now.finite) {
      // Under a mirrored parent a turn of the body is the opposite turn of the local rotation.
      const Transform* parent = t.spaceParent();
      const glm::mat3 pm = parent ? parent->worldMatrix() : glm::mat3(1);
      const float det = pm[0][0] * pm[1][1] - pm[1][0] * pm[0][1];
      // The turn is added to the local rotation instead of replacing it, so full turns are kept:
      // 350 degrees turned by 20 becomes 370, not 10.
      t.SetLocalRotation(t.localRotation() + glm::degrees(turn) * (det < 0 ? -1.0f : 1.0f));
    }
    // Read back from the transform, not taken from Box2D, so the next PlaceBody finds an equal
    // matrix and does not treat this write as a placement.
    b->seen = t.worldMatrix();
  }
}

// ---- Contacts -------------------------------------------------------------------------------------------

bool PhysicsWorld::ShapesOverlap(const ColliderRecord& a, const ColliderRecord& b) const {
  for (b2Fixture* fa : a.fixtures) {
    for (int ia = 0; ia < fa->GetShape()->GetChildCount(); ++ia) {
      const b2AABB boxA = physics_detail::ChildAABB(*fa, ia);
      for (b2Fixture* fb : b.fixtures) {
        for (int ib = 0; ib < fb->GetShape()->GetChildCount(); ++ib) {
          // The box test is cheap and rules out most child pairs before the exact shape test; the
          // first real overlap ends the search.
          if (!b2TestOverlap(boxA, physics_detail::ChildAABB(*fb, ib))) continue;
          if (b2TestOverlap(fa->GetShape(), ia, fb->GetShape(), ib, fa->GetBody()->GetTransform(),
                            fb->GetBody()->GetTransform()))
            return true;
        }
      }
    }
  }
  return false;
}

void PhysicsWorld::Collect(TouchMap& touching) {
  for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    ColliderRecord* a = RecordOf(c->GetFixtureA());
    ColliderRecord* b = RecordOf(c->GetFixtureB());
    if (!a || !b || a->isTrigger || b->isTrigger || a == b) continue;
    // Box2D does not order a contact's fixtures by id. Putting the smaller id first lets all
    // contacts of two colliders share one entry, and turning the normal with them makes it point
    // from a to b.
    const bool flip = a->id > b->id;
    Touching& pair = touching[{std::min(a->id, b->id), std::max(a->id, b->id), false}];
    pair.a = flip ? b : a;
    pair.b = flip ? a : b;
    std::vector<ContactData>& list = pair.contacts;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    const b2Manifold* m = c->GetManifold();
    const b2Vec2 n = flip ? -wm.normal : wm.normal;
    for (int i = 0; i < m->pointCount; ++i) {
      list.push_back({wm.points[i], n, wm.separations[i], m->points[i].normalImpulse});
    }
  }
  FindTriggers(touching);
}

void PhysicsWorld::FindTriggers(TouchMap& touching) {
  // A pair with a trigger in it touches when one side is on a moving body. Only colliders that moved, were
  // built (switched on, grown, changed) or refiltered since the last pass look again; a pair of two that did
  // not is as it was, so resting pickups and the ground cost nothing here.
  for (BodyRecord* b : byDepth_) {
    const b2Transform& pose = b->body->GetTransform();
    // An exact comparison with the pose of the last pass; any difference marks all colliders of
    // the body as changed. The passed flag makes a new body count as moved the first time.
    if (b->passed && pose.p == b->passPose.p && pose.q.s == b->passPose.q.s && pose.q.c == b->passPose.q.c)
      continue;
    b->passed = true;
    b->passPose = pose;
    for (ColliderRecord* c : b->colliders) MarkChanged(*c);
  }
  for (const auto& [key, pair] : pairs_) {
    // Neither side changed, so the pair is carried over without a shape test. Pairs with a changed
    // side have to be found again below, or they end.
    if (key.trigger && !pair.ra->changed && !pair.rb->changed) touching[key] = {pair.ra, pair.rb, {}};
  }
  auto look = [&](ColliderRecord& x, ColliderRecord& y) {
    // A trigger pair needs two different bodies, at least one trigger and at least one moving
    // body.
    if (&y == &x || y.body == x.body || (!x.isTrigger && !y.isTrigger)) return;
    if (!x.body->moves() && !y.body->moves()) return;
    const PairKey key{std::min(x.id, y.id), std::max(x.id, y.id), true};
    // A pair can be met from both of its sides, so one already found is skipped before the costly
    // overlap test.
    if (touching.contains(key) || !Collides(x, y) || !ShapesOverlap(x, y)) return;
    touching[key] = {x.id < y.id ? &x : &y, x.id < y.id ? &y : &x, {}};
  };
  QueryCollector query;
  auto around = [&](const ColliderRecord& x) -> const std::vector<ColliderRecord*>& {
    query.Query(world_, FixtureAABB(x));
    return query.found;
  };
  // Those on moving bodies look around themselves. Still ones can only meet colliders on moving bodies:
  // when those are fewer, they look around themselves instead.
  std::vector<ColliderRecord*> still;
  for (ColliderRecord* x : changed_) {
    // Such colliders can touch nothing now. Since their old pairs were not carried over, those
    // pairs end in this step.
    if (!x->collider || x->fixtures.empty() || !x->body || !x->body->body->IsEnabled()) continue;
    if (!x->body->moves()) {
      still.push_back(x);
      continue;
    }
    for (ColliderRecord* y : around(*x)) look(*x, *y);
  }
  if (!still.empty()) {
    std::vector<ColliderRecord*> movers;
    for (BodyRecord* b : byDepth_) {
      if (!b->moves()) continue;
      for (ColliderRecord* c : b->colliders) {
        if (!c->fixtures.empty()) movers.push_back(c);
      }
    }
    // Each collider that looks around costs one query, so the smaller group does the looking: with
    // 1000 new pickups and 3 moving colliders, 3 queries are enough.
    if (still.size() <= movers.size()) {
      for (ColliderRecord* x : still) {
        for (ColliderRecord* y : around(*x)) look(*x, *y);
      }
    } else {
      for (ColliderRecord* m : movers) {
        for (ColliderRecord* y : around(*m)) {
          // Only changed still colliders matter here; unchanged ones were carried over above, or
          // are found by a mover that changed.
          if (y->changed && !y->body->moves()) look(*m, *y);
        }
      }
    }
  }
  // The flags are read until the last lookup, so they are cleared only now.
  for (ColliderRecord* x : changed_) x->changed = false;
  changed_.clear();
}

Collision PhysicsWorld::MakeCollision(Collider& own, Collider& other,
                                      const std::vector<ContactData>& contacts, bool ownIsA) const {
  // Describes the touch from one side, so it is built separately for each listener. Exits pass an
  // empty contact list and so carry no points.
  Collision c;
  c.ownCollider = &own;
  c.otherCollider = &other;
  c.ownRigidbody = own.attachedRigidbody();
  c.otherRigidbody = other.attachedRigidbody();
  for (const ContactData& d : contacts) {
    ContactPoint p;
    p.point = ToGlm(d.point);
    p.normal = ToGlm(ownIsA ? -d.normal : d.normal);  // toward the own collider
    p.separation = d.separation;
    p.normalImpulse = d.impulse;
    p.ownCollider = c.ownCollider;
    p.otherCollider = c.otherCollider;
    p.ownRigidbody = c.ownRigidbody;
    p.otherRigidbody = c.otherRigidbody;
    c.contacts.push_back(p);
  }
  return c;
}

void PhysicsWorld::Dispatch(std::vector<Event>& events) {
  for (const Event& e : events) Deliver(e);
}

void PhysicsWorld::Deliver(const Event& e) {
  for (int side = 0; side < 2; ++side) {
    // Read again for the second side, because a hook on the first may have destroyed either
    // collider.
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    if (e.kind != Event::Exit) {
      // A collider switched off by an earlier callback has its contacts dropped.
      auto it = pairs_.find(e.key);
      if (it == pairs_.end() || !a->record_ || !b->record_) return;
      // Set before the hook runs, so if the hook removes a collider, RemoveCollider sees that an
      // enter was given and sends the matching exit.
      if (e.kind == Event::Enter) it->second.entered = true;
    }
    Collider& own = side == 0 ? *a : *b;
    Collider& other = side == 0 ? *b : *a;
    if (e.key.trigger) {
      Notify(own, other, e.kind, true, nullptr);
    } else {
      const Collision collision = MakeCollision(own, other, e.contacts, side == 0);
      Notify(own, other, e.kind, false, &collision);
    }
  }
}

void PhysicsWorld::Notify(Collider& own, Collider& other, Event::Kind kind, bool trigger,
                          const Collision* collision) {
  // A hook may add or remove components, which would upset a loop over the live list. The weak
  // references are collected first, and each is checked again just before its call.
  std::vector<Ref<Component>> hearers;
  Object& object = own.object();
  for (const auto& c : object.components()) hearers.emplace_back(c.get());
  // The object with the attached Rigidbody hears about its child colliders too. The test keeps a
  // collider on the body's own object from being told twice.
  if (Rigidbody* rb = own.attachedRigidbody(); rb && &rb->object() != &object) {
    for (const auto& c : rb->object().components()) hearers.emplace_back(c.get());
  }
  for (const Ref<Component>& ref : hearers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    owner_.RunHook(*c, [&] {
      if (trigger) {
        switch (kind) {
          case Event::Enter: c->OnTriggerEnter(other); break;
          case Event::Stay: c->OnTriggerStay(other); break;
          case Event::Exit: c->OnTriggerExit(other); break;
        }
      } else {
        switch (kind) {
          case Event::Enter: c->OnCollisionEnter(*collision); break;
          case Event::Stay: c->OnCollisionStay(*collision); break;
          case Event::Exit: c->OnCollisionExit(*collision); break;
        }
      }
    });
  }
}

std::vector<ContactPoint> PhysicsWorld::ContactsOf(const ColliderRecord& c,
                                                   const ContactFilter& filter) const {
  std::vector<ContactPoint> out;
  if (!c.body || !c.body->body) return out;
  // Box2D lists contacts per body, so those of the body's other colliders are filtered out.
  // Positions and impulses are those that Box2D currently holds for the contact.
  for (const b2ContactEdge* e = c.body->body->GetContactList(); e; e = e->next) {
    const b2Contact* contact = e->contact;
    if (!contact->IsTouching() || !contact->IsEnabled()) continue;
    const ColliderRecord* a = RecordOf(contact->GetFixtureA());
    const ColliderRecord* b = RecordOf(contact->GetFixtureB());
    if (a != &c && b != &c) continue;
    const bool ownIsA = a == &c;
    const ColliderRecord* other = ownIsA ? b : a;
    if (!other || !filter.KeepsCollider(*other->collider)) continue;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const glm::vec2 normal = ToGlm(ownIsA ? -wm.normal : wm.normal);
    if (!filter.KeepsNormal(normal)) continue;
    const b2Manifold* m = contact->GetManifold();
    for (int i = 0; i < m->pointCount; ++i) {
      ContactPoint p;
      p.point = ToGlm(wm.points[i]);
      p.normal = normal;
      p.separation = wm.separations[i];
      p.normalImpulse = m->points[i].normalImpulse;
      p.ownCollider = c.collider;
      p.otherCollider = other->collider;
      p.ownRigidbody = c.collider->attachedRigidbody();
      p.otherRigidbody = other->collider->attachedRigidbody();
      out.push_back(p);
    }
  }
  // Box2D's list order follows the history of contacts, so sorting by the other collider's id
  // gives a repeatable result; the stable sort keeps the points of one contact in order.
  std::stable_sort(out.begin(), out.end(), [](const ContactPoint& x, const ContactPoint& y) {
    return x.otherCollider->life()->id < y.otherCollider->life()->id;
  });
  return out;
}

}  // namespace engine
