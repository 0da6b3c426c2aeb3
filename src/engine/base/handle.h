#pragma once
// Weak handles. Every object, component, tween and sound has a Life record that outlives it while handles
// point at it: a handle to something gone tests false, compares and hashes as before, and using it throws
// GoneError, which the engine catches at the edge of the callback it happened in and logs. A type may name
// an inert stand-in instead (a static `Inert()`), whose operations do nothing: calls through a gone or unset
// handle to a tween reach it, so that they do nothing rather than fail.

#include <concepts>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Component;
class Object;
class Tween;

/// The shared liveness record. Not atomic: everything runs on the main thread.
struct Life {
  enum class Category : uint8_t { Object, Component, Other };
  uint64_t id;    ///< Serial number, unique in the process: the order and hash of handles.
  void* target;   ///< The thing itself (an Object* or Component* for those); null once it is gone.
  uint32_t refs;  ///< Handles plus the owner's own reference.
  Category category;
  const char* kind;  ///< What it is, for messages ("object", "tween", or a component's class name).

  static Life* Make(void* target, Category category, const char* kind);
  /// Marks the target gone and drops the owner's reference.
  void Kill() {
    target = nullptr;
    Release();
  }
  void Retain() { ++refs; }
  void Release() {
    if (--refs == 0) delete this;
  }
};

/// Thrown when a gone or unset handle is used. Callback edges catch it and log it with their owner's names.
class GoneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowGone(const Life* life, const char* expected);

namespace detail {
template <class T>
constexpr bool kIsComponent = std::is_base_of_v<Component, T>;
template <class T>
constexpr bool kIsTween = std::is_base_of_v<Tween, T>;
template <class T>
concept HasInert = requires {
  { T::Inert() } -> std::same_as<T&>;
};
}  // namespace detail

/// A weak handle to an object or a component (or anything with a Life whose target is a T*).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(Life* life) : life_(life) {
    if (life_) life_->Retain();
  }
  Ref(T* target);  // NOLINT: a live thing converts to a handle
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(const Ref<U>& other) : Ref(other.life()) {}  // NOLINT: a handle to a derived type converts to its base
  Ref(const Ref& other) : Ref(other.life_) {}
  Ref(Ref&& other) noexcept : life_(other.life_) { other.life_ = nullptr; }
  Ref& operator=(Ref other) noexcept {
    std::swap(life_, other.life_);
    return *this;
  }
  ~Ref() {
    if (life_) life_->Release();
  }

  /// The target, or null when gone or unset.
  T* get() const;
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* p = get();
    if (!p) {
      if constexpr (detail::HasInert<T>) return T::Inert();
      ThrowGone(life_, typeid(T).name());
    }
    return *p;
  }

  Life* life() const { return life_; }
  uint64_t id() const { return life_ ? life_->id : 0; }
  bool unset() const { return life_ == nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id() == b.id(); }
  friend auto operator<=>(const Ref& a, const Ref& b) { return a.id() <=> b.id(); }

 private:
  Life* life_ = nullptr;
};

template <class T>
Ref<T>::Ref(T* target) : life_(target ? target->life() : nullptr) {
  if (life_) life_->Retain();
}

template <class T>
T* Ref<T>::get() const {
  if (!life_ || !life_->target) return nullptr;
  if constexpr (detail::kIsComponent<T>) {
    return static_cast<T*>(static_cast<Component*>(life_->target));
  } else if constexpr (detail::kIsTween<T>) {
    return static_cast<T*>(static_cast<Tween*>(life_->target));
  } else {
    return static_cast<T*>(life_->target);
  }
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const { return std::hash<uint64_t>()(r.id()); }
};
