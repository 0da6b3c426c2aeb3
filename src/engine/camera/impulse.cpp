/*
 * Turns impulse definitions into view displacements that depend only on elapsed time and velocity.
 * A source hands its definition and a velocity to the world's manager, which keeps a copy with its
 * own elapsed time. The manager ages these entries in the camera step and drops finished ones; the
 * sum is computed afresh on each request.
 */
#include "engine/camera/impulse.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
/// The ratio of the across-wobble's frequency to the along-wobble's: not a simple fraction, so the two never
/// fall into step and the shake does not trace a fixed figure.
constexpr float kAcrossRatio = 1.37f;

}  // namespace

float ImpulseDefinition::sustain() const { return std::max(0.0f, duration - attack - decay); }

glm::vec3 ImpulseDefinition::Displacement(float t, glm::vec3 velocity) const {
  if (duration <= 0 || t < 0 || t >= duration) return glm::vec3(0);
  const float u = t / duration;
  const float w = 2 * kPi * frequency * t;
  float along = 0, across = 0;
  switch (shape) {
    case ImpulseShape::Bump: along = std::sin(kPi * u); break;
    case ImpulseShape::Explosion: {
      // The exponential alone would still leave about 0.7 % at the end; the factor (1 - u) brings
      // the wobble to zero there.
      const float fade = std::exp(-5 * u) * (1 - u);
      along = fade * std::sin(w);
      across = 0.5f * fade * std::sin(kAcrossRatio * w);
      break;
    }
    case ImpulseShape::Rumble:
      along = std::sin(w);
      across = 0.6f * std::sin(kAcrossRatio * w);
      break;
    case ImpulseShape::Recoil: along = (1 - u) * (1 - u) * std::sin(w); break;
  }
  float envelope = 1;
  if (attack > 0 && t < attack) envelope = t / attack;
  // Where the fades overlap, the weaker one wins: duration 1, attack 0.8, decay 0.4 at t = 0.7
  // gives min(0.875, 0.75) = 0.75.
  if (decay > 0 && duration - t < decay) envelope = std::min(envelope, (duration - t) / decay);
  // The velocity's xy part turned a quarter turn counter-clockwise, at the same length.
  const glm::vec3 perpendicular(-velocity.y, velocity.x, 0);
  return amplitude * envelope * (along * velocity + across * perpendicular);
}

// ---- Manager -------------------------------------------------------------------------------------------

ImpulseManager::ImpulseManager(World& world) : world_(world) {
  world.OnPhase(Phase::Camera, [this] { Advance(); });
}

ImpulseManager& ImpulseManager::Current() { return World::Current().System<ImpulseManager>(); }

void ImpulseManager::Generate(const ImpulseDefinition& definition, glm::vec3 velocity) {
  if (definition.duration <= 0) return;
  running_.push_back({definition, velocity, 0});
}

void ImpulseManager::Clear() { running_.clear(); }

glm::vec3 ImpulseManager::Sum() const {
  glm::vec3 sum(0);
  for (const Running& r : running_) sum += r.definition.Displacement(r.elapsed, r.velocity);
  return sum;
}

void ImpulseManager::Advance() {
  const World::Clocks& clocks = world_.clocks();
  // Both the manager's own camera callback and the rig call this. The frame number lets only the
  // first call of a frame through, so impulses do not age twice.
  if (advancedFrame_ == clocks.frameCount) return;
  advancedFrame_ = clocks.frameCount;
  const float dt = ignoreTimeScale ? clocks.unscaledDeltaTime : clocks.deltaTime;
  for (Running& r : running_) r.elapsed += dt;
  std::erase_if(running_, [](const Running& r) { return r.elapsed >= r.definition.duration; });
}

// ---- Source --------------------------------------------------------------------------------------------

void ImpulseSource::GenerateImpulse() { GenerateImpulseWithVelocity(defaultVelocity); }

void ImpulseSource::GenerateImpulseWithForce(float force) {
  GenerateImpulseWithVelocity(defaultVelocity * force);
}

void ImpulseSource::GenerateImpulseWithVelocity(glm::vec3 velocity) {
  world().System<ImpulseManager>().Generate(definition, velocity);
}

}  // namespace engine
