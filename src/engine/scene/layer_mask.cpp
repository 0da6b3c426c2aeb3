/*
 * Converts layer masks between content text and bits, looking names up in Layers. Unknown names
 * are reported and add no bits, so the other names in a list still count.
 */
#include "engine/scene/layer_mask.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/base/nearest.h"
#include "engine/scene/layers.h"

namespace engine {

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) { return {Layers::Mask(names)}; }

namespace {

bool ReadLayerName(const DataNode& n, ReadContext& ctx, uint32_t& mask) {
  if (!n.IsScalar()) {
    ctx.Error(n, "expected a layer name");
    return false;
  }
  const int layer = Layers::Find(n.scalar);
  if (layer < 0) {
    ctx.Error(n, fmt::format("no layer '{}'{}", n.scalar, DidYouMean(n.scalar, Layers::Names())));
    return false;
  }
  mask |= 1u << layer;
  return true;
}

}  // namespace

void TypeFor<LayerMask>::Read(const DataNode& n, void* f, ReadContext& c) const {
  auto* mask = static_cast<LayerMask*>(f);
  mask->value = 0;
  if (n.IsNull()) return;
  if (n.IsSequence()) {
    for (const DataNode& item : n.items) ReadLayerName(item, c, mask->value);
    return;
  }
  if (n.IsScalar()) {
    if (n.scalar == "everything") {
      mask->value = ~0u;
      return;
    }
    if (n.scalar == "nothing") return;
    uint32_t bits = 0;
    const char* end = n.scalar.data() + n.scalar.size();
    auto [ptr, ec] = std::from_chars(n.scalar.data(), end, bits);
    // The number must use up the whole text: "5" sets bits 0 and 2, while "5b", "-1" or a value
    // too big for 32 bits goes on to the name lookup. A layer whose name is a plain number can
    // therefore be given only inside a list.
    if (ec == std::errc() && ptr == end) {
      mask->value = bits;
      return;
    }
  }
  ReadLayerName(n, c, mask->value);
}

std::string TypeFor<LayerMask>::Print(const void* f) const {
  const uint32_t bits = static_cast<const LayerMask*>(f)->value;
  if (bits == ~0u) return "everything";
  std::string out = "[";
  for (int i = 0; i < 32; ++i) {
    if (!(bits >> i & 1u)) continue;
    const std::string& name = Layers::Name(i);
    if (out.size() > 1) out += ", ";
    // A set bit without a defined layer prints as its index: bits 0 and 9 with only "Default"
    // defined give "[Default, 9]".
    out += name.empty() ? std::to_string(i) : name;
  }
  return out + "]";
}

}  // namespace engine
