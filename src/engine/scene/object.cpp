/*
 * Runs the lifecycle of components, the cached placement of transforms and the switching on and
 * off of object subtrees. A transform stores its local placement and derives the world one on
 * demand: a write marks it and its followers dirty, and the next read recomputes up the tree. An
 * object's effective state flows down from its parent through UpdateActive, which calls the
 * component hooks by way of the world. Since hooks are free to change the tree or its flags, state
 * is written before a hook runs and checked again after it.
 */
#include "engine/scene/object.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace engine {

// ---- Component -----------------------------------------------------------------------------------------

Component::~Component() {
  if (life_) life_->Kill();
}

void Component::Retire() {
  StopAllRoutines();
  if (life_) {
    life_->Kill();
    // Cleared so that the destructor, which may run later, does not call Kill a second time.
    life_ = nullptr;
  }
}

World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

const char* Component::ClassName() const {
  const ComponentType* t = Registry::Get().TypeOf(*this);
  return t ? t->name.c_str() : "Component";
}

std::string Component::Describe() const {
  return fmt::format("'{}' ({})", object_ ? object_->Path() : std::string("?"), ClassName());
}

// On an inactive object only the flag changes; UpdateActive reads it when the object is next
// switched on. The flag is written before the hook, so a hook that sets the same value again
// returns at once.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || !object_->activeInHierarchy()) return;
  World& w = object_->world();
  if (enabled) {
    w.RunHook(*this, [this] { OnEnable(); });
    w.QueueStart(*this);
  } else {
    w.RunHook(*this, [this] { OnDisable(); });
  }
}

// An override must not call up to these base versions: that would clear the flag as if the
// component had no such hook.
void Component::OnUpdate() { hasUpdate_ = false; }
void Component::OnFixedUpdate() { hasFixedUpdate_ = false; }
void Component::OnLateUpdate() { hasLateUpdate_ = false; }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    LogWarning("{}: a routine cannot start while the object is inactive", Describe());
    return {};
  }
  RoutineHandle h = world().scheduler().Start(*this, std::move(routine));
  // A routine can be over by the time Start returns, so only one that still runs is recorded for
  // StopAllRoutines.
  if (h.id && world().scheduler().Running(h.id)) routines_.push_back(h.id);
  return h;
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle.id && World::Exists()) world().scheduler().Stop(handle.id);
  handle = {};
}

void Component::StopAllRoutines() {
  std::vector<uint64_t> ids;
  // The member list is emptied before the first Stop, so nothing that happens to routines_ during
  // a Stop can disturb this loop.
  ids.swap(routines_);
  for (uint64_t id : ids) world().scheduler().Stop(id);
}

// ---- Transform -----------------------------------------------------------------------------------------

namespace {

// Scale applies first, then rotation, then translation. With p (3, 4), 90 degrees and scale (2, 1)
// the columns are (0, 2), (-1, 0) and (3, 4), so the local point (1, 0) lands at (3, 6).
glm::mat3 LocalMatrix(glm::vec3 p, float degrees, glm::vec3 s) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), sn = std::sin(r);
  // Columns: x axis, y axis, translation.
  return glm::mat3(glm::vec3(c * s.x, sn * s.x, 0), glm::vec3(-sn * s.y, c * s.y, 0), glm::vec3(p.x, p.y, 1));
}

// Inverse that stays finite when a scale is 0: what is collapsed maps to 0.
glm::mat3 SafeInverse(const glm::mat3& m) {
  // The bottom row is always 0, 0, 1 here, so the upper 2x2 block alone decides whether the matrix
  // can be inverted.
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  if (std::abs(det) < 1e-12f) {
    glm::mat3 inv(0);
    inv[2][2] = 1;
    return inv;
  }
  return glm::inverse(m);
}

}  // namespace

void Transform::MarkDirty() {
  // A dirty transform has only dirty followers, because reading a child's world matrix cleans
  // every transform it is placed under. The walk can therefore stop here.
  if (dirty_) return;
  dirty_ = true;
  // A clean transform was read since its last change, so this is the first change that its reader missed.
  if (watched_) object().world().NoteMove(*this);
  for (const auto& child : object().children()) {
    // A world root takes nothing from its parent's placement, so its cache stays valid when the
    // parent moves.
    if (!child->transform().worldRoot_) child->transform().MarkDirty();
  }
}

const glm::mat3& Transform::worldMatrix() const {
  if (dirty_) {
    const glm::mat3 local = LocalMatrix(localPosition_, localRotation_, localScale_);
    if (Transform* p = spaceParent()) {
      world_ = p->worldMatrix() * local;
      // Depth is only added up, untouched by rotation and scale: a parent at 2 and a local z of
      // 0.5 give 2.5.
      worldZ_ = p->worldZ() + localPosition_.z;
    } else {
      world_ = local;
      worldZ_ = localPosition_.z;
    }
    dirty_ = false;
  }
  return world_;
}

float Transform::worldZ() const {
  // Called for its side effect: it refreshes worldZ_ together with the matrix.
  worldMatrix();
  return worldZ_;
}

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  MarkDirtyForce();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirtyForce();
}

void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  MarkDirtyForce();
}

void Transform::MarkDirtyForce() {
  ++changes_;
  // Clearing the flag first gets past the early return in MarkDirty, so a write to an already
  // dirty transform is still reported to the watcher. Children that are dirty already end the walk
  // themselves.
  dirty_ = false;
  MarkDirty();
}

glm::vec3 Transform::position() const {
  // Must come before worldZ_ is read below, since this call brings both caches up to date.
  const glm::mat3& m = worldMatrix();
  return {m[2][0], m[2][1], worldZ_};
}

void Transform::SetPosition(glm::vec3 p) {
  if (Transform* parentT = spaceParent()) {
    const glm::vec2 local = parentT->InverseTransformPoint(glm::vec2(p));
    SetLocalPosition(glm::vec3(local, p.z - parentT->worldZ()));
  } else {
    SetLocalPosition(p);
  }
}

// A plain sum in degrees, not wrapped: 270 under a parent at 180 gives 450.
float Transform::rotation() const {
  float r = localRotation_;
  for (Transform* p = spaceParent(); p; p = p->spaceParent()) r += p->localRotation_;
  return r;
}

void Transform::SetRotation(float degrees) {
  Transform* p = spaceParent();
  SetLocalRotation(p ? degrees - p->rotation() : degrees);
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (Transform* p = spaceParent(); p; p = p->spaceParent()) s *= p->localScale_;
  return s;
}

glm::vec2 Transform::TransformPoint(glm::vec2 local) const {
  return glm::vec2(worldMatrix() * glm::vec3(local, 1));
}

glm::vec2 Transform::InverseTransformPoint(glm::vec2 world) const {
  return glm::vec2(SafeInverse(worldMatrix()) * glm::vec3(world, 1));
}

// Applies rotation only, neither scale nor translation, so the length is kept: (1, 0) at 90
// degrees becomes (0, 1).
glm::vec2 Transform::TransformDirection(glm::vec2 local) const {
  const float r = glm::radians(rotation());
  return {local.x * std::cos(r) - local.y * std::sin(r), local.x * std::sin(r) + local.y * std::cos(r)};
}

Transform* Transform::parent() const {
  Object* p = object().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  Object& self = object();
  if (newParent == parent()) return;
  // Walks parent() and not spaceParent(), because a world root still stands in the tree and could
  // close a cycle there.
  for (Transform* p = newParent; p; p = p->parent()) {
    if (p == this) {
      LogError("{}: cannot become a child of its own descendant", Describe());
      return;
    }
  }
  // The world placement is taken by value while the old parent is still in place; after Detach it
  // could no longer be derived.
  const glm::mat3 world = worldMatrix();
  const float z = worldZ();
  const float rot = rotation();
  const glm::vec3 scale = lossyScale();
  World& w = self.world();
  std::unique_ptr<Object> owned = w.Detach(self);
  w.Adopt(std::move(owned), newParent);
  // A world root needs no conversion, as its local placement does not depend on the parent.
  if (keepWorld && !worldRoot_) {
    const glm::mat3 parentInv = newParent ? SafeInverse(newParent->worldMatrix()) : glm::mat3(1);
    const glm::mat3 local = parentInv * world;
    localPosition_ = glm::vec3(local[2][0], local[2][1], z - (newParent ? newParent->worldZ() : 0));
    // Rotation and scale come from the summed angles and multiplied scales, not from the matrix. A
    // world rotation of 90 under a parent at 30 gives 60, and a scale of 6 under 2 gives 3; a
    // parent scale of 0 gives 0 instead of infinity.
    localRotation_ = rot - (newParent ? newParent->rotation() : 0);
    const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1);
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale_ = glm::vec3(divide(scale.x, ps.x), divide(scale.y, ps.y), divide(scale.z, ps.z));
  }
  MarkDirtyForce();
}

void Transform::SetWorldRoot(bool worldRoot) {
  if (worldRoot_ == worldRoot) return;
  worldRoot_ = worldRoot;
  MarkDirtyForce();
}

int Transform::childCount() const { return static_cast<int>(object().children().size()); }

// An index out of range throws std::out_of_range, from at().
Transform& Transform::GetChild(int index) const { return object().children().at(index)->transform(); }

// Consumes one name per turn: "panel/button-close" looks up "panel", then "button-close". An empty
// path gives this transform, a trailing slash changes nothing, ".." above a root gives null, and
// among children of the same name the first wins.
Transform* Transform::Find(std::string_view path) const {
  const Object* at = &object();
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    if (part == "..") {
      next = at->parent();
    } else if (part == ".") {
      next = at;
    } else {
      for (const auto& child : at->children()) {
        if (child->name() == part) {
          next = child.get();
          break;
        }
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return &at->transform();
}

int Transform::siblingIndex() const {
  const Object* p = object().parent();
  if (!p) return 0;
  const auto& list = p->children();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == &object()) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  Object* p = object().parent();
  if (!p) return;
  auto& list = p->children_;
  const int from = siblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  std::unique_ptr<Object> moved = std::move(list[from]);
  // The index counts positions after the removal, so it is the final one: moving A to 2 in A B C D
  // leaves B C D, then B C A D.
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(moved));
}

// ---- Object --------------------------------------------------------------------------------------------

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  life_ = Life::Make(this, Life::Category::Object, "object");
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  components_.push_back(std::move(t));
  Attach(*transform_);
}

Object::~Object() {
  // Children go before this object's own components; left to member order, the components would be
  // destroyed first.
  children_.clear();
  components_.clear();
  if (life_) life_->Kill();
}

void Object::Attach(Component& c) {
  c.object_ = this;
  const ComponentType* type = Registry::Get().TypeOf(c);
  c.life_ = Life::Make(&c, Life::Category::Component, type ? type->name.c_str() : "component");
}

Component& Object::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  components_.push_back(std::move(component));
  Attach(c);
  // On an inactive object no hook runs now; UpdateActive does the creation at the first
  // activation.
  if (activeInHierarchy_) {
    c.created_ = true;
    world_->RunHook(c, [&c] { c.OnCreate(); });
    // OnCreate may have switched off the object or the component, so both are checked again before
    // enabling.
    if (activeInHierarchy_ && c.enabled_ && c.object_) {
      world_->RunHook(c, [&c] { c.OnEnable(); });
      world_->QueueStart(c);
    }
  }
  return c;
}

void Object::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (transform_->watched_) world_->NoteMove(*transform_);
}

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent to follow, so being in the scene stands in for an active parent.
  UpdateActive(parent_ ? parent_->activeInHierarchy_ : inScene_);
}

void Object::UpdateActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && inScene_ && !isTemplate_ && !dying_;
  // Children depend on this result alone, so when it is unchanged the whole subtree is left as it
  // is.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    for (size_t i = 0; i < components_.size(); ++i) {
      if (!activeInHierarchy_) return;  // a component switched its own object off while being created
      Component& c = *components_[i];
      if (!c.created_) {
        c.created_ = true;
        world_->RunHook(c, [&c] { c.OnCreate(); });
        if (!activeInHierarchy_) return;
      }
      if (c.enabled_) {
        world_->RunHook(c, [&c] { c.OnEnable(); });
        world_->QueueStart(c);
      }
    }
    for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) children_[i]->UpdateActive(true);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      // OnDisable goes only to components that were created and enabled, while routines are ended
      // on all of them.
      if (c.created_ && c.enabled_) world_->RunHook(c, [&c] { c.OnDisable(); });
      c.StopAllRoutines();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActive(false);
  }
}

void Object::SendMessage(std::string_view method, const std::any& argument, bool required) {
  bool received = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    const Method* m = Registry::Get().FindMethod(c, method);
    if (!m) continue;
    // Set before the call, so a wrong argument type logs its own error and not the missing
    // receiver one as well.
    received = true;
    world_->RunHook(c, [&] {
      if (!m->call(&c, argument, m->pointer)) {
        LogError("{}: message {} expects a {}", c.Describe(), method,
                 m->parameter ? m->parameter->name() : "?");
      }
    });
  }
  if (required && !received) LogError("'{}': no receiver for message {}", Path(), method);
}

}  // namespace engine
