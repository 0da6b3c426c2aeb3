#pragma once
// Liquids that swallow what falls in, each a trigger area: lava of the older family (the hero sinks and
// loses his three hearts, with no escape), lava of the newer one (he sinks and dies unless his body gets
// out in time; monsters freeze, sink and die) and water (the hero drowns, a heart a second). All of them make
// pushable boxes heavy and splash when a moving body comes or goes.
//
// While the hero is caught his mass grows each frame, so that nothing holds him up; he gets his mass back
// whenever the liquid lets him go, also after a death, so that a revived hero weighs what he did.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"

namespace game {

class STObjectMonster;

/// The hero while a liquid holds him: his transform and body, and his mass before.
struct CaughtHero {
  engine::Ref<engine::Transform> transform;
  engine::Ref<engine::Rigidbody> body;
  float mass = 1;
  int colliders = 0;  ///< His colliders inside the liquid now.

  void Catch(engine::Collider& collider, engine::Rigidbody& heroBody);
  /// Gives his mass back and forgets him.
  void Release();
  void AddMass(float kilograms) const;
  void SetGravity(float scale) const;
};

class ObjectLava : public engine::Component {
 public:
  static constexpr float kCaughtGravity = 0.5f;
  static constexpr float kSinkSpeed = 1;     ///< Units a second downward when caught.
  static constexpr float kSinkDelay = 0.5f;  ///< Seconds before his mass starts to grow.
  static constexpr float kMassPerFrame = 0.5f;
  /// The gravity scale it leaves him with, revivals included.
  static constexpr float kLeftGravity = 3;

  float m_delayKillTime = 2;  ///< Seconds of game time from being caught to losing every heart.
  engine::Asset<engine::AudioClip> m_audioSank;
  FIELDS(m_delayKillTime, m_audioSank)

  bool killing() const { return m_killing; }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine IPlayerDead();
  engine::Routine IPlayerSank();
  /// He is out: input back, mass back, the liquid's gravity.
  void LetGo();

  CaughtHero m_player;
  bool m_killing = false;
  engine::RoutineHandle m_deadRoutine, m_sankRoutine;
};

class STObjectLava : public engine::Component {
 public:
  static constexpr float kCaughtGravity = 0.5f;
  static constexpr float kMassPerFrame = 0.5f;
  static constexpr float kMonsterDeathDelay = 2;  ///< Seconds a monster sinks before it dies.
  static constexpr float kMonsterMassPerFrame = 0.05f;
  /// Colliders of the hero below this offset are his feet: they neither catch nor free him.
  static constexpr float kBodyOffsetY = 0.5f;

  float m_delayKillTime = 2;  ///< Seconds of game time from being caught to death (or to the lethal hits).
  engine::Asset<engine::AudioClip> m_audioSank;
  bool m_immediatelyDead = true;   ///< False: his hit points drain one a frame instead.
  float m_velDownY = 1;            ///< Sinking speed given to him, units a second.
  bool m_isDragingByHand = false;  ///< He is jerked downward at intervals while caught.
  int m_numOfDrag = 4;             ///< Jerks spread over the delay.
  float m_velocityDownYPerDrag = 5;
  FIELDS(m_delayKillTime, m_audioSank, m_immediatelyDead, m_velDownY, m_isDragingByHand, m_numOfDrag,
         m_velocityDownYPerDrag)

  /// A hit of that damage, not critical, from the lava.
  std::shared_ptr<DamageDealerInfo> InitNewDamageDealerInfor(int damage);
  bool killing() const { return m_killing; }

 protected:
  void OnStart() override { m_killedMonster.clear(); }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine IPlayerDead();
  engine::Routine IPlayerDeadSlowly();
  engine::Routine IPlayerSank();
  engine::Routine IPlayerDragDown();
  engine::Routine IMonsterDead(engine::Ref<STObjectMonster> monster);
  engine::Routine IMonsterSank(engine::Ref<engine::Rigidbody> body);
  /// The first steps of both deaths: the sinking, the jerks, no input.
  void StartSinking();
  /// The end of both deaths.
  void EndKilling();
  /// Stops the hero's sequences only; a monster's sinking goes on to its death.
  void StopHeroSequences();

  CaughtHero m_player;
  bool m_killing = false;
  std::vector<engine::Ref<STObjectMonster>> m_killedMonster;
  engine::RoutineHandle m_deadRoutine, m_sankRoutine, m_onDraginRoutine;
};

class ObjectWater : public engine::Component {
 public:
  static constexpr float kDrownSeconds = 1;  ///< Between two hearts lost.
  static constexpr float kBubbleDelay = 0.5f;
  static constexpr float kMassPerFrame = 0.5f;
  static constexpr float kSplashSeconds = 1;

  glm::vec2 m_size{6, 2};  ///< Width and height of the water.
  engine::Ref<engine::Transform> m_renderer;
  engine::Ref<engine::BoxCollider> m_boxCollider;
  engine::Ref<engine::BuoyancyEffector> m_buoyancyEffector;
  engine::Asset<engine::AudioClip> m_soundFall;
  engine::Ref<engine::Object> m_splash;
  engine::Ref<engine::Object> m_bubble;
  FIELDS(m_size, m_renderer, m_boxCollider, m_buoyancyEffector, m_soundFall, m_splash, m_bubble)
  METHODS(AdjustComponentSizes, PlaySplash)

  /// Fits the trigger, the surface and the picture to m_size.
  void AdjustComponentSizes();
  /// A splash effect at the position, for one second.
  void PlaySplash(glm::vec3 position);

 protected:
  void OnStart() override { AdjustComponentSizes(); }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine IDrown();
  engine::Routine IBubble();
  void ShowBubble(bool show) const;

  CaughtHero m_player;
  engine::RoutineHandle m_drownRoutine, m_bubbleRoutine;
};

}  // namespace game
