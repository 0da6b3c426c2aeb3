#pragma once
// Replies: the continuations handed to an outside service. A reply runs on the main thread at the start of a
// later frame than its request (also at time scale 0), and never once its owner, a component, is gone:
//
//   remote.Fetch(0, {*this, [this](const FetchResult& r) { OnFetched(r); }});
//   remote.Fetch(0, {*this, &RemoteConfig::OnFetched});
//   remote.Fetch(0, [](const FetchResult&) {});       // no owner: it always runs
//
// A failure inside a reply (a gone handle, say) is logged against its owner and ends only that reply.

#include <functional>
#include <type_traits>

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace outside {

namespace detail {
/// Runs a reply without an owner, logging what it throws.
void RunUnowned(const std::function<void()>& call);
}  // namespace detail

template <class... A>
class Reply {
 public:
  Reply() = default;
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, A...> &&
                                              !std::is_same_v<std::decay_t<F>, Reply>>>
  Reply(F fn) : fn_(std::move(fn)) {}  // NOLINT: a callable is a reply without an owner
  template <class F>
  Reply(engine::Component& owner, F fn) : owner_(&owner), owned_(true) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      auto* self = static_cast<typename engine::detail::MemberOf<F>::Class*>(&owner);
      fn_ = [self, fn](A... args) { (self->*fn)(args...); };
    } else {
      fn_ = std::move(fn);
    }
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  /// Runs it now, unless its owner is gone.
  void operator()(A... args) const {
    if (!fn_) return;
    if (!owned_) {
      detail::RunUnowned([&] { fn_(args...); });
      return;
    }
    engine::Component* owner = owner_.get();
    if (owner) owner->world().RunHook(*owner, [&] { fn_(args...); });
  }

 private:
  engine::Ref<engine::Component> owner_;
  bool owned_ = false;
  std::function<void(A...)> fn_;
};

}  // namespace outside
