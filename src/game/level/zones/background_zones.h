#pragma once
// Areas that ask the gameplay camera for another background season as the hero passes, and a weather piece
// that starts rain when the level starts. In crossing mode a zone gives the end season to a hero who enters
// moving right and the start season to one who comes back; in area mode the start season while he is inside
// and the end season when he leaves. No zone asks once the level is finished or while the hero is dead.

#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/kinds.h"

namespace game {

/// What both background zones share: the seasons, the request and the finish.
class BackgroundZone : public engine::Component {
 public:
  Season m_startSeason = Season::Spring;
  Season m_endSeason = Season::Spring;
  float m_fadeTime = 1;  ///< Seconds of the cross-fade.
  bool m_useArea = false;
  FIELDS(m_startSeason, m_endSeason, m_fadeTime, m_useArea)

  void OnGameFinish(glm::vec2 start, glm::vec2 end);
  bool gameFinished() const { return m_gameFinished; }

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  /// Whether the collider is one of the hero's that the zone counts.
  virtual bool Counts(const engine::Collider& other) const;
  /// Whether the hero lives, by the zone's own test: a dead hero asks for nothing.
  virtual bool HeroAlive() const = 0;

  bool m_gameFinished = false;
  // The hero's colliders inside: he has two, and a crossing is one request, not one for each.
  int m_inside = 0;
};

/// The older zone: the hero counts as dead while the run's three-heart health is at 0, until a revival.
class ObjectChangeBackground : public BackgroundZone {
 public:
  void OnBallHurt(bool dead) { m_ballDead = dead; }
  void OnUpdateCameraRevival(glm::vec3) { m_ballDead = false; }
  bool ballDead() const { return m_ballDead; }

 protected:
  void OnCreate() override;
  bool HeroAlive() const override { return !m_ballDead; }

 private:
  bool m_ballDead = false;
};

/// The newer zone: the hero counts as dead at 0 hit points; only his body counts (a collider set higher
/// than his feet).
class STObjectChangeBackground : public BackgroundZone {
 public:
  static constexpr float kBodyOffset = 0.5f;

 protected:
  bool Counts(const engine::Collider& other) const override;
  bool HeroAlive() const override;
};

class ObjectWeather : public engine::Component {
 public:
  Weather m_weather = Weather::None;
  engine::Ref<engine::ParticleSystem> m_rainEff;  ///< Its parent object is off in the template.
  float m_radius = 100;                           ///< Width of the rain band.
  float m_rate = 3000;                            ///< Raindrops a second.
  FIELDS(m_weather, m_rainEff, m_radius, m_rate)
  METHODS(UpdateSize, UpdateRate)

  void UpdateSize();
  void UpdateRate();

 private:
  void OnStart() override;
};

}  // namespace game
