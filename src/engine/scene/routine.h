#pragma once
// Routines: C++20 coroutines that wait for frames, physics steps, game or real time, or another routine.
// A routine runs at once to its first wait, belongs to a component and ends with it, unrun.
//
//   Routine ObjectDoor::IOpen() {
//     co_await NextFrame();
//     co_await Seconds(0.5f);     // game time: stops while the time scale is 0
//     co_await IShow();           // a nested routine; this one goes on when it ends
//   }

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Component;
struct RoutineTask;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const;

  Handle handle() const { return handle_; }
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

/// Names a running routine, to stop it or ask whether it still runs. Copyable; gone once the routine ends.
struct RoutineHandle {
  uint64_t id = 0;
  bool running() const;
  explicit operator bool() const { return running(); }
};

/// What a suspended routine waits for.
enum class WaitKind { Frame, GameTime, RealTime, FixedStep, EndOfFrame, Condition };

struct WaitAwaiter {
  WaitKind kind;
  float seconds = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Wait for the next rendered frame.
inline WaitAwaiter NextFrame() { return {WaitKind::Frame}; }
/// Wait this many seconds of game time (scaled; stopped while the time scale is 0).
inline WaitAwaiter Seconds(float seconds) { return {WaitKind::GameTime, seconds}; }
/// Wait this many seconds of unscaled time.
inline WaitAwaiter RealSeconds(float seconds) { return {WaitKind::RealTime, seconds}; }
/// Wait until after the next physics step.
inline WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep}; }
/// Wait until the frame has been drawn.
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }
/// Wait, checking once a frame, until the condition holds.
inline WaitAwaiter Until(std::function<bool()> condition) {
  return {WaitKind::Condition, 0, std::move(condition)};
}

}  // namespace engine
