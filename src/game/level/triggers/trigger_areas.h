#pragma once
// The small signalling and reacting objects of trigger keys: an area that fires a key, a watcher of
// destroyed objects, a list of keys a template fires, a revealer of hidden objects, a one-shot cutscene,
// a teleporting area, an analytics area and a stand-in left behind where an object is destroyed.
//
// Keys are compared by exact text; a fired "" reaches every receiver left at "".

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "engine/timeline/director.h"
#include "engine/tween/ease.h"
#include "game/core/state/kinds.h"

namespace game {

/// Fires its key with `m_value` when the hero enters; then goes, or (persistent) switches itself off until
/// something switches it on again.
class ObjectTrigger : public engine::Component {
 public:
  std::string m_key;
  bool m_value = true;
  bool m_persistent = false;
  FIELDS(m_key, m_value, m_persistent)

 private:
  void OnTriggerEnter(engine::Collider& other) override;

  bool m_stop = false;
};

/// Fires its key (true) when the last of its watched objects reports its destruction through the hub.
class ObjectTriggerByChild : public engine::Component {
 public:
  std::string m_key;
  std::vector<engine::Ref<engine::Object>> m_childs;
  FIELDS(m_key, m_childs)

 private:
  void OnCreate() override;
  void OnObjectDestroyed(engine::Ref<engine::Object> destroyed);
};

/// Fires a list of keys (true) when its template binds TriggerDead.
class TriggerController : public engine::Component {
 public:
  std::vector<std::string> deadKeys;
  FIELDS(deadKeys)
  METHODS(TriggerDead)

  void TriggerDead();
  void SetTriggerDead(std::vector<std::string> keys);
};

/// On its key (true, once), shows its hidden objects, all at once or one by one, scaling up or hopping in.
class ObjectActivation : public engine::Component {
 public:
  enum class ActivationType { Immediate = 0, Continuous = 1 };
  enum class ChildAppearance { ScaleUp = 0, MoveUp = 1 };

  std::string m_key;
  ActivationType m_activationType = ActivationType::Immediate;
  ChildAppearance m_childAppearance = ChildAppearance::ScaleUp;
  std::vector<engine::Ref<engine::Object>> m_objects;
  engine::Ease m_ease = engine::Ease::Unset;
  float m_delaySpawnTime = 0.05f;       ///< Seconds between two objects shown one by one.
  float m_childAppearanceTime = 0.25f;  ///< Seconds of one object's appearance.
  float m_childJumpHeight = 2;          ///< Height of the hop, in world units.
  FIELDS(m_key, m_activationType, m_childAppearance, m_objects, m_ease, m_delaySpawnTime,
         m_childAppearanceTime, m_childJumpHeight)

  bool actived() const { return m_actived; }
  void ActiveChildImmediate();
  engine::Routine ActiveChild(float delaySpawnTime);

 private:
  void OnCreate() override;
  void OnTrigger(std::string key, bool state, engine::Ref<engine::Object> source);
  void Show(engine::Object& o);

  bool m_actived = false;
};

/// Plays the timeline of its object once: on its key (true) or on the hero's touch, whichever comes first.
class ObjectCutsceneIndependent : public engine::Component {
 public:
  std::string m_triggerKey;
  FIELDS(m_triggerKey)

  bool played() const { return m_played; }

 private:
  void OnStart() override;
  void OnTrigger(std::string key, bool state, engine::Ref<engine::Object> source);
  void OnTriggerEnter(engine::Collider& other) override;
  void Play();

  bool m_played = false;
  engine::Ref<engine::PlayableDirector> m_playable;
};

/// Sends the hero to a fixed place behind the transition mask. Every active one re-arms 2 s after any
/// closing of the mask.
class ObjectTeleportMask : public engine::Component {
 public:
  static constexpr float kReactiveSeconds = 2;

  glm::vec3 m_destination{0, 0, 0};  ///< World position.
  bool m_hasDestroy = true;
  FIELDS(m_destination, m_hasDestroy)

  void UpdateDestination(glm::vec3 destination) { m_destination = destination; }
  glm::vec3 GetDestination() const { return m_destination; }

 private:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnMaskClosed(glm::vec3 destination);
  engine::Routine IReactive();

  engine::Ref<engine::BoxCollider> m_collider;
  engine::RoutineHandle m_reactiveRoutine;
};

/// Reports an in-level action to analytics once, at the first touch of anything its layers let in.
class ObjectTrackingIngame : public engine::Component {
 public:
  std::string m_keyTracking;
  FIELDS(m_keyTracking)

 private:
  void OnTriggerEnter(engine::Collider& other) override;

  bool m_reported = false;  ///< Several colliders (the hero's two) may enter before it goes.
};

/// Leaves a copy of `dummyObject` where its object is destroyed during play; none when the run or the
/// program is ending.
class ObjectDummy : public engine::Component {
 public:
  engine::Ref<engine::Object> dummyObject;
  FIELDS(dummyObject)

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { m_isQuitting = true; }
  void OnQuit(QuitGameReason reason, bool forced);

  bool m_isQuitting = false;
};

}  // namespace game

ENUM_NAMES(game::ObjectActivation::ActivationType, Immediate, Continuous);
ENUM_NAMES(game::ObjectActivation::ChildAppearance, ScaleUp, MoveUp);
