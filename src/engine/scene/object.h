#pragma once
// Objects, components and transforms: the scene's tree. An object owns its children and its components;
// everything else holds them by weak handle (Ref). Destruction is deferred to the frame's destruction step.

#include <any>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/routine.h"

namespace engine {

class Object;
class Transform;
class World;
class PhysicsWorld;
class Collider;
struct Collision;
class TweenFactory;

/// The base of every component. Hooks are called by the world at fixed moments of the frame; a component
/// overrides the ones it needs. Subscriptions, routines and tweens that it starts end with it.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  Life* life() const { return life_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// "'name' (ClassName)", for messages.
  std::string Describe() const;
  const char* ClassName() const;

  template <class T>
  T* GetComponent() const;

  /// Adds a handler to an event (a member function of this component, or a callable) that ends with it.
  template <class E, class F>
  auto Listen(E& event, F handler);

  /// Starts tweens with this component as their starter (engine/tween/tween.h).
  TweenFactory Tweens();

  // Routines end when the component is destroyed or its object switched off.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  virtual void OnCreate() {}  ///< First activation, before any other hook; the whole tree already exists.
  virtual void OnEnable() {}
  virtual void OnStart() {}      ///< The first frame after its first enabling, before its other steps.
  virtual void OnUpdate();       ///< Every rendered frame.
  virtual void OnFixedUpdate();  ///< Every physics step.
  virtual void OnLateUpdate();   ///< Every frame, after animation.
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 private:
  friend class Object;
  friend class World;
  friend class Scheduler;
  friend class PhysicsWorld;  // calls the contact hooks
  friend std::unique_ptr<Object> CloneTree(World& world, const Object& original);

  void Retire();

  Object* object_ = nullptr;
  Life* life_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  // Cleared by the default frame hooks on their first call, so that components without them cost nothing.
  bool hasUpdate_ = true;
  bool hasFixedUpdate_ = true;
  bool hasLateUpdate_ = true;
  std::vector<uint64_t> routines_;
};

/// Position, rotation about z and scale, relative to the parent. Every object has exactly one, first.
class Transform : public Component {
 public:
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p);
  void SetLocalPosition(glm::vec2 p) { SetLocalPosition(glm::vec3(p, localPosition_.z)); }
  /// Degrees, counter-clockwise.
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s);

  glm::vec3 position() const;
  void SetPosition(glm::vec3 p);
  void SetPosition(glm::vec2 p) { SetPosition(glm::vec3(p, position().z)); }
  float rotation() const;
  void SetRotation(float degrees);
  /// The scale in world space, product of the scales up the tree (negative where facing is mirrored).
  glm::vec3 lossyScale() const;

  glm::vec2 TransformPoint(glm::vec2 local) const;
  glm::vec2 InverseTransformPoint(glm::vec2 world) const;
  glm::vec2 TransformDirection(glm::vec2 local) const;
  /// The local-to-world matrix of the plane (z apart).
  const glm::mat3& worldMatrix() const;
  float worldZ() const;

  Transform* parent() const;
  /// A world root stands in the tree under its parent (it is activated and destroyed with it) but is placed
  /// as if at the scene's root: its local placement is its world placement. The game's screen lives under
  /// the persistent canvas this way, in plain world units.
  bool worldRoot() const { return worldRoot_; }
  /// Keeps the local placement, which becomes (or stops being) the world placement.
  void SetWorldRoot(bool worldRoot);
  /// The transform whose space the local placement is in: the parent, or none for a world root.
  Transform* spaceParent() const { return worldRoot_ ? nullptr : parent(); }
  /// Re-parents at once, keeping the world placement (or the local one when `keepWorld` is false).
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const;
  Transform& GetChild(int index) const;
  /// A descendant by a path of names ("panel/button-close"), or null.
  Transform* Find(std::string_view path) const;
  int siblingIndex() const;
  void SetSiblingIndex(int index);

  /// Counts writes to any transform (placement, re-parenting), so that systems can skip work when none
  /// has moved.
  static uint64_t changeCount() { return changes_; }
  /// Has the world's move watcher (World::SetMoveWatcher) hear of every change of this transform's world
  /// placement, by its own write or one above it, and of its object's layer, so that a system need not look
  /// at those that stay.
  void SetWatched(bool watched) { watched_ = watched; }

 private:
  friend class Object;
  friend class World;
  friend std::unique_ptr<Object> CloneTree(World& world, const Object& original);
  void MarkDirty();
  void MarkDirtyForce();

  glm::vec3 localPosition_{0, 0, 0};
  float localRotation_ = 0;
  glm::vec3 localScale_{1, 1, 1};
  mutable glm::mat3 world_{1};
  mutable float worldZ_ = 0;
  mutable bool dirty_ = true;
  bool watched_ = false;
  bool worldRoot_ = false;
  static inline uint64_t changes_ = 0;
};

/// A node of the scene tree.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  /// A watched transform (Transform::SetWatched) has the move watcher hear of a new layer too.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Switching on runs creation and enabling at once for what has not been created; switching off
  /// disables and ends the routines of the whole subtree.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  World& world() const { return *world_; }
  Life* life() const { return life_; }
  /// A template is a live object that never runs: only copies of it do.
  bool isTemplate() const { return isTemplate_; }
  bool destroyRequested() const { return destroyAt_ >= 0; }
  /// The path of names from the root, for messages and scripts.
  std::string Path() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T& AddComponent();
  Component& AddComponent(std::unique_ptr<Component> component);

  /// Calls the named method on every component that has it. `required`: log an error when none has.
  void SendMessage(std::string_view method, const std::any& argument = {}, bool required = false);

  /// Layout operations that run when a template is built, never in play.
  std::vector<std::string> layoutOps;
  /// Objects that survive a scene load.
  bool persistent = false;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class TemplateBuilder;
  friend std::unique_ptr<Object> CloneTree(World& world, const Object& original);
  explicit Object(World& world, std::string name);

  void Attach(Component& c);
  void UpdateActive(bool parentActive);
  void CreateAndEnable();

  World* world_;
  Life* life_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool inScene_ = false;  // under the world's roots (not a template, not yet placed)
  float destroyAt_ = -1;  // game time of a requested destruction, or -1
  bool dying_ = false;    // being destroyed: never active again
  Object* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (const auto& child : children_) {
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T& Object::AddComponent() {
  return static_cast<T&>(AddComponent(std::unique_ptr<Component>(new T())));
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

inline Transform& Component::transform() const { return object_->transform(); }

}  // namespace engine
