#pragma once
// Runs routines: keeps each suspended routine with what it waits for, and resumes it at the right point of
// the frame, in the order in which routines began to wait.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/routine.h"

namespace engine {

struct RoutineTask {
  uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // where it is suspended
  WaitKind kind = WaitKind::Frame;
  double until = 0;
  int readyFrame = 0;  // a frame wait resumes in a later frame than the one it began in
  std::function<bool()> condition;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  ~Scheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(uint64_t id);
  bool Running(uint64_t id) const;
  void Wait(RoutineTask& task, const WaitAwaiter& wait, std::coroutine_handle<> leaf);

  /// Resumes the routines whose wait is over: frame and timed waits, physics-step waits, end-of-frame waits.
  void RunFrame();
  void RunFixedStep();
  void RunEndOfFrame();

 private:
  void Resume(RoutineTask& task);
  void Finish(RoutineTask& task);
  void Run(std::vector<uint64_t>& queue, bool (*ready)(const RoutineTask&));

  std::unordered_map<uint64_t, std::unique_ptr<RoutineTask>> tasks_;  // looked up by id, never iterated
  std::vector<uint64_t> frameQueue_, fixedQueue_, endQueue_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
