/*
 * Drives coroutines as tasks: each task owns one root frame and remembers the innermost suspended
 * frame, its leaf. A wait inside any nested routine reaches the scheduler through the task pointer
 * handed down from parent to child, and puts the task's id in one of three queues. The Run
 * functions later look those ids up and resume the leaves that are ready. A task is freed only in
 * Finish or with the scheduler, and never while its own code is on the stack.
 */
#include "engine/scene/routine.h"

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A nested routine hands control straight back to its parent; its error stays in the promise
  // until await_resume rethrows it there.
  if (p.parent) return p.parent;
  if (p.task) {
    // Only marked here, because Resume still uses the task once control returns to it and then
    // calls Finish.
    p.task->finished = true;
    if (p.error) {
      try {
        std::rethrow_exception(p.error);
      } catch (const std::exception& e) {
        LogError("{}: routine ended: {}", p.task->owner ? p.task->owner->Describe() : "routine", e.what());
      }
    }
  }
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  // Sharing the task lets a wait in the child suspend the whole chain; returning the child's
  // handle starts it at once.
  handle_.promise().task = parent.promise().task;
  handle_.promise().parent = parent;
  return handle_;
}

void Routine::await_resume() const {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineTask* task = h.promise().task;
  if (!task) return;  // a routine that nobody started: it stays suspended and is destroyed with its owner
  World::Current().scheduler().Wait(*task, *this, h);
}

bool RoutineHandle::running() const {
  return id && World::Exists() && World::Current().scheduler().Running(id);
}

Scheduler::~Scheduler() {
  for (auto& [id, task] : tasks_) {
    if (task->root) task->root.destroy();
  }
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  auto task = std::make_unique<RoutineTask>();
  RoutineTask& t = *task;
  t.id = nextId_++;
  t.owner = &owner;
  t.root = routine.Release();
  if (!t.root) return {};
  t.root.promise().task = &t;
  t.leaf = t.root;
  tasks_.emplace(t.id, std::move(task));
  // Copied before Resume, which frees the task if the routine ends without waiting; the returned
  // handle then reports not running.
  const uint64_t id = t.id;
  Resume(t);
  return {id};
}

bool Scheduler::Running(uint64_t id) const { return tasks_.count(id) > 0; }

void Scheduler::Stop(uint64_t id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  RoutineTask& t = *it->second;
  t.stopped = true;
  // A routine that stops itself is still executing, so its frame can't be destroyed yet; Resume
  // finishes it after it suspends.
  if (!t.running) Finish(t);
}

void Scheduler::Wait(RoutineTask& task, const WaitAwaiter& wait, std::coroutine_handle<> leaf) {
  task.leaf = leaf;
  task.kind = wait.kind;
  task.condition = wait.condition;
  World::Clocks& c = World::Current().clocks();
  // A wait begun in frame 10 is ready from frame 11 at the earliest, even with zero seconds.
  task.readyFrame = c.frameCount + 1;
  switch (wait.kind) {
    case WaitKind::GameTime: task.until = c.time + wait.seconds; break;
    case WaitKind::RealTime: task.until = c.unscaledTime + wait.seconds; break;
    default: task.until = 0; break;
  }
  if (task.stopped) return;
  switch (wait.kind) {
    case WaitKind::FixedStep: fixedQueue_.push_back(task.id); break;
    case WaitKind::EndOfFrame: endQueue_.push_back(task.id); break;
    default: frameQueue_.push_back(task.id); break;
  }
}

void Scheduler::Resume(RoutineTask& task) {
  task.running = true;
  task.leaf.resume();
  task.running = false;
  if (task.finished || task.stopped) Finish(task);
}

void Scheduler::Finish(RoutineTask& task) {
  if (task.owner) {
    auto& list = task.owner->routines_;
    list.erase(std::remove(list.begin(), list.end(), task.id), list.end());
  }
  // Saved first, since the erase below frees the task that holds it.
  Routine::Handle root = task.root;
  tasks_.erase(
      task.id);  // the task is freed here; the frames after, so that their locals see no dangling task
  if (root) root.destroy();
}

void Scheduler::Run(std::vector<uint64_t>& queue, bool (*ready)(const RoutineTask&)) {
  std::vector<uint64_t> pending;
  // Emptying the queue first keeps routines that wait again out of this pass. With 1, 2, 3 queued,
  // 2 not ready and 1 waiting again, the queue ends as 2, 1.
  pending.swap(queue);
  std::vector<uint64_t> later;
  for (uint64_t id : pending) {
    auto it = tasks_.find(id);
    // Stopping a task leaves its id queued; ids count upwards, so a stale one finds nothing and is
    // dropped here.
    if (it == tasks_.end()) continue;
    RoutineTask& t = *it->second;
    if (t.stopped || t.finished) continue;
    if (!ready(t)) {
      later.push_back(id);
      continue;
    }
    Resume(t);
  }
  // Routines that began to wait while this ran come after those still waiting from before.
  later.insert(later.end(), queue.begin(), queue.end());
  queue.swap(later);
}

void Scheduler::RunFrame() {
  Run(frameQueue_, [](const RoutineTask& t) {
    const World::Clocks& c = World::Current().clocks();
    if (c.frameCount < t.readyFrame) return false;
    switch (t.kind) {
      case WaitKind::GameTime: return c.time >= t.until;
      case WaitKind::RealTime: return c.unscaledTime >= t.until;
      case WaitKind::Condition: {
        try {
          return !t.condition || t.condition();
        } catch (const std::exception& e) {
          LogError("{}: routine condition failed: {}", t.owner ? t.owner->Describe() : "routine", e.what());
          // A condition that throws counts as met, so the routine goes on instead of failing again
          // every frame.
          return true;
        }
      }
      default: return true;
    }
  });
}

void Scheduler::RunFixedStep() {
  Run(fixedQueue_, [](const RoutineTask&) { return true; });
}

void Scheduler::RunEndOfFrame() {
  Run(endQueue_, [](const RoutineTask&) { return true; });
}

}  // namespace engine
