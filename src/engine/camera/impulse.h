#pragma once
// Impulses: short shakes of the view. A source raises one from its definition with a velocity (direction and
// strength); every running impulse adds its displacement, and a brain adds their sum to what its camera
// shows (engine/camera/rig.h). Shakes are heard everywhere, whatever the source's position. The waveforms
// are fixed functions of time: the same impulse shakes the same way on every run.
//
//   ImpulseSource: {definition: {shape: Explosion, duration: 0.2}, defaultVelocity: [0, -0.3, 0]}
//   GetComponent<ImpulseSource>()->GenerateImpulseWithForce(0.3f);

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/world.h"

namespace engine {

/// The waveform of an impulse, over its duration.
enum class ImpulseShape {
  Bump,       ///< One smooth push along the velocity and back.
  Explosion,  ///< A sharp kick that wobbles out, partly across the velocity too.
  Rumble,     ///< A steady wobble along and across the velocity, for as long as it lasts.
  Recoil,     ///< A kick along the velocity that swings back and settles.
};

/// How one impulse shakes: its waveform, how long, how far and how fast, and its fades.
struct ImpulseDefinition {
  ImpulseShape shape = ImpulseShape::Bump;
  float duration = 0.2f;  ///< Seconds the whole impulse lasts.
  float amplitude = 1;    ///< Scales the velocity: world units of displacement for a velocity of length 1.
  float frequency = 12;   ///< Swings a second of the wobbling shapes.
  float attack = 0;       ///< Seconds over which it fades in at the start.
  float decay = 0;        ///< Seconds over which it fades out at the end.
  FIELDS(shape, duration, amplitude, frequency, attack, decay)

  /// Seconds at full strength between the fades.
  float sustain() const;
  /// The displacement `t` seconds after it began, for that velocity; zero outside its duration.
  glm::vec3 Displacement(float t, glm::vec3 velocity) const;
};

/// The running impulses of one world. They advance once a frame, before the brains read their sum, on game
/// time unless `ignoreTimeScale` is set (then also while the time scale is 0, as during a hit-stop).
class ImpulseManager : public WorldSystem {
 public:
  explicit ImpulseManager(World& world);
  /// The current world's.
  static ImpulseManager& Current();

  void Generate(const ImpulseDefinition& definition, glm::vec3 velocity);
  /// Ends every running impulse at once.
  void Clear();
  /// The summed displacement of the running impulses.
  glm::vec3 Sum() const;
  /// How many are running.
  int count() const { return static_cast<int>(running_.size()); }

  /// Impulses run on unscaled time.
  bool ignoreTimeScale = false;

  /// Moves every impulse on by this frame's time; once a frame, however often it is called.
  void Advance();

 private:
  struct Running {
    ImpulseDefinition definition;
    glm::vec3 velocity;
    float elapsed = 0;
  };
  World& world_;
  std::vector<Running> running_;
  int advancedFrame_ = -1;
};

/// Raises impulses from its definition.
class ImpulseSource : public Component {
 public:
  ImpulseDefinition definition;
  glm::vec3 defaultVelocity{0, -0.3f, 0};
  FIELDS(definition, defaultVelocity)
  METHODS(GenerateImpulse)

  /// An impulse at the default velocity.
  void GenerateImpulse();
  /// An impulse at the default velocity times `force`.
  void GenerateImpulseWithForce(float force);
  void GenerateImpulseWithVelocity(glm::vec3 velocity);
};

}  // namespace engine

ENUM_NAMES(engine::ImpulseShape, Bump, Explosion, Rumble, Recoil);
