#pragma once
// Particle systems: sparks, dust, fireflies, coin glints. A system emits over time and in bursts from a
// shape, moves its particles in game time (falling, slowing), changes their colour and size over their
// lives, and draws them as one batch. Its random numbers come from its own generator, seeded from the
// world's when it starts playing (or from `seed`), so a run repeats with or without a display.

#include <vector>

#include "engine/render/curves.h"
#include "engine/render/renderers.h"

namespace engine {

enum class ParticleShape {
  Point,   ///< From the origin, in every direction.
  Circle,  ///< From inside a circle (or on its edge), outward.
  Box,     ///< From inside a box, upward (the object's +y).
  Cone,    ///< From a base `radius` wide, upward, fanning out to `angle` degrees at the base's ends.
};

enum class SimulationSpace {
  Local,  ///< Particles move with the object.
  World,  ///< Particles stay where they were emitted.
};

/// A number of particles emitted at once, `time` seconds into each cycle, repeated `cycles` times
/// `interval` seconds apart.
struct ParticleBurst {
  float time = 0;
  FloatRange count{10};
  int cycles = 1;
  float interval = 0.01f;
  FIELDS(time, count, cycles, interval)
};

struct Particle {
  glm::vec2 position{0, 0};  ///< In the system's simulation space.
  glm::vec2 velocity{0, 0};
  float rotation = 0;  ///< Degrees, counter-clockwise.
  float angularVelocity = 0;
  float size = 1;
  Color color;
  float age = 0, lifetime = 1;
};

class ParticleSystem : public Renderer {
 public:
  // How long it plays.
  float duration = 5;  ///< Seconds of one cycle of emission.
  bool looping = true;
  bool playOnAwake = true;  ///< Starts playing when enabled.
  float startDelay = 0;
  // What each particle starts with.
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  FloatRange startRotation{0};
  FloatRange angularVelocity{0};
  ColorRange startColor;
  float gravity = 0;  ///< Share of the world's gravity (9.81 units a second down) that the particles feel.
  float drag = 0;     ///< Share of their speed that they lose each second.
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  int seed = 0;  ///< 0: seeded from the world's generator at each play.
  // Emission.
  float rateOverTime = 10;  ///< Particles a second.
  std::vector<ParticleBurst> bursts;
  // Where they come from.
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1;
  float angle = 25;
  glm::vec2 boxSize{1, 1};
  bool emitFromEdge = false;  ///< For a circle: from its rim only.
  // Over each particle's life (0 at birth, 1 at death), multiplying what it started with.
  Gradient colorOverLifetime;
  Curve sizeOverLifetime;
  /// The art of one particle, drawn startSize units high; none is a soft round dot.
  Asset<Sprite> sprite;
  FIELDS(duration, looping, playOnAwake, startDelay, startLifetime, startSpeed, startSize, startRotation,
         angularVelocity, startColor, gravity, drag, simulationSpace, maxParticles, seed, rateOverTime,
         bursts, shape, radius, angle, boxSize, emitFromEdge, colorOverLifetime, sizeOverLifetime, sprite)
  METHODS(Play, Clear)

  /// Starts (or restarts) a cycle of emission, keeping particles already alive.
  void Play();
  /// Ends emission; the particles alive live on. With `clear` they go too.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  /// Emits at once, from the shape, whether playing or not.
  void Emit(int count);
  /// Moves the system on by this much game time (what each frame does with its own time).
  void Simulate(float seconds);

  /// Playing: emitting, or waiting for its start delay; a stopped or finished system is not.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  /// Playing or still holding particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Seconds since it began playing.
  float time() const { return elapsed_; }
  bool Bounds(glm::vec2& min, glm::vec2& max) const override;

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void Draw(DrawContext& context) override;

 private:
  void EmitOne();
  void Emission(float from, float to);
  std::vector<Particle> particles_;
  RandomGenerator random_;
  bool playing_ = false;
  bool seeded_ = false;
  float elapsed_ = 0;
  float carry_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace engine

ENUM_NAMES(engine::ParticleShape, Point, Circle, Box, Cone);
ENUM_NAMES(engine::SimulationSpace, Local, World);
