/*
 * Owns the scene as a tree of objects and drives it one frame at a time. Frame advances the
 * clocks, then calls component hooks, system phases and the scheduler in a fixed order. New and
 * cloned objects enter the tree through Adopt and leave it through Detach. Destroy only queues a
 * handle; RunDestruction later runs the hooks, ends the handles and parks the memory in a
 * graveyard that is emptied when the frame ends. The Time and Random functions read the current
 * world, so one must exist when they are called.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/clone.h"
#include "engine/scene/scheduler.h"

namespace engine {

namespace {
World* g_current = nullptr;

// RunComponents takes these as an int; kLateUpdate is handled by its default case.
enum Hook { kUpdate, kFixedUpdate, kLateUpdate };
}  // namespace

void ReportHookFailure(const Component& c, const char* what) { LogError("{}: {}", c.Describe(), what); }

World::World(uint64_t seed) : scheduler_(std::make_unique<Scheduler>()), random_(seed), previous_(g_current) {
  // Worlds can nest: the one that was current is remembered and comes back in the destructor, so
  // they must be destroyed in reverse order of creation.
  g_current = this;
}

World::~World() {
  // Everything goes, with its destruction steps, while this world is still the current one.
  g_current = this;
  while (!roots_.empty()) {
    DestroyNow(*roots_.back());
    roots_.pop_back();
  }
  graveyard_.clear();
  templates_.clear();
  // Systems go after the objects, whose destruction steps may still use them, the last made first.
  while (!systems_.empty()) systems_.pop_back();
  // Reset by hand so that the scheduler goes while this world is still current, not later with the
  // other members.
  scheduler_.reset();
  g_current = previous_;
}

// Needs a world. Code that may run without one asks Exists() first, as the calendar clock does.
World& World::Current() { return *g_current; }
bool World::Exists() { return g_current != nullptr; }

Object& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::unique_ptr<Object>(new Object(*this, std::move(name)));
  Object& o = *object;
  Adopt(std::move(object), parent);
  return o;
}

Object& World::CreateTemplate(std::string name) {
  auto object = std::unique_ptr<Object>(new Object(*this, std::move(name)));
  // A template does not pass through Adopt, so it is never activated here, and Find and
  // FindComponents, which walk roots_, do not see it.
  object->isTemplate_ = true;
  Object& o = *object;
  templates_.push_back(std::move(object));
  return o;
}

void World::SetPlacement(Object& o, bool inScene, bool isTemplate) {
  o.inScene_ = inScene;
  o.isTemplate_ = isTemplate;
  for (const auto& child : o.children()) SetPlacement(*child, inScene, isTemplate);
}

// Links the object, sets its flags and hands over ownership before UpdateActive, because
// activation can run creation callbacks and these must find the object already in its place in the
// tree.
void World::Adopt(std::unique_ptr<Object> object, Transform* parent) {
  Object& o = *object;
  Object* p = parent ? &parent->object() : nullptr;
  o.parent_ = p;
  ++hierarchyVersion_;
  if (p) {
    SetPlacement(o, p->inScene_, p->isTemplate_);
    p->children_.push_back(std::move(object));
  } else {
    SetPlacement(o, true, false);
    roots_.push_back(std::move(object));
  }
  o.transform().MarkDirtyForce();
  o.UpdateActive(p ? p->activeInHierarchy_ : true);
}

std::unique_ptr<Object> World::Detach(Object& o) {
  // Picks the list that owns the object: its parent's children, the templates for a parentless
  // template outside the scene, or else the roots. An object found in none of them yields null.
  auto& list = o.parent_ ? o.parent_->children_ : (o.isTemplate_ && !o.inScene_ ? templates_ : roots_);
  auto it = std::find_if(list.begin(), list.end(), [&o](const auto& p) { return p.get() == &o; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  list.erase(it);
  o.parent_ = nullptr;
  ++hierarchyVersion_;
  return owned;
}

Object& World::Instantiate(const Object& original, Transform* parent) {
  std::unique_ptr<Object> copy = CloneTree(*this, original);
  Object& o = *copy;
  Adopt(std::move(copy), parent);
  return o;
}

Object& World::Instantiate(const Object& original, glm::vec3 position, Transform* parent) {
  std::unique_ptr<Object> copy = CloneTree(*this, original);
  Object& o = *copy;
  o.transform().localPosition_ = position;
  // Only x and y go through the parent's full transform; depth is a plain offset, so world z 5
  // under a parent at z 2 becomes local z 3.
  if (parent) {
    // The position is a world position: place it before adoption so creation sees it.
    o.transform().localPosition_ =
        glm::vec3(parent->InverseTransformPoint(glm::vec2(position)), position.z - parent->worldZ());
  }
  Adopt(std::move(copy), parent);
  return o;
}

Object& World::CopyAsTemplate(const Object& original) {
  std::unique_ptr<Object> copy = CloneTree(*this, original);
  Object& o = *copy;
  // The original may be live, so the whole copied subtree is marked as a template outside the
  // scene; Detach relies on these flags to look in templates_.
  SetPlacement(o, false, true);
  templates_.push_back(std::move(copy));
  return o;
}

// A negative destroyAt_ means that nothing was asked yet, and only the first request queues a
// handle. At time 10, a delay of 5 sets 15; a delay of 2 then lowers it to 12, and a delay of 4 is
// ignored because 14 is later.
void World::Destroy(Object& object, float delay) {
  if (object.dying_) return;
  const float at = static_cast<float>(clocks_.time) + std::max(delay, 0.0f);
  if (object.destroyAt_ >= 0 && object.destroyAt_ <= at) return;
  if (object.destroyAt_ < 0) doomed_.emplace_back(&object);
  object.destroyAt_ = at;
}

void World::Destroy(Component& component) {
  if (&component == &component.object().transform()) {
    LogError("{}: a transform cannot be removed", component.Describe());
    return;
  }
  doomedComponents_.emplace_back(&component);
}

// The dying_ test stops a destruction hook from starting the same destruction again. The memory
// goes to the graveyard because the caller may be one of the object's own callbacks. Children stay
// owned by the detached object and go with it.
void World::DestroyImmediate(Object& object) {
  if (object.dying_) return;
  DestroyNow(object);
  if (std::unique_ptr<Object> owned = Detach(object)) graveyard_.push_back(std::move(owned));
}

void World::UnloadScene() {
  // Persistent objects inside the scene's trees (services of a boot screen) leave them for the root first.
  std::vector<Object*> doomed, lifted;
  // Stops at the topmost persistent object of each branch, whose own subtree moves along with it.
  std::function<void(Object&)> collect = [&](Object& o) {
    for (const auto& child : o.children_) {
      if (child->persistent) {
        lifted.push_back(child.get());
      } else {
        collect(*child);
      }
    }
  };
  for (const auto& root : roots_) {
    if (root->persistent) continue;
    doomed.push_back(root.get());
    collect(*root);
  }
  // Done after the walk, since re-parenting changes the child and root lists that the walk goes
  // through.
  for (Object* o : lifted) o->transform().SetParent(nullptr, true);
  // Only queues the roots; they remain in the tree until the next destruction step.
  for (Object* o : doomed) Destroy(*o);
}

// Marks the whole subtree before any hook runs, so a hook that destroys an object inside it has no
// effect.
void World::MarkDying(Object& o) {
  o.dying_ = true;
  for (const auto& child : o.children_) MarkDying(*child);
}

void World::RunDestroyHooks(Object& o) {
  // Walks by index and rereads the size, since a hook may add components and so move the vector's
  // storage. Components that were never created get no OnDestroy.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->created_) RunHook(*c, [c] { c->OnDestroy(); });
  }
  for (size_t i = 0; i < o.children_.size(); ++i) RunDestroyHooks(*o.children_[i]);
}

// Runs after every destruction hook of the subtree, so that a parent's OnDestroy can still reach
// its children through handles.
void World::KillLives(Object& o) {
  for (const auto& child : o.children_) KillLives(*child);
  for (const auto& c : o.components_) c->Retire();
  if (o.life_) {
    o.life_->Kill();
    o.life_ = nullptr;
  }
}

void World::DestroyNow(Object& object) {
  // Disable first, then the destruction steps, then the handles go.
  MarkDying(object);
  object.UpdateActive(false);
  RunDestroyHooks(object);
  KillLives(object);
}

void World::DestroyComponentNow(Component& c) {
  Object& o = c.object();
  // OnDisable is due only if the component was in effect enabled: created, switched on and on an
  // active object.
  if (c.created_ && c.enabled_ && o.activeInHierarchy()) RunHook(c, [&c] { c.OnDisable(); });
  c.StopAllRoutines();
  if (c.created_) RunHook(c, [&c] { c.OnDestroy(); });
  c.Retire();
  auto& list = o.components_;
  // Searched after the hooks, which may have changed the list.
  auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    graveyardComponents_.push_back(std::move(*it));
    list.erase(it);
  }
}

void World::RunDestruction() {
  std::vector<Ref<Component>> components;
  // Swapping first means that requests made by the hooks below land in a fresh list and wait for
  // the next pass. Frame makes two passes, so those of the first are still met in the same frame.
  components.swap(doomedComponents_);
  for (const Ref<Component>& c : components) {
    if (Component* p = c.get()) DestroyComponentNow(*p);
  }
  std::vector<Ref<Object>> doomed;
  // Taken after the components are done, so an object that one of their hooks destroys without
  // delay goes in this pass.
  doomed.swap(doomed_);
  std::vector<Ref<Object>> later;
  const float now = static_cast<float>(clocks_.time);
  for (const Ref<Object>& r : doomed) {
    Object* o = r.get();
    if (!o || o->dying_) continue;
    if (o->destroyAt_ > now) {
      later.push_back(r);
      continue;
    }
    DestroyImmediate(*o);
  }
  // Keeps requests whose time has not come, followed by those added while this pass ran.
  later.insert(later.end(), doomed_.begin(), doomed_.end());
  doomed_.swap(later);
}

void World::QueueStart(Component& c) {
  if (c.startQueued_ || c.started_) return;
  c.startQueued_ = true;
  starts_.emplace_back(&c);
}

void World::RunStarts() {
  // Starts queued by other starts run in the same pass: all pending first-frame steps come first.
  while (!starts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(starts_);
    for (const Ref<Component>& r : batch) {
      Component* c = r.get();
      if (!c || c->started_) continue;
      // Cleared before the active test, or a component skipped here could never be queued again.
      c->startQueued_ = false;
      if (!c->isActiveAndEnabled()) continue;  // queued again when enabled again
      c->started_ = true;
      // Listed before OnStart runs, so a component whose OnStart fails is still stepped.
      steppers_.push_back(r);
      RunHook(*c, [c] { c->OnStart(); });
    }
  }
}

void World::RunComponents(int hook) {
  const size_t count = steppers_.size();
  bool compact = false;
  for (size_t i = 0; i < count; ++i) {
    Component* c = steppers_[i].get();
    // Gone components, and those with none of the three step hooks, are only noted here and erased
    // after the loop, so that indexes stay valid. Inactive ones keep their place in the order.
    if (!c || (!c->hasUpdate_ && !c->hasFixedUpdate_ && !c->hasLateUpdate_)) {
      compact = true;
      continue;
    }
    if (!c->isActiveAndEnabled()) continue;
    switch (hook) {
      case kUpdate:
        if (c->hasUpdate_) RunHook(*c, [c] { c->OnUpdate(); });
        break;
      case kFixedUpdate:
        if (c->hasFixedUpdate_) RunHook(*c, [c] { c->OnFixedUpdate(); });
        break;
      default:
        if (c->hasLateUpdate_) RunHook(*c, [c] { c->OnLateUpdate(); });
        break;
    }
  }
  if (compact) {
    std::erase_if(steppers_, [](const Ref<Component>& r) {
      const Component* c = r.get();
      return !c || (!c->hasUpdate_ && !c->hasFixedUpdate_ && !c->hasLateUpdate_);
    });
  }
}

void World::OnPhase(Phase phase, std::function<void()> fn) {
  phases_[static_cast<int>(phase)].push_back(std::move(fn));
}

void World::RunPhase(Phase phase) {
  // Hooks added meanwhile run from the next frame on.
  auto& hooks = phases_[static_cast<int>(phase)];
  for (size_t i = 0, n = hooks.size(); i < n; ++i) hooks[i]();
}

void World::Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

void World::Frame(float realDelta) {
  g_current = this;
  Clocks& c = clocks_;
  ++c.frameCount;
  // A hitch of 0.2 s counts as 0.05 s, and a negative delta as 0. This also bounds how many
  // physics steps one frame can owe.
  c.unscaledDeltaTime = std::clamp(realDelta, 0.0f, kMaxFrame);
  c.deltaTime = c.unscaledDeltaTime * c.timeScale;
  c.unscaledTime += c.unscaledDeltaTime;
  c.time += c.deltaTime;

  // 1. Results of loads and services, always a later frame than their request.
  std::vector<std::function<void()>> posted;
  // Functions posted by the ones running now go into the emptied list and wait for the next frame.
  posted.swap(posted_);
  for (auto& fn : posted) fn();
  RunPhase(Phase::FrameStart);
  // 2. First-frame steps.
  RunStarts();
  // 3. Physics steps on the fixed clock.
  c.fixedAccumulator += c.deltaTime;
  const float frameDelta = c.deltaTime;
  // At 0.05 s a frame, the first frame runs two steps and leaves 0.01; the next has 0.06 and runs
  // three. The small tolerance keeps float rounding from losing a step that is due.
  while (c.fixedAccumulator >= kFixedDelta - 1e-6f) {
    c.fixedAccumulator -= kFixedDelta;
    c.fixedTime += kFixedDelta;
    c.inFixedStep = true;
    // Code inside the step reads the step's length as deltaTime; the frame's own value is put back
    // afterwards.
    c.deltaTime = kFixedDelta;
    RunComponents(kFixedUpdate);
    // With simulateEveryFrame set, components still get OnFixedUpdate on the fixed clock; only the
    // simulation moves to its once-a-frame phase.
    if (!simulateEveryFrame) RunPhase(Phase::FixedStep);
    scheduler_->RunFixedStep();
    c.inFixedStep = false;
    c.deltaTime = frameDelta;
    // Components made during a step get their OnStart before the next step, not a frame later.
    RunStarts();
  }
  // 4. Frame steps, tweens, routines.
  RunComponents(kUpdate);
  RunPhase(Phase::AfterUpdate);
  scheduler_->RunFrame();
  // 5. Simulation once a frame.
  if (simulateEveryFrame) RunPhase(Phase::FrameSimulate);
  // 6. Animation, late steps, camera.
  RunPhase(Phase::Animate);
  RunComponents(kLateUpdate);
  RunPhase(Phase::Camera);
  // 7. Destruction, drawing, end of frame, destruction again.
  RunDestruction();
  RunPhase(Phase::Draw);
  scheduler_->RunEndOfFrame();
  // Catches what drawing and the end-of-frame routines destroyed, so it does not last into the
  // next frame.
  RunDestruction();
  graveyard_.clear();
  graveyardComponents_.clear();
}

void World::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  RunPhase(Phase::PauseChange);
  // Inactive components are told too. The list is built before the first hook runs, so components
  // added by a hook are not told.
  for (Component* c : FindComponents<Component>(true)) {
    if (c->created_) RunHook(*c, [c, paused] { c->OnApplicationPause(paused); });
  }
}

void World::NotifyVisibility(Object& object, bool visible) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (!c->created_) continue;
    if (visible) {
      RunHook(*c, [c] { c->OnBecameVisible(); });
    } else {
      RunHook(*c, [c] { c->OnBecameInvisible(); });
    }
  }
}

void World::Quit(int exitCode) {
  // The first non-zero code wins, even after quitting was asked for: Quit(0), Quit(3), Quit(5)
  // ends with 3.
  if (exitCode_ == 0) exitCode_ = exitCode;
  if (quitRequested_) return;
  // Set before the hooks, so a Quit from inside OnApplicationQuit does not run them again.
  quitRequested_ = true;
  for (Component* c : FindComponents<Component>(true)) {
    if (c->created_) RunHook(*c, [c] { c->OnApplicationQuit(); });
  }
}

// Searches depth first, parents before children and roots in list order. An inactive object hides
// its whole subtree. Each call walks the tree afresh until it finds a match.
Object* World::Find(std::string_view name) const {
  std::function<Object*(Object&)> search = [&](Object& o) -> Object* {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (const auto& child : o.children()) {
      if (Object* found = search(*child)) return found;
    }
    return nullptr;
  };
  for (const auto& root : roots_) {
    if (Object* found = search(*root)) return found;
  }
  return nullptr;
}

// ---- Clocks and random numbers -------------------------------------------------------------------------

namespace Time {
float time() {
  const World::Clocks& c = World::Current().clocks();
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float deltaTime() { return World::Current().clocks().deltaTime; }
float unscaledTime() { return static_cast<float>(World::Current().clocks().unscaledTime); }
float unscaledDeltaTime() { return World::Current().clocks().unscaledDeltaTime; }
float fixedDeltaTime() { return World::kFixedDelta; }
float timeScale() { return World::Current().clocks().timeScale; }
// A negative scale becomes 0, so game time never runs backwards. Frame reads the scale when it
// starts, so a change made during a frame shows in deltaTime from the next one. At 0, unscaled
// time still advances.
void SetTimeScale(float scale) { World::Current().clocks().timeScale = std::max(scale, 0.0f); }
int frameCount() { return World::Current().clocks().frameCount; }
bool inFixedStep() { return World::Current().clocks().inFixedStep; }
}  // namespace Time

namespace Random {
// These draws share the world's one generator, so an extra draw anywhere shifts the results of all
// later ones.
int Range(int min, int maxExclusive) { return World::Current().random().Range(min, maxExclusive); }
float Range(float min, float max) { return World::Current().random().Range(min, max); }
float Value() { return World::Current().random().Value(); }
}  // namespace Random

}  // namespace engine
