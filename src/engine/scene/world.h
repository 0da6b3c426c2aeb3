#pragma once
// The world: the scene tree, the clocks and the frame. One world runs at a time (World::Current()).
//
// A frame, in order: input and the results of loads and services; pending first-frame steps; physics steps
// on the fixed clock; frame steps, tweens, routines; per-frame simulation (when physics runs once a frame);
// animation and late steps and the camera; destruction, drawing, end-of-frame routines, destruction again.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace engine {

class Scheduler;

/// Where systems (physics, tweens, animation, drawing) hook into the frame.
enum class Phase {
  FrameStart,     ///< After input, before first-frame steps.
  FixedStep,      ///< After the components' physics step: simulation, contacts.
  AfterUpdate,    ///< After the frame steps: tweens.
  FrameSimulate,  ///< Simulation once a frame, when physics runs that way.
  Animate,        ///< Animators, timelines, skeletons.
  Camera,         ///< After late steps.
  Draw,
  PauseChange,  ///< Not a step of the frame: the application was just minimised or restored.
  Count
};

/// Per-world state of an engine system (the tween manager, for one): made on first use by World::System,
/// destroyed with the world after its objects.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
};

class World {
 public:
  explicit World(uint64_t seed = 1);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  /// The running world; there is always exactly one while any exists.
  static World& Current();
  static bool Exists();

  /// A new, active object under the parent (or at the root).
  Object& CreateObject(std::string name, Transform* parent = nullptr);
  /// A template object: built, never run (see Object::isTemplate).
  Object& CreateTemplate(std::string name);
  /// Copies an object and its subtree, active or not, template or live; handles inside the subtree point at
  /// the copies, those outside are kept. The copy is placed under `parent` (or at the root) keeping its
  /// local placement, and runs creation at once when it ends up active.
  Object& Instantiate(const Object& original, Transform* parent = nullptr);
  Object& Instantiate(const Object& original, glm::vec3 position, Transform* parent = nullptr);
  /// A copy that is itself a template (a template that starts from another).
  Object& CopyAsTemplate(const Object& original);

  /// Destroys at the next destruction step, or after `delay` seconds of game time; the earliest request
  /// wins, and asking twice is harmless.
  void Destroy(Object& object, float delay = 0);
  void Destroy(Component& component);
  void DestroyImmediate(Object& object);
  /// Destroys every root object that is not persistent. Persistent objects under them move to the root,
  /// keeping their world placement, and live on.
  void UnloadScene();

  /// One rendered frame of `realDelta` seconds.
  void Frame(float realDelta);
  /// Runs `fn` at the start of a later frame (results of loads and outside services).
  void Post(std::function<void()> fn);
  void OnPhase(Phase phase, std::function<void()> fn);

  /// While set, physics simulates once a rendered frame instead of on the fixed clock.
  bool simulateEveryFrame = false;

  /// Tells every component of the object that one of its renderers came into the view of some camera, or
  /// went out of every camera's view (OnBecameVisible, OnBecameInvisible); the draw pass calls it.
  void NotifyVisibility(Object& object, bool visible);

  /// Minimised (true) or restored: systems hear it first (Phase::PauseChange), then every component.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  /// Asks the program to end after this frame; a non-zero code (the first one given) says that it failed.
  void Quit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  /// The first active object with this name, anywhere in the scene.
  Object* Find(std::string_view name) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;

  Scheduler& scheduler() { return *scheduler_; }
  /// This world's instance of a system, made from the world on first use.
  template <class T>
  T& System();
  /// This world's instance of a system, or null when none was made.
  template <class T>
  T* FindSystem() const;
  RandomGenerator& random() { return random_; }

  /// Counts re-parentings and placements of objects, so that systems can tell when the tree changed.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  /// Hears every change of a watched transform's world placement (Transform::SetWatched) that came after it
  /// was last read: the physics, which then looks only at colliders that moved. One watcher a world.
  void SetMoveWatcher(std::function<void(Transform&)> watcher) { moveWatcher_ = std::move(watcher); }

  /// Runs a callback of a component; a use of a gone handle (or any other failure) inside it is logged
  /// against the component and ends only that callback.
  template <class F>
  void RunHook(const Component& c, F&& fn);

  struct Clocks {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    int frameCount = 0;
    bool inFixedStep = false;
    float fixedAccumulator = 0;
  };
  Clocks& clocks() { return clocks_; }
  static constexpr float kFixedDelta = 0.02f;
  static constexpr float kMaxFrame = 0.05f;

 private:
  friend class Object;
  friend class Component;
  friend class Transform;

  void Adopt(std::unique_ptr<Object> object, Transform* parent);
  void NoteMove(Transform& transform) {
    if (moveWatcher_) moveWatcher_(transform);
  }
  std::unique_ptr<Object> Detach(Object& object);
  void QueueStart(Component& c);
  void RunStarts();
  void RunComponents(int hook);
  void RunPhase(Phase phase);
  void RunDestruction();
  void DestroyNow(Object& object);
  void DestroyComponentNow(Component& c);
  static void SetPlacement(Object& o, bool inScene, bool isTemplate);
  static void MarkDying(Object& o);
  void RunDestroyHooks(Object& o);
  static void KillLives(Object& o);
  friend std::unique_ptr<Object> CloneTree(World& world, const Object& original);

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<Object>> templates_;
  std::vector<Ref<Component>> starts_;
  std::vector<Ref<Component>> steppers_;  // components in the order of their first frame
  std::vector<Ref<Object>> doomed_;
  std::vector<Ref<Component>> doomedComponents_;
  // Destroyed things whose memory is released at the end of the frame, when no callback of theirs can run.
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<std::unique_ptr<Component>> graveyardComponents_;
  std::vector<std::function<void()>> posted_;
  // A deque keeps the hooks in place while a hook adds another (a system made on first use).
  std::deque<std::function<void()>> phases_[static_cast<int>(Phase::Count)];
  std::unique_ptr<Scheduler> scheduler_;
  std::vector<std::pair<const std::type_info*, std::unique_ptr<WorldSystem>>> systems_;  // in order made
  RandomGenerator random_;
  Clocks clocks_;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  bool paused_ = false;
  World* previous_ = nullptr;
  uint64_t hierarchyVersion_ = 0;
  std::function<void(Transform&)> moveWatcher_;
};

void ReportHookFailure(const Component& c, const char* what);

template <class F>
void World::RunHook(const Component& c, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ReportHookFailure(c, e.what());
  }
}

template <class T>
T* World::FindSystem() const {
  for (const auto& [type, system] : systems_) {
    if (*type == typeid(T)) return static_cast<T*>(system.get());
  }
  return nullptr;
}

template <class T>
T& World::System() {
  if (T* found = FindSystem<T>()) return *found;
  auto made = std::make_unique<T>(*this);
  T& system = *made;
  systems_.emplace_back(&typeid(T), std::move(made));
  return system;
}

template <class T>
T* World::FindComponent(bool includeInactive) const {
  for (const auto& root : roots_) {
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& root : roots_) {
    for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

/// Short forms for game code.
inline World& TheWorld() { return World::Current(); }
inline void Destroy(Object& object, float delay = 0) { World::Current().Destroy(object, delay); }
inline Object& Instantiate(const Object& original, Transform* parent = nullptr) {
  return World::Current().Instantiate(original, parent);
}

}  // namespace engine
