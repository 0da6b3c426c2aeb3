/*
 * Moves a vec3 along a path, in hops, or in a vibration about its start. In each kind, Startup
 * reads the current value through the getter and prepares what Show needs: distance tables for
 * paths, a start and a change for jumps, key offsets for vibrations. Show then turns the head into
 * a progress value with Shape and hands the resulting position to the setter. Show relies on that
 * prepared state, so Startup has to run first.
 */
#include "engine/tween/tween_kinds.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---- Paths ---------------------------------------------------------------------------------------------

PathTween::PathTween(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                     std::vector<glm::vec3> points, PathType type, int resolution)
    : get_(std::move(get)),
      set_(std::move(set)),
      nodes_(std::move(points)),
      type_(type),
      resolution_(type == PathType::Linear ? 1 : std::max(resolution, 1)) {}

// Needs stretch + 1 to be a valid node index; u runs from 0 at p1 to 1 at p2. With only two nodes
// both neighbours are continued, the squared and cubed terms cancel, and the curve is the straight
// line between them.
glm::vec3 PathTween::Curve(size_t stretch, float u) const {
  const glm::vec3& p1 = nodes_[stretch];
  const glm::vec3& p2 = nodes_[stretch + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
  // Uniform Catmull-Rom; the ends continue their first and last stretch.
  const glm::vec3 p0 = stretch > 0 ? nodes_[stretch - 1] : p1 + p1 - p2;
  const glm::vec3 p3 = stretch + 2 < nodes_.size() ? nodes_[stretch + 2] : p2 + p2 - p1;
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

void PathTween::Startup() {
  const glm::vec3 from = get_();
  // The shift comes before the start is inserted; the other way round, the start would be moved by
  // itself too.
  if (relative()) {
    for (glm::vec3& p : nodes_) p += from;
  }
  nodes_.insert(nodes_.begin(), from);
  const size_t stretches = nodes_.size() - 1;
  // Both tables open with 0 for the start node. Linear nodes at x = 0, 3 and 7 give samples_ and
  // reach_ of 0, 3, 7 and a length_ of 7.
  samples_.assign(1, 0.0f);
  reach_.assign(1, 0.0f);
  for (size_t s = 0; s < stretches; ++s) {
    glm::vec3 last = nodes_[s];
    for (int j = 1; j <= resolution_; ++j) {
      // The last sample of a stretch is the node itself, so reach_ is measured to the exact point
      // and the next stretch starts from there.
      const glm::vec3 p = j == resolution_ ? nodes_[s + 1] : Curve(s, static_cast<float>(j) / resolution_);
      samples_.push_back(samples_.back() + glm::length(p - last));
      last = p;
    }
    reach_.push_back(samples_.back());
  }
  length_ = samples_.back();
}

glm::vec3 PathTween::PointAt(float distance) const {
  // Without given points only the start is in nodes_; a path whose points all coincide has no
  // length to divide up.
  if (nodes_.size() < 2 || length_ <= 0) return nodes_.back();
  if (distance >= length_) return nodes_.back();
  // Past these checks the distance lies strictly between the first and last sample, so the search
  // below finds a k with a valid k + 1.
  if (distance <= 0) return nodes_.front();
  // The sample stretch holding the distance, then the curve's parameter within it.
  const size_t k =
      static_cast<size_t>(std::upper_bound(samples_.begin(), samples_.end(), distance) - samples_.begin()) -
      1;
  const float span = samples_[k + 1] - samples_[k];
  const float within = span > 0 ? (distance - samples_[k]) / span : 0.0f;
  // Each stretch owns resolution_ samples. With a resolution of 10, k = 23 and within = 0.5 give
  // stretch 2 and u = (3 + 0.5) / 10 = 0.35.
  const size_t stretch = k / static_cast<size_t>(resolution_);
  const float u = (static_cast<float>(k % static_cast<size_t>(resolution_)) + within) / resolution_;
  return Curve(stretch, u);
}

// An ease that overshoots is held at the path's ends by the clamp. The setter runs before the
// waypoints are called, so their callbacks find the new position in place.
void PathTween::Show(Head head, bool play) {
  set_(PointAt(std::clamp(Shape(head), 0.0f, 1.0f) * length_) +
       (nodes_.back() - nodes_.front()) * Increments(head));
  // Points passed on the way, in the order met.
  const auto place = [this](Head h) { return std::clamp(Shape(h), 0.0f, 1.0f) * length_; };
  Walk(head, play, length_, place, [this](float from, float to, bool p) {
    if (!p) return;
    // A waypoint callback may act on this tween, so the version is noted first and checked after
    // each call to stop the loop.
    const uint32_t v = version();
    const int count = static_cast<int>(reach_.size());
    for (int n = 0; n < count; ++n) {
      const int i = to > from ? n : count - 1 - n;
      const float at = reach_[i];
      // The leg leaves out its beginning and includes its end, so a node where two legs meet is
      // called once. With nodes at 0, 3 and 7, going 3 to 7 calls index 2, and going back calls
      // index 1.
      const bool passed = to > from ? (at > from && at <= to) : (at >= to && at < from);
      if (!passed) continue;
      CallWaypoint(i);
      if (Interrupted(v)) return;
    }
  });
}

// ---- Jumps ---------------------------------------------------------------------------------------------

void JumpTween::Startup() {
  start_ = get_();
  change_ = relative() ? to_ : to_ - start_;
}

// The straight part uses the raw shape and may overshoot, while the hops use the clamped one. With
// 2 jumps, s = 0.25 gives f = 0.5 and the full power_ as lift; s = 1 gives f = 2, within = 0 and a
// landing without lift.
void JumpTween::Show(Head head, bool /*play*/) {
  const float s = Shape(head);
  glm::vec3 p = start_ + change_ * (s + Increments(head));
  if (jumps_ > 0) {
    // Each hop is a parabola over its share of the way, `power` high at its middle.
    const float f = std::clamp(s, 0.0f, 1.0f) * static_cast<float>(jumps_);
    const float within = f - std::floor(f);
    p.y += power_ * 4.0f * within * (1.0f - within);
  }
  set_(p);
}

// ---- Shakes and punches --------------------------------------------------------------------------------

VibrateTween::VibrateTween(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                           glm::vec3 strength, int vibrato, Shake shake)
    : get_(std::move(get)),
      set_(std::move(set)),
      strength_(strength),
      vibrato_(vibrato),
      shake_(true),
      randomness_(std::clamp(shake.randomness, 0.0f, 180.0f)),
      fadeOut_(shake.fadeOut) {}

VibrateTween::VibrateTween(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                           glm::vec3 strength, int vibrato, Punch punch)
    : get_(std::move(get)),
      set_(std::move(set)),
      strength_(strength),
      vibrato_(vibrato),
      shake_(false),
      elasticity_(std::clamp(punch.elasticity, 0.0f, 1.0f)) {}

// At least 2 swings leave one key between the zero ends and keep swings - 1 from being a zero
// divisor. A vibrato of 10 over 0.5 seconds gives 5 swings and 6 keys.
void VibrateTween::Startup() {
  start_ = get_();
  const int swings =
      std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration(false))));
  keys_.assign(static_cast<size_t>(swings) + 1, glm::vec3(0));
  if (shake_) {
    // Each swing turns about straight back from the one before, by up to the randomness; the strength
    // scales the swing per axis (rotations take z).
    RandomGenerator& random = world().random();
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 1; i < swings; ++i) {
      const float reach = fadeOut_ ? static_cast<float>(swings - i) / static_cast<float>(swings - 1) : 1.0f;
      const float r = glm::radians(angle);
      keys_[i] =
          glm::vec3(std::cos(r) * strength_.x, std::sin(r) * strength_.y, std::cos(r) * strength_.z) * reach;
      angle += 180.0f + random.Range(-randomness_, randomness_);
    }
  } else {
    // Out by the full punch, then back and forth, narrowing evenly.
    for (int i = 1; i < swings; ++i) {
      // With 5 swings, a strength of 8 and an elasticity of 0.5, the keys are 0, 8, -3, 4, -1, 0.
      const float reach = static_cast<float>(swings - i) / static_cast<float>(swings - 1);
      keys_[i] = strength_ * reach * (i % 2 == 1 ? 1.0f : -elasticity_);
    }
  }
}

void VibrateTween::Show(Head head, bool /*play*/) {
  const float swings = static_cast<float>(keys_.size() - 1);
  const float x = std::clamp(Shape(head), 0.0f, 1.0f) * swings;
  // At full progress x equals the number of swings; the cap keeps i + 1 on the last key, with
  // within = 1, so the value ends at start_.
  const size_t i = std::min(static_cast<size_t>(x), keys_.size() - 2);
  const float within = x - static_cast<float>(i);
  set_(start_ + keys_[i] + (keys_[i + 1] - keys_[i]) * within);
}

}  // namespace engine
