#pragma once
// Inside the tween library: the per-world manager and the kinds of tween behind the factory.

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace engine {

/// The tweens of one world that run on their own, updated in creation order in the frame's tween phase.
class TweenManager : public WorldSystem {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;

  World& world() const { return world_; }
  void Add(std::unique_ptr<Tween> tween);
  /// Hands a tween over to a sequence.
  std::unique_ptr<Tween> Take(Tween& tween);
  /// Kills or completes the tweens with this target; returns how many.
  int ForTarget(const Life* target, bool kill, bool complete);

 private:
  void Update();

  World& world_;
  std::vector<std::unique_ptr<Tween>> tweens_;  // in creation order; empty slots go after each update
};

/// A value from a start to an end through a getter and a setter.
template <class T>
class ValueTween : public Tween {
 public:
  // Whole numbers are tweened as floats and rounded; colours as plain vectors.
  using Value = std::conditional_t<std::is_same_v<T, int>, float,
                                   std::conditional_t<std::is_same_v<T, Color>, glm::vec4, T>>;

  ValueTween(std::function<T()> get, std::function<void(T)> set, T to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  /// Angles: the short way round from the start.
  void TurnShortest() { shortest_ = true; }

 protected:
  void Startup() override {
    start_ = Value(get_());
    change_ = relative() ? Value(to_) : Value(to_) - start_;
    if constexpr (std::is_same_v<T, float>) {
      if (shortest_ && !relative()) change_ -= 360.0f * std::floor((change_ + 180.0f) / 360.0f);
    }
  }
  void Show(Head head, bool /*play*/) override {
    const Value v = start_ + change_ * (Shape(head) + Increments(head));
    if constexpr (std::is_same_v<T, int>) {
      set_(static_cast<int>(std::lround(v)));
    } else {
      set_(T(v));
    }
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T to_;
  Value start_{}, change_{};
  bool shortest_ = false;
};

/// A point along a path through points, at an even speed.
class PathTween : public Tween {
 public:
  PathTween(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, std::vector<glm::vec3> points,
            PathType type, int resolution);

 protected:
  void Startup() override;
  void Show(Head head, bool play) override;

 private:
  glm::vec3 PointAt(float distance) const;
  glm::vec3 Curve(size_t stretch, float u) const;

  std::function<glm::vec3()> get_;
  std::function<void(glm::vec3)> set_;
  std::vector<glm::vec3> nodes_;  // where the path began, then the given points
  PathType type_;
  int resolution_;
  std::vector<float> reach_;    // distance along the path at each node
  std::vector<float> samples_;  // distance at each sample, `resolution_` per stretch and the last point
  float length_ = 0;
};

/// Hops to a point.
class JumpTween : public Tween {
 public:
  JumpTween(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float power,
            int jumps)
      : get_(std::move(get)), set_(std::move(set)), to_(to), power_(power), jumps_(jumps) {}

 protected:
  void Startup() override;
  void Show(Head head, bool play) override;

 private:
  std::function<glm::vec3()> get_;
  std::function<void(glm::vec3)> set_;
  glm::vec3 to_, start_{0}, change_{0};
  float power_;
  int jumps_;
};

/// Swings about the start value through fading key offsets: shakes (random) and punches (regular).
class VibrateTween : public Tween {
 public:
  struct Shake {
    float randomness;
    bool fadeOut;
  };
  struct Punch {
    float elasticity;
  };
  VibrateTween(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 strength,
               int vibrato, Shake shake);
  VibrateTween(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 strength,
               int vibrato, Punch punch);

 protected:
  void Startup() override;
  void Show(Head head, bool play) override;
  Ease DefaultEase() const override { return Ease::Linear; }

 private:
  std::function<glm::vec3()> get_;
  std::function<void(glm::vec3)> set_;
  glm::vec3 strength_;
  int vibrato_;
  bool shake_;
  float randomness_ = 0, elasticity_ = 0;
  bool fadeOut_ = true;
  glm::vec3 start_{0};
  std::vector<glm::vec3> keys_;  // offsets at even steps, 0 at both ends
};

}  // namespace engine
