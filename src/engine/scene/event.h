#pragma once
// Events: ordered, synchronous lists of handlers. Raising is re-entrant, and handlers may be added or
// removed while a raise runs (those added run from the next raise on; those removed, or whose owner is
// gone, no longer run). A handler added by a component ends with that component.

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/base/handle.h"
#include "engine/base/log.h"
#include "engine/scene/object.h"

namespace engine {

/// Names one handler of one event, to remove it.
struct Subscription {
  uint64_t id = 0;
};

namespace detail {
uint64_t NextSubscriptionId();
/// Runs a handler, logging a use of a gone handle against the owner instead of passing it on.
void RunHandler(const Life* owner, const std::function<void()>& call);
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { Clear(); }

  /// Adds a handler; with an owner, the handler ends when the owner is gone.
  Subscription Add(Handler fn, Life* owner = nullptr) {
    if (owner) owner->Retain();
    entries_.push_back({detail::NextSubscriptionId(), owner, std::move(fn), false});
    return {entries_.back().id};
  }
  void Remove(Subscription s) {
    for (Entry& e : entries_) {
      if (e.id == s.id) e.removed = true;
    }
    Compact();
  }
  bool HasHandlers() const {
    for (const Entry& e : entries_) {
      if (!e.removed && (!e.owner || e.owner->target)) return true;
    }
    return false;
  }
  void Raise(Args... args) {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& e = entries_[i];
      if (e.removed) continue;
      if (e.owner && !e.owner->target) {
        e.removed = true;
        continue;
      }
      if (e.owner) {
        detail::RunHandler(e.owner, [&] { e.fn(args...); });
      } else {
        e.fn(args...);
      }
    }
    --depth_;
    Compact();
  }
  void Clear() {
    for (Entry& e : entries_) e.removed = true;
    Compact();
  }

 private:
  struct Entry {
    uint64_t id;
    Life* owner;
    Handler fn;
    bool removed;
  };
  void Compact() {
    if (depth_ > 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->removed || (it->owner && !it->owner->target)) {
        if (it->owner) it->owner->Release();
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }

  std::deque<Entry> entries_;  // a deque keeps entries in place while handlers add more during a raise
  int depth_ = 0;
};

namespace detail {
template <class F>
struct MemberOf;
template <class C, class... P>
struct MemberOf<void (C::*)(P...)> {
  using Class = C;
};
}  // namespace detail

template <class E, class F>
auto Component::Listen(E& event, F handler) {
  if constexpr (std::is_member_function_pointer_v<F>) {
    auto* self = static_cast<typename detail::MemberOf<F>::Class*>(this);
    return event.Add([self, handler](auto&&... args) { (self->*handler)(args...); }, life());
  } else {
    return event.Add(std::move(handler), life());
  }
}

}  // namespace engine
