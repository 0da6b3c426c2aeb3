#pragma once
// A finite-state machine built from a table: each state's enter and exit actions and the states it may
// change to. Building runs the default state's enter action. A change that the table does not allow is
// ignored; a change asked for inside an action runs once that action has finished, in the order asked.
//
//   m_fsm.Configure(State::Other).OnEnter([this] { m_canRepeatFight = true; }).Permit({State::Fight,
//   State::Hurt}); m_fsm.Build(State::Other, life());

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "engine/base/handle.h"

namespace engine {

template <class S>
class StateMachine {
 public:
  class StateConfig {
   public:
    StateConfig& OnEnter(std::function<void()> fn) {
      enter_ = std::move(fn);
      return *this;
    }
    StateConfig& OnExit(std::function<void()> fn) {
      exit_ = std::move(fn);
      return *this;
    }
    StateConfig& Permit(std::initializer_list<S> states) {
      allowed_.insert(allowed_.end(), states.begin(), states.end());
      return *this;
    }

   private:
    friend class StateMachine;
    std::function<void()> enter_, exit_;
    std::vector<S> allowed_;
  };

  StateMachine() = default;
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;
  ~StateMachine() {
    if (owner_) owner_->Release();
  }

  StateConfig& Configure(S state) { return states_[state]; }

  /// Starts in `initial` and runs its enter action. With an owner, no action runs once the owner is gone.
  void Build(S initial, Life* owner = nullptr) {
    if (owner_) owner_->Release();
    owner_ = owner;
    if (owner_) owner_->Retain();
    built_ = true;
    state_ = initial;
    queue_.clear();
    Run([this] { Enter(state_); });
  }

  bool built() const { return built_; }
  S state() const { return state_; }
  bool Is(S s) const { return built_ && state_ == s; }
  bool CanChange(S to) const {
    auto it = states_.find(state_);
    if (!built_ || it == states_.end()) return false;
    const auto& allowed = it->second.allowed_;
    return std::find(allowed.begin(), allowed.end(), to) != allowed.end();
  }

  /// Asks for a change; ignored when the current state does not allow it (checked when it runs).
  void Change(S to) {
    if (!built_) return;
    queue_.push_back(to);
    if (busy_) return;
    Run([this] {
      while (!queue_.empty()) {
        const S next = queue_.front();
        queue_.pop_front();
        if (!CanChange(next)) continue;
        if (auto it = states_.find(state_); it != states_.end() && it->second.exit_ && Alive())
          it->second.exit_();
        state_ = next;
        Enter(next);
      }
    });
  }

 private:
  bool Alive() const { return !owner_ || owner_->target; }
  void Enter(S s) {
    auto it = states_.find(s);
    if (it != states_.end() && it->second.enter_ && Alive()) it->second.enter_();
  }
  template <class F>
  void Run(F&& fn) {
    busy_ = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{busy_};
    fn();
  }

  std::map<S, StateConfig> states_;
  std::deque<S> queue_;
  S state_{};
  bool built_ = false;
  bool busy_ = false;
  Life* owner_ = nullptr;
};

}  // namespace engine
