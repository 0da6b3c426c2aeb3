#pragma once
// Named assets: sprites, sound clips, fonts. An Asset<T> is a const pointer to an entry of its kind's
// library. Libraries keep their entries until the process ends, so a handle is never gone; unset means
// "none".
//
// Each library registers one resolver for its kind. Content names an asset by its name ("hero/body"), and
// the template builder turns that into an entry through ReadContext::ResolveAsset, which asks AssetKinds.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/reflect.h"

namespace engine {

/// The resolvers of every kind of asset, by the entry type (typeid(Sprite), typeid(AudioClip)).
class AssetKinds {
 public:
  /// Finds or loads the named entry; returns null with `error` set to one line (naming the nearest known
  /// entry) when there is none.
  using Resolver = std::function<const void*(std::string_view name, std::string& error)>;

  /// Registers (or replaces) the resolver of a kind. `kindName` is for messages ("sprite").
  static void Register(std::type_index kind, std::string kindName, Resolver resolver);
  /// The named entry, or null with `error` set (also when no library serves the kind).
  static const void* Resolve(std::type_index kind, std::string_view name, std::string& error);
};

template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::nullptr_t) {}  // NOLINT: none
  explicit Asset(const T* entry) : entry_(entry) {}

  /// By name through the kind's library; unset, after logging an error, when there is no such asset.
  static Asset Load(std::string_view name);

  const T* get() const { return entry_; }
  const T* operator->() const { return entry_; }
  const T& operator*() const { return *entry_; }
  explicit operator bool() const { return entry_ != nullptr; }
  /// The entry's name, "" when unset.
  std::string_view name() const { return entry_ ? std::string_view(entry_->name) : std::string_view(); }

  friend bool operator==(const Asset& a, const Asset& b) { return a.entry_ == b.entry_; }

 private:
  const T* entry_ = nullptr;
};

void LogAssetError(const std::string& error);

template <class T>
Asset<T> Asset<T>::Load(std::string_view name) {
  std::string error;
  const void* entry = AssetKinds::Resolve(typeid(T), name, error);
  if (!entry) LogAssetError(error);
  return Asset(static_cast<const T*>(entry));
}

template <class T>
struct TypeFor<Asset<T>> : TypeInfo {
  std::string Name() const override { return "asset"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    auto* field = static_cast<Asset<T>*>(f);
    *field = nullptr;
    if (n.IsNull() || (n.IsScalar() && n.scalar.empty())) return;
    if (!n.IsScalar()) {
      c.Error(n, "expected the name of an asset");
      return;
    }
    *field = Asset<T>(static_cast<const T*>(c.ResolveAsset(n, typeid(T))));
  }
  void Copy(const void* from, void* to, const CloneMap&) const override {
    *static_cast<Asset<T>*>(to) = *static_cast<const Asset<T>*>(from);
  }
  std::string Print(const void* f) const override {
    const auto& a = *static_cast<const Asset<T>*>(f);
    return a ? std::string(a.name()) : std::string("none");
  }
};

}  // namespace engine
