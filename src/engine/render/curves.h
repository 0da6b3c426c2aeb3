#pragma once
// Values that change along a line or over a lifetime, and values picked at random from a range, as effects
// read them from content:
//
//   gradient: "#ffc93c"                          one colour
//   gradient: ["#ffc93c", "#ff5d73", "#ff5d7300"]  colours evenly spaced from 0 to 1
//   gradient: [[0, "#ffffff"], [0.8, "#ffc93c"], [1, "#ffc93c00"]]   colours at given times
//   curve: 1  /  [1, 0.5, 0]  /  [[0, 0], [0.2, 1], [1, 0]]            the same for numbers
//   range: 2  /  [1, 3]                          a number, or one picked between two
//   colors: "#ffffff"  /  ["#ffffff", "#ffc93c"] a colour, or one picked between two

#include <initializer_list>
#include <vector>

#include "engine/scene/reflect.h"
#include "engine/scene/time.h"

namespace engine {

struct GradientKey {
  float time = 0;
  Color color;
};

/// Colours over 0 to 1: straight between keys (in order of time), the first and last colours beyond them.
/// Without keys it is white.
struct Gradient {
  std::vector<GradientKey> keys;
  Gradient() = default;
  Gradient(std::initializer_list<Color> evenlySpaced);
  Color Evaluate(float t) const;
};

struct CurveKey {
  float time = 0, value = 0;
};

/// Numbers over 0 to 1, like a gradient; without keys it is `fallback`.
struct Curve {
  std::vector<CurveKey> keys;
  Curve() = default;
  Curve(std::initializer_list<float> evenlySpaced);
  float Evaluate(float t, float fallback = 1) const;
};

/// A number, or a range that a number is picked from.
struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}  // NOLINT: a number is a range of one
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float Pick(RandomGenerator& random) const { return min == max ? min : random.Range(min, max); }
};

/// A colour, or two that a colour is picked between.
struct ColorRange {
  Color min, max;
  ColorRange() = default;
  ColorRange(const Color& c) : min(c), max(c) {}  // NOLINT: a colour is a range of one
  ColorRange(const Color& a, const Color& b) : min(a), max(b) {}
  Color Pick(RandomGenerator& random) const;
};

Gradient ReadGradient(const DataNode& n, ReadContext& ctx);
Curve ReadCurve(const DataNode& n, ReadContext& ctx);

template <>
struct TypeFor<Gradient> : PlainType<Gradient> {
  std::string Name() const override { return "gradient"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    *static_cast<Gradient*>(f) = ReadGradient(n, c);
  }
  std::string Print(const void* f) const override;
};
template <>
struct TypeFor<Curve> : PlainType<Curve> {
  std::string Name() const override { return "curve"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    *static_cast<Curve*>(f) = ReadCurve(n, c);
  }
  std::string Print(const void* f) const override;
};
template <>
struct TypeFor<FloatRange> : PlainType<FloatRange> {
  std::string Name() const override { return "number or range"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override;
  std::string Print(const void* f) const override;
};
template <>
struct TypeFor<ColorRange> : PlainType<ColorRange> {
  std::string Name() const override { return "colour or range"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override;
  std::string Print(const void* f) const override;
};

}  // namespace engine
