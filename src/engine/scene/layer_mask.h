#pragma once
// A set of layers, as content writes it: a layer name, a list of names, or a whole number of bits.

#include <cstdint>
#include <string>

#include "engine/scene/reflect.h"

namespace engine {

struct LayerMask {
  uint32_t value = 0;

  static constexpr LayerMask All() { return {~0u}; }
  static constexpr LayerMask None() { return {0}; }
  /// The named layers; an unknown name is logged.
  static LayerMask Of(std::initializer_list<std::string_view> names);

  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0; }
  LayerMask With(int layer) const { return {value | (1u << layer)}; }
  LayerMask Without(int layer) const { return {value & ~(1u << layer)}; }
  bool empty() const { return value == 0; }
  friend bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

template <>
struct TypeFor<LayerMask> : PlainType<LayerMask> {
  std::string Name() const override { return "layer mask"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override;
  std::string Print(const void* f) const override;
};

}  // namespace engine
