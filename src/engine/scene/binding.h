#pragma once
// A method bound in content: buttons, relays and signals name the object and the method to call on it.
//   onClick: {target: ../panel, method: OnPlay}     or    onClick: ../panel/OnPlay
//   onClick: OnPlay                                  (this object)

#include <any>
#include <string>

#include "engine/scene/reflect.h"

namespace engine {

struct MethodBinding {
  Ref<Object> target;
  std::string method;

  explicit operator bool() const { return !method.empty(); }
  /// Calls the method on every component of the target that has it; an error when the target is gone.
  void Invoke(const std::any& argument = {}) const;
};

template <>
struct TypeFor<MethodBinding> : TypeInfo {
  std::string Name() const override { return "method"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override;
  void Copy(const void* from, void* to, const CloneMap& map) const override;
  std::string Print(const void* f) const override;
};

}  // namespace engine
