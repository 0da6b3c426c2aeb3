/*
 * Emits, moves and draws particles held in one vector. OnUpdate passes the frame's game time to
 * Simulate, which ages and moves the living, removes the expired and then has Emission work out
 * what the rate and the bursts owe for the step. Emission calls Emit, which keeps to maxParticles,
 * and EmitOne makes each particle from the shape. Random picks come from one generator, seeded by
 * Play or by the first Emit, so their order is part of what makes a seeded run repeat.
 */
#include "engine/render/particles.h"

#include <cmath>
#include <numbers>

#include "engine/render/draw_pass.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180;

glm::vec2 Turn(glm::vec2 v, float degrees) {
  const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Enabling a system that is still playing lets it go on from where it was; a stopped or finished
  // one starts again.
  if (playOnAwake && !playing_) Play();
}

void ParticleSystem::OnUpdate() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  // Going through uint32_t avoids sign extension: a seed of -1 becomes 4294967295.
  random_.Seed(seed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(seed)) : world().random().Next());
  seeded_ = true;
  playing_ = true;
  elapsed_ = 0;
  carry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

bool ParticleSystem::isEmitting() const {
  if (!playing_) return false;
  const float t = elapsed_ - startDelay;
  return t >= 0 && (looping || t < duration);
}

void ParticleSystem::Emit(int count) {
  // Emit may come before any Play. Seeding only once lets later calls continue the sequence
  // instead of repeating the same particles.
  if (!seeded_) {
    random_.Seed(seed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(seed)) : world().random().Next());
    seeded_ = true;
  }
  // Particles over the limit are dropped, not put off to a later step.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Particle p;
  glm::vec2 position(0, 0), direction(0, 1);
  switch (shape) {
    case ParticleShape::Point: {
      direction = Turn({1, 0}, random_.Range(0.0f, 360.0f));
      break;
    }
    case ParticleShape::Circle: {
      const float a = random_.Range(0.0f, 360.0f);
      // Uniform over the disc: the distance goes as the root of a uniform number.
      const float r = emitFromEdge ? radius : radius * std::sqrt(random_.Value());
      direction = Turn({1, 0}, a);
      position = direction * r;
      break;
    }
    case ParticleShape::Box: {
      position = {random_.Range(-0.5f, 0.5f) * boxSize.x, random_.Range(-0.5f, 0.5f) * boxSize.y};
      break;
    }
    case ParticleShape::Cone: {
      // One number sets both place and lean: u = 0.5 with radius 1 and angle 25 starts 0.5 to the
      // right, leaning 12.5 degrees.
      const float u = random_.Range(-1.0f, 1.0f);
      position = {u * radius, 0};
      direction = Turn({0, 1}, -u * angle);  // the right end of the base leans right
      break;
    }
  }
  // The floor keeps age / lifetime in Draw from dividing by zero.
  p.lifetime = std::max(startLifetime.Pick(random_), 1e-3f);
  const float speed = startSpeed.Pick(random_);
  p.size = startSize.Pick(random_);
  p.rotation = startRotation.Pick(random_);
  p.angularVelocity = angularVelocity.Pick(random_);
  p.color = startColor.Pick(random_);
  if (simulationSpace == SimulationSpace::World) {
    const Transform& t = transform();
    position = t.TransformPoint(position);
    const glm::vec2 d = t.TransformDirection(direction);
    // Back to unit length, so that startSpeed alone sets the speed whatever the transform did to
    // the direction.
    const float length = glm::length(d);
    direction = length > 1e-6f ? d / length : glm::vec2(0);
    p.rotation += t.rotation();
  }
  p.position = position;
  p.velocity = direction * speed;
  if (!Finite(p.position) || !Finite(p.velocity)) return;
  particles_.push_back(p);
}

void ParticleSystem::Emission(float from, float to) {
  // Times into the emission (after the delay); from < to.
  if (!(duration > 0)) return;
  // With a duration of 5, a one-off system's step from 4.9 to 5.2 counts only 0.1 seconds.
  const float end = looping ? to : std::min(to, duration);
  if (end > from) {
    // At 10 a second, steps of 0.016 s add 0.16 each: the seventh reaches 1.12, emits one particle
    // and carries 0.12 on.
    carry_ += std::max(rateOverTime, 0.0f) * (end - from);
    // A particle owed all but a rounding error is due now: steps of 0.05 s at 20 a second give one each.
    const int whole = static_cast<int>(std::min(carry_ + 1e-3f, 1e6f));
    // May go slightly below zero when a particle came a rounding error early; the next step makes
    // up for it.
    carry_ -= static_cast<float>(whole);
    Emit(whole);
  }
  // Bursts of every cycle that this step reaches.
  const int firstCycle = static_cast<int>(std::floor(from / duration));
  // A looping step from 4.9 to 5.1 with a duration of 5 spans cycles 0 and 1, so late bursts of
  // one and early bursts of the next both go off.
  const int lastCycle = looping ? static_cast<int>(std::floor(to / duration)) : 0;
  for (int cycle = std::max(firstCycle, 0); cycle <= lastCycle; ++cycle) {
    const float base = static_cast<float>(cycle) * duration;
    for (const ParticleBurst& b : bursts) {
      for (int k = 0; k < std::max(b.cycles, 1); ++k) {
        const float at = base + b.time + static_cast<float>(k) * std::max(b.interval, 0.0f);
        // Repeats do not run over into the next cycle; the times never fall as k grows, so the
        // rest can be skipped.
        if (at - base >= duration) break;
        // Each burst goes off once, in the step whose time span [from, to) holds it.
        if (at >= from && at < to) Emit(static_cast<int>(std::lround(b.count.Pick(random_))));
      }
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt >= 0) || !std::isfinite(dt)) return;
  // Existing particles age and move first; new ones start at birth.
  for (Particle& p : particles_) {
    p.age += dt;
    // Down is -y of the simulation space: local particles of a turned object fall along its own
    // axis.
    p.velocity.y -= gravity * kGravity * dt;
    // Without the floor, a drag * dt above 1 would reverse the motion.
    p.velocity *= std::max(0.0f, 1 - drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  // Done before emission, so that the places of expired particles count as free under maxParticles
  // in this same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  const float before = elapsed_ - startDelay;
  elapsed_ += dt;
  const float now = elapsed_ - startDelay;
  // With a delay of 1, a step from 0.9 to 1.1 has before at -0.1 and now at 0.1, and emits for 0
  // to 0.1 only.
  if (now >= 0) Emission(std::max(before, 0.0f), now);
  // A one-off system counts as playing until its last particle is gone.
  if (!looping && now >= duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(DrawContext& context) {
  if (particles_.empty()) return;
  context.SetWorldSpace(simulationSpace == SimulationSpace::World);
  const Image* image = nullptr;
  glm::vec2 uvMin, uvMax, aspect(1, 1);
  if (sprite) {
    image = sprite->image;
    uvMin = sprite->uvMin;
    uvMax = sprite->uvMax;
    // Size sets the height and the width follows the art: a sprite twice as wide as high gives (2,
    // 1).
    if (sprite->size.y > 0) aspect = {sprite->size.x / sprite->size.y, 1};
  } else {
    const BuiltinArt& art = context.builtins();
    image = art.glows;
    uvMin = art.GlowUvMin(2);
    uvMax = art.GlowUvMax(2);
  }
  for (const Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    const float size = p.size * sizeOverLifetime.Evaluate(t);
    if (!(std::abs(size) > 0)) continue;
    const Color color(glm::vec4(p.color) * glm::vec4(colorOverLifetime.Evaluate(t)));
    const glm::vec2 half = aspect * size * 0.5f;
    const glm::vec2 ax = Turn({half.x, 0}, p.rotation), ay = Turn({0, half.y}, p.rotation);
    DrawVertex v[4] = {{p.position - ax - ay, {uvMin.x, uvMax.y}, color},
                       {p.position + ax - ay, {uvMax.x, uvMax.y}, color},
                       {p.position + ax + ay, {uvMax.x, uvMin.y}, color},
                       {p.position - ax + ay, {uvMin.x, uvMin.y}, color}};
    context.AddQuad(image, v);
  }
}

bool ParticleSystem::Bounds(glm::vec2& min, glm::vec2& max) const {
  if (particles_.empty()) return false;
  glm::vec2 lo(particles_[0].position), hi = lo;
  for (const Particle& p : particles_) {
    const float r = std::abs(p.size);
    lo = glm::min(lo, p.position - r);
    hi = glm::max(hi, p.position + r);
  }
  if (simulationSpace == SimulationSpace::World) {
    min = lo;
    max = hi;
    return Finite(min) && Finite(max);
  }
  return WorldBoxOf(lo, hi, min, max);
}

}  // namespace engine
