/*
 * Reads gradients, curves and ranges from data nodes, evaluates or picks from them, and prints
 * them back as text. The gradient and curve readers accept several spellings but end with one list
 * of keys in order of time, evenly spaced lists getting times from 0 to 1. Evaluation relies on
 * that order: Locate finds the key before a time, and the caller mixes toward the next one in a
 * straight line.
 */
#include "engine/render/curves.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// The keys around t: index of the last key at or before it, and how far toward the next one.
template <class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float t) {
  // The keys must not be empty; both Evaluate methods check that first. The negated test also
  // sends a NaN time to the first key.
  if (!(t > keys.front().time)) return {0, 0};
  if (t >= keys.back().time) return {keys.size() - 1, 0};
  // The last key's time is above t here, so the scan stops before it and keys[i + 1] exists. With
  // keys at 0, 0.8 and 1, t = 0.9 gives index 1 and 0.1 / 0.2 = 0.5.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  const float span = keys[i + 1].time - keys[i].time;
  return {i, span > 0 ? (t - keys[i].time) / span : 0};
}

bool IsColourText(const DataNode& n) { return n.IsScalar() && !n.scalar.empty() && n.scalar[0] == '#'; }

bool IsPair(const DataNode& n) { return n.IsSequence() && n.items.size() == 2 && n.items[0].IsScalar(); }

template <class Key>
void SortKeys(std::vector<Key>& keys) {
  // Keys of equal time keep their written order, which makes a step: the first ends the slope
  // before it, the second begins the one after.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient(std::initializer_list<Color> evenlySpaced) {
  const size_t n = evenlySpaced.size();
  size_t i = 0;
  for (const Color& c : evenlySpaced) {
    // Three colours get the times 0, 0.5 and 1; a single one gets 0, which avoids dividing by
    // zero.
    keys.push_back({n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f, c});
    ++i;
  }
}

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color();
  const auto [i, f] = Locate(keys, t);
  // Besides saving a mix, this keeps the last key, which Locate returns with fraction 0, from
  // reading past the end.
  if (f == 0) return keys[i].color;
  return Color(glm::mix(glm::vec4(keys[i].color), glm::vec4(keys[i + 1].color), f));
}

Curve::Curve(std::initializer_list<float> evenlySpaced) {
  const size_t n = evenlySpaced.size();
  size_t i = 0;
  for (float v : evenlySpaced) {
    keys.push_back({n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f, v});
    ++i;
  }
}

float Curve::Evaluate(float t, float fallback) const {
  if (keys.empty()) return fallback;
  const auto [i, f] = Locate(keys, t);
  if (f == 0) return keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

Color ColorRange::Pick(RandomGenerator& random) const {
  // Equal ends draw no random number. Otherwise one number serves all four channels, so the result
  // lies on the straight line between the two colours.
  if (min == max) return min;
  return Color(glm::mix(glm::vec4(min), glm::vec4(max), random.Value()));
}

Gradient ReadGradient(const DataNode& n, ReadContext& ctx) {
  Gradient g;
  if (n.IsNull()) return g;
  if (n.IsSequence() && !n.items.empty() && std::all_of(n.items.begin(), n.items.end(), IsColourText)) {
    for (size_t i = 0; i < n.items.size(); ++i) {
      const float t = n.items.size() > 1 ? static_cast<float>(i) / static_cast<float>(n.items.size() - 1) : 0;
      g.keys.push_back({t, Color(ReadColor(n.items[i], ctx))});
    }
    return g;
  }
  if (n.IsSequence() && !n.items.empty() && std::all_of(n.items.begin(), n.items.end(), IsPair) &&
      !IsColourText(n.items[0])) {
    for (const DataNode& item : n.items) {
      if (!item.items[1].IsScalar() && !item.items[1].IsSequence()) {
        ctx.Error(item, "expected [time, colour]");
        continue;
      }
      g.keys.push_back({ReadFloat(item.items[0], ctx), Color(ReadColor(item.items[1], ctx))});
    }
    SortKeys(g.keys);
    return g;
  }
  // Anything else, a list of plain numbers included, is read whole as one colour, which then holds
  // at every time.
  g.keys.push_back({0, Color(ReadColor(n, ctx))});
  return g;
}

Curve ReadCurve(const DataNode& n, ReadContext& ctx) {
  Curve c;
  if (n.IsNull()) return c;
  if (n.IsScalar()) {
    c.keys.push_back({0, ReadFloat(n, ctx)});
    return c;
  }
  // An empty list leaves the curve without keys, so Evaluate returns its fallback.
  if (!n.IsSequence() || n.items.empty()) {
    ctx.Error(n, "expected a number, a list of numbers or a list of [time, value]");
    return c;
  }
  // Tested before the pairs, so [0, 1] means two values at times 0 and 1, not the value 1 at time
  // 0.
  if (std::all_of(n.items.begin(), n.items.end(), [](const DataNode& i) { return i.IsScalar(); })) {
    for (size_t i = 0; i < n.items.size(); ++i) {
      const float t = n.items.size() > 1 ? static_cast<float>(i) / static_cast<float>(n.items.size() - 1) : 0;
      c.keys.push_back({t, ReadFloat(n.items[i], ctx)});
    }
    return c;
  }
  for (const DataNode& item : n.items) {
    if (!IsPair(item) || !item.items[1].IsScalar()) {
      ctx.Error(item, "expected [time, value]");
      continue;
    }
    c.keys.push_back({ReadFloat(item.items[0], ctx), ReadFloat(item.items[1], ctx)});
  }
  SortKeys(c.keys);
  return c;
}

std::string TypeFor<Gradient>::Print(const void* f) const {
  const auto& g = *static_cast<const Gradient*>(f);
  std::string out = "[";
  for (size_t i = 0; i < g.keys.size(); ++i) {
    out += (i ? ", [" : "[") + PrintFloat(g.keys[i].time) + ", \"" + TypeOf<Color>().Print(&g.keys[i].color) +
           "\"]";
  }
  return out + "]";
}

std::string TypeFor<Curve>::Print(const void* f) const {
  const auto& c = *static_cast<const Curve*>(f);
  std::string out = "[";
  for (size_t i = 0; i < c.keys.size(); ++i)
    out += (i ? ", [" : "[") + PrintFloat(c.keys[i].time) + ", " + PrintFloat(c.keys[i].value) + "]";
  return out + "]";
}

void TypeFor<FloatRange>::Read(const DataNode& n, void* f, ReadContext& c) const {
  auto& r = *static_cast<FloatRange*>(f);
  if (n.IsSequence() && n.items.size() == 2) {
    r = FloatRange(ReadFloat(n.items[0], c), ReadFloat(n.items[1], c));
  } else if (n.IsScalar()) {
    r = FloatRange(ReadFloat(n, c));
  } else {
    c.Error(n, "expected a number or [lowest, highest]");
  }
}

std::string TypeFor<FloatRange>::Print(const void* f) const {
  const auto& r = *static_cast<const FloatRange*>(f);
  return r.min == r.max ? PrintFloat(r.min) : "[" + PrintFloat(r.min) + ", " + PrintFloat(r.max) + "]";
}

void TypeFor<ColorRange>::Read(const DataNode& n, void* f, ReadContext& c) const {
  auto& r = *static_cast<ColorRange*>(f);
  // Two items make a range only if each is colour text or a list; two plain numbers go to
  // ReadColor as a single colour.
  const bool two = n.IsSequence() && n.items.size() == 2 &&
                   std::all_of(n.items.begin(), n.items.end(),
                               [](const DataNode& i) { return IsColourText(i) || i.IsSequence(); });
  if (two) {
    r = ColorRange(Color(ReadColor(n.items[0], c)), Color(ReadColor(n.items[1], c)));
  } else {
    r = ColorRange(Color(ReadColor(n, c)));
  }
}

std::string TypeFor<ColorRange>::Print(const void* f) const {
  const auto& r = *static_cast<const ColorRange*>(f);
  const std::string a = TypeOf<Color>().Print(&r.min);
  return r.min == r.max ? a : "[\"" + a + "\", \"" + TypeOf<Color>().Print(&r.max) + "\"]";
}

}  // namespace engine
