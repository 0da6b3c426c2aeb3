// The physics components' own operations; the simulation behind them is PhysicsWorld.

#include "engine/physics/physics_components.h"

#include "engine/physics/detail/geometry.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }

// The touch's own trigger flag is checked before the filter looks at the other collider.
bool TouchKept(const ColliderRecord::Touch& t, const ContactFilter& filter) {
  if (t.trigger && !filter.useTriggers) return false;
  return filter.KeepsCollider(*t.other->collider);
}

}  // namespace

// ---- Collider -------------------------------------------------------------------------------------------

Collider::~Collider() {
  // Without a record there is nothing to remove. The world is asked for only while one exists, and
  // it may have no PhysicsWorld by now.
  if (record_ && World::Exists()) {
    if (PhysicsWorld* pw = PhysicsWorld::Find(world())) pw->RemoveCollider(*this);
  }
}

void Collider::OnEnable() { PhysicsWorld::Of(world()).AddCollider(*this); }

void Collider::Changed() {
  // Without a record the new value simply stays in the field, and Outline reads it whenever the
  // shape is next asked for.
  if (record_) PhysicsWorld::Of(world()).NoteFieldChange(*record_);
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
  // Friction and bounciness alone decide whether this is a change; an equal material causes no
  // update.
  if (material.friction == material_.friction && material.bounciness == material_.bounciness) return;
  material_ = material;
  Changed();
}

void Collider::VisitOwnFields_(FieldVisitor& v) {
  VisitField(v, "isTrigger", isTrigger_);
  VisitField(v, "usedByEffector", usedByEffector_);
  VisitField(v, "offset", offset_);
  VisitField(v, "material", material_);
  // Comes after the visits because the visitor can write the fields directly, past the setters and
  // their comparison.
  Changed();
}

void BoxCollider::VisitOwnFields_(FieldVisitor& v) {
  VisitField(v, "size", size_);
  VisitField(v, "edgeRadius", edgeRadius_);
  Changed();
}

void CircleCollider::VisitOwnFields_(FieldVisitor& v) {
  VisitField(v, "radius", radius_);
  Changed();
}

void PolygonCollider::SetPoints(std::vector<glm::vec2> points) {
  // Compared before the move, while both lists are intact; setting the same points again costs no
  // rebuild.
  if (points == points_) return;
  points_ = std::move(points);
  Changed();
}

void PolygonCollider::VisitOwnFields_(FieldVisitor& v) {
  VisitField(v, "points", points_);
  Changed();
}

void EdgeCollider::SetPoints(std::vector<glm::vec2> points) {
  if (points == points_) return;
  points_ = std::move(points);
  Changed();
}

void EdgeCollider::VisitOwnFields_(FieldVisitor& v) {
  VisitField(v, "points", points_);
  VisitField(v, "edgeRadius", edgeRadius_);
  Changed();
}

void Collider::OnDisable() {
  if (PhysicsWorld* pw = PhysicsWorld::Find(world())) pw->RemoveCollider(*this);
}

// With a record the answer is the body the simulation has attached, and null means a static
// collider. Without one, the object and its parents are searched instead.
Rigidbody* Collider::attachedRigidbody() const {
  if (record_) {
    PhysicsWorld::Of(world()).Settle();  // attachments follow the tree
    return record_->body ? record_->body->rigidbody : nullptr;
  }
  return object().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const { return OutlineBounds(Outline(), object().transform().worldMatrix()); }

bool Collider::OverlapPoint(glm::vec2 point) const {
  if (!record_) return false;
  PhysicsWorld& pw = PhysicsWorld::Of(world());
  pw.Sync();
  // Syncing the world may take this collider out of the simulation, so record_ is tested again
  // before each later use.
  if (record_) pw.SyncOne(*record_);
  return record_ && pw.ContainsPoint(*record_, point);
}

// Reads the list left by the last step and syncs nothing, so a collider moved since then still
// reports its old touches. Trigger overlaps count as well as solid contacts.
bool Collider::IsTouching(const Collider& other) const {
  if (!record_ || !other.record_) return false;
  for (const ColliderRecord::Touch& t : record_->touching) {
    if (t.other == other.record_) return true;
  }
  return false;
}

bool Collider::IsTouching(const ContactFilter& filter) const {
  if (!record_) return false;
  for (const ColliderRecord::Touch& t : record_->touching) {
    if (TouchKept(t, filter)) return true;
  }
  return false;
}

// Looks at the layer of the other collider's object and nothing else, so triggers count here,
// unlike in the filter version when useTriggers is off.
bool Collider::IsTouchingLayers(LayerMask mask) const {
  if (!record_) return false;
  for (const ColliderRecord::Touch& t : record_->touching) {
    if (mask.Contains(t.other->collider->object().layer())) return true;
  }
  return false;
}

std::vector<Ref<Collider>> Collider::Overlap(const ContactFilter& filter) const {
  if (!record_) return {};
  PhysicsWorld& pw = PhysicsWorld::Of(world());
  pw.Sync();
  // The record may be gone after Sync; the collider then overlaps nothing.
  if (!record_) return {};
  pw.SyncOne(*record_);
  return pw.OverlapCollider(*record_,
                            [&filter](const ColliderRecord& r) { return filter.KeepsCollider(*r.collider); });
}

std::vector<ContactPoint> Collider::GetContacts(const ContactFilter& filter) const {
  if (!record_) return {};
  return PhysicsWorld::Of(world()).ContactsOf(*record_, filter);
}

ColliderOutline BoxCollider::Outline() const {
  // The edge radius enlarges the box and leaves its corners sharp: size (2, 1) with radius 0.1
  // gives half sizes (1.1, 0.6), a box of 2.2 by 1.2. A negative radius counts as 0.
  const glm::vec2 half = size_ * 0.5f + glm::vec2(std::max(edgeRadius_, 0.0f));
  const glm::vec2 at = offset();
  ColliderOutline o;
  o.polygons.push_back({at + glm::vec2(-half.x, -half.y), at + glm::vec2(half.x, -half.y),
                        at + glm::vec2(half.x, half.y), at + glm::vec2(-half.x, half.y)});
  return o;
}

ColliderOutline CircleCollider::Outline() const {
  ColliderOutline o;
  o.circles.emplace_back(offset(), radius_);
  return o;
}

ColliderOutline PolygonCollider::Outline() const {
  ColliderOutline o;
  std::vector<glm::vec2>& p = o.polygons.emplace_back(points_);
  // Shifts the outline's copy; points_ stays without the offset, so repeated calls do not add it
  // up.
  for (glm::vec2& q : p) q += offset();
  return o;
}

ColliderOutline EdgeCollider::Outline() const {
  ColliderOutline o;
  std::vector<glm::vec2>& p = o.chains.emplace_back(points_);
  for (glm::vec2& q : p) q += offset();
  // Unlike the box, the line keeps its points and hands the radius on for the shape builder to
  // apply.
  o.radius = edgeRadius_;
  return o;
}

// ---- Rigidbody ------------------------------------------------------------------------------------------

namespace {

// How long a force asked for now acts: one fixed step when asked on the fixed clock (or when the
// simulation runs on it), else the frame that the per-frame simulation is about to run.
float ForceSeconds(World& w) {
  if (w.clocks().inFixedStep || !w.simulateEveryFrame) return World::kFixedDelta;
  return w.clocks().deltaTime;
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (record_ && World::Exists()) {
    if (PhysicsWorld* pw = PhysicsWorld::Find(world())) pw->RemoveBody(*this);
  }
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(world()).AddBody(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* pw = PhysicsWorld::Find(world())) pw->RemoveBody(*this);
}

// While simulated, the body's current velocity is the answer, since forces and contacts change it;
// velocity_ holds the value last set here and serves when there is no record.
glm::vec2 Rigidbody::velocity() const {
  if (!record_) return velocity_;
  PhysicsWorld::Of(world()).SyncBody(*record_);
  return ToGlm(record_->body->GetLinearVelocity());
}

void Rigidbody::SetVelocity(glm::vec2 v) {
  // Stored first, so the value is kept without a record too. A static body does not move, so for
  // it the value goes no further than this field.
  velocity_ = v;
  if (!record_) return;
  PhysicsWorld::Of(world()).SyncBody(*record_);
  if (record_->body->GetType() != b2_staticBody) record_->body->SetLinearVelocity(ToB2(v));
}

float Rigidbody::angularVelocity() const {
  if (!record_) return angularVelocity_;
  PhysicsWorld::Of(world()).SyncBody(*record_);
  return glm::degrees(record_->body->GetAngularVelocity());
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (!record_) return;
  PhysicsWorld::Of(world()).SyncBody(*record_);
  if (record_->body->GetType() != b2_staticBody) {
    // Box2D works in radians: 180 degrees per second is passed on as about 3.14.
    record_->body->SetAngularVelocity(glm::radians(degreesPerSecond));
  }
}

glm::vec2 Rigidbody::position() const {
  if (!record_) return glm::vec2(transform().position());
  PhysicsWorld::Of(world()).SyncBody(*record_);
  // A pending move counts as already made: with the body at (0, 0), MovePosition to (3, 0) makes
  // this return (3, 0) at once, before any step.
  return ToGlm(record_->hasMove ? record_->moveTarget : record_->body->GetPosition());
}

float Rigidbody::rotation() const {
  if (!record_) return transform().rotation();
  PhysicsWorld::Of(world()).SyncBody(*record_);
  return glm::degrees(record_->hasTurn ? record_->turnTarget : record_->body->GetAngle());
}

// Teleports both the transform and the body, keeping the object's depth and the body's angle.
void Rigidbody::SetPosition(glm::vec2 p) {
  Transform& t = transform();
  t.SetPosition(glm::vec3(p, t.worldZ()));
  if (!record_) return;
  PhysicsWorld::Of(world()).SyncBody(*record_);  // places the body where the transform now is
  record_->body->SetTransform(ToB2(p), record_->body->GetAngle());
  // Drops a pending MovePosition, which would otherwise still pull the body to its old target. A
  // pending turn is kept.
  record_->hasMove = false;
}

void Rigidbody::SetRotation(float degrees) {
  transform().SetRotation(degrees);
  if (!record_) return;
  PhysicsWorld::Of(world()).SyncBody(*record_);
  record_->body->SetTransform(record_->body->GetPosition(), glm::radians(degrees));
  // Drops a pending MoveRotation in the same way; a pending move is kept.
  record_->hasTurn = false;
}

// Records a target for the simulation and leaves body and transform where they are; a later call
// replaces the target. Without a record there is no step to wait for, so the transform moves at
// once.
void Rigidbody::MovePosition(glm::vec2 target) {
  if (!record_) {
    transform().SetPosition(glm::vec3(target, transform().worldZ()));
    return;
  }
  PhysicsWorld::Of(world()).SyncBody(*record_);
  record_->hasMove = true;
  record_->moveTarget = ToB2(target);
}

void Rigidbody::MoveRotation(float degrees) {
  if (!record_) {
    transform().SetRotation(degrees);
    return;
  }
  PhysicsWorld::Of(world()).SyncBody(*record_);
  record_->hasTurn = true;
  record_->turnTarget = glm::radians(degrees);
}

// Unlike position(), this ignores a pending move and reports where the body is now. Without a
// record the transform's position stands in for the centre.
glm::vec2 Rigidbody::worldCenterOfMass() const {
  if (!record_) return glm::vec2(transform().position());
  PhysicsWorld::Of(world()).SyncBody(*record_);
  return ToGlm(record_->body->GetWorldCenter());
}

// The force is applied at once as an impulse, force times the seconds it acts. A force of 50 over
// a frame of 0.02 s is an impulse of 1, which changes the speed of a body of mass 2 by 0.5.
// Impulse mode uses the value as given. Bodies that are not dynamic, or have no record, ignore the
// call.
void Rigidbody::AddForce(glm::vec2 force, ForceMode mode) {
  if (!record_) return;
  PhysicsWorld::Of(world()).SyncBody(*record_);
  if (record_->body->GetType() != b2_dynamicBody) return;
  const float seconds = mode == ForceMode::Impulse ? 1.0f : ForceSeconds(world());
  record_->body->ApplyLinearImpulseToCenter(ToB2(force * seconds), true);
}

void Rigidbody::AddForceAtPosition(glm::vec2 force, glm::vec2 point, ForceMode mode) {
  if (!record_) return;
  PhysicsWorld::Of(world()).SyncBody(*record_);
  if (record_->body->GetType() != b2_dynamicBody) return;
  const float seconds = mode == ForceMode::Impulse ? 1.0f : ForceSeconds(world());
  // The point is in world space; a force whose line misses the centre of mass also changes the
  // spin. The final true wakes a sleeping body.
  record_->body->ApplyLinearImpulse(ToB2(force * seconds), ToB2(point), true);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
  if (!record_) return;
  PhysicsWorld::Of(world()).SyncBody(*record_);
  if (record_->body->GetType() != b2_dynamicBody) return;
  const float seconds = mode == ForceMode::Impulse ? 1.0f : ForceSeconds(world());
  // Scaled by time as in AddForce: a torque of 10 over 0.02 s becomes an angular impulse of 0.2.
  record_->body->ApplyAngularImpulse(torque * seconds, true);
}

bool Rigidbody::IsTouching(const Collider& other) const {
  if (!record_) return false;
  // A body touches whatever one of its colliders touches, so the search ends at the first match.
  for (const ColliderRecord* c : record_->colliders) {
    if (c->collider->IsTouching(other)) return true;
  }
  return false;
}

bool Rigidbody::IsTouching(const ContactFilter& filter) const {
  if (!record_) return false;
  for (const ColliderRecord* c : record_->colliders) {
    if (c->collider->IsTouching(filter)) return true;
  }
  return false;
}

bool Rigidbody::IsTouchingLayers(LayerMask mask) const {
  if (!record_) return false;
  for (const ColliderRecord* c : record_->colliders) {
    if (c->collider->IsTouchingLayers(mask)) return true;
  }
  return false;
}

// Joins the contacts of the body's colliders one after another without merging, so two colliders
// resting on the same ground both contribute theirs.
std::vector<ContactPoint> Rigidbody::GetContacts(const ContactFilter& filter) const {
  std::vector<ContactPoint> out;
  if (!record_) return out;
  PhysicsWorld& pw = PhysicsWorld::Of(world());
  for (const ColliderRecord* c : record_->colliders) {
    std::vector<ContactPoint> some = pw.ContactsOf(*c, filter);
    out.insert(out.end(), some.begin(), some.end());
  }
  return out;
}

std::vector<Collider*> Rigidbody::attachedColliders() const {
  std::vector<Collider*> out;
  if (!record_) return out;
  PhysicsWorld::Of(world()).Sync();
  // Sync can change attachments and even end this body's record, so it is tested again before the
  // list is read. The pointers returned are plain ones and do not keep the colliders alive.
  if (!record_) return out;
  for (const ColliderRecord* c : record_->colliders) out.push_back(c->collider);
  return out;
}

// ---- Hinge ----------------------------------------------------------------------------------------------

HingeJoint::~HingeJoint() {
  if (record_ && World::Exists()) {
    if (PhysicsWorld* pw = PhysicsWorld::Find(world())) pw->RemoveJoint(*this);
  }
}

void HingeJoint::OnEnable() { PhysicsWorld::Of(world()).AddJoint(*this); }

void HingeJoint::OnDisable() {
  if (PhysicsWorld* pw = PhysicsWorld::Find(world())) pw->RemoveJoint(*this);
}

float HingeJoint::jointAngle() const {
  if (!record_) return 0;
  PhysicsWorld::Of(world()).Sync();
  // A record can exist without a Box2D joint, and Sync may have changed either, so both are
  // tested; the angle is then 0.
  return record_ && record_->joint ? glm::degrees(record_->joint->GetJointAngle()) : 0.0f;
}

// Does not sync, unlike jointAngle: it reads the speed as the simulation last left it.
float HingeJoint::jointSpeed() const {
  return record_ && record_->joint ? glm::degrees(record_->joint->GetJointSpeed()) : 0.0f;
}

// ---- Results --------------------------------------------------------------------------------------------

Rigidbody* RaycastHit::rigidbody() const {
  // The hit may outlast its collider, so the reference is resolved once and tested.
  Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

// Needs a hit whose collider still exists; rigidbody() is the one that accepts an empty hit.
Transform& RaycastHit::transform() const { return collider->transform(); }

Object& Collision::otherObject() const { return otherCollider->object(); }
Transform& Collision::otherTransform() const { return otherCollider->transform(); }

// ---- Registration ---------------------------------------------------------------------------------------

void RegisterPhysicsComponents(Registry& registry) {
  REGISTER(Rigidbody);
  // Abstract, yet registered as well: its own VisitOwnFields_ handles the trigger, effector,
  // offset and material fields that the shapes share.
  REGISTER(Collider);
  REGISTER(BoxCollider);
  REGISTER(CircleCollider);
  REGISTER(PolygonCollider);
  REGISTER(EdgeCollider);
  REGISTER(HingeJoint);
  REGISTER(Effector);
  REGISTER(PlatformEffector);
  REGISTER(SurfaceEffector);
  REGISTER(AreaEffector);
  REGISTER(PointEffector);
  REGISTER(BuoyancyEffector);
}

}  // namespace engine
