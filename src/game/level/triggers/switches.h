#pragma once
// What the hero works to fire trigger keys.
//
// ObjectSwitch: a lever on a hinge that the hero pushes over; crossing upright switches it. Levers of one
// sync key move together, and only the one the hero touched last (the master) fires.
// STObjectSwitch: a lever switched by weapon hits; every hit toggles it and fires its keys.
// ObjectSwitchPress: a plate, on while at least one accepted collider stands on it.
// ObjectPressGroup: floor buttons pressed in a fixed order; only the one whose turn it is shows. The order
// is class-wide: a level holds one such sequence.
//
// Each answers "ResetState", which a revival sends to whatever last fired a platform's key.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/player/combat/interactive.h"

namespace game {

/// Hearing distance of switch sounds.
inline constexpr float kSwitchHearing = 5;

class ObjectSwitch : public engine::Component {
 public:
  /// (arm's local position, local rotation angles, sync key, state), raised by the master each frame.
  static inline engine::Event<glm::vec3, glm::vec3, std::string, bool> s_syncTransformEvent;
  /// (the lever the hero touched last)
  static inline engine::Event<engine::Ref<engine::Transform>> s_masterEvent;

  /// Arm angles, in degrees about z, beyond which the lever switches, and where it rests.
  static constexpr float kOffAngle = 315;
  static constexpr float kOnAngle = 45;
  static constexpr float kRestAngle = 320;
  static constexpr float kRestAngleInverted = 42;
  /// How far the arm may swing from its rest, in degrees.
  static constexpr float kSwing = 80;

  std::vector<std::string> m_keys;
  std::string m_syncKey = "SYNC-KEY-1";
  bool m_invert = false;                        ///< Swaps which side is on.
  engine::Ref<engine::Transform> m_switchJoin;  ///< The arm, on its hinge.
  engine::Asset<engine::AudioClip> m_audio;
  FIELDS(m_keys, m_syncKey, m_invert, m_switchJoin, m_audio)
  METHODS(ResetState)

  bool on() const { return m_on; }
  bool master() const { return m_master; }
  /// Back to off, the arm at its rest angle with its swing limits.
  void ResetState();
  void InitDirection();

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnMaster(engine::Ref<engine::Transform> other);
  void OnSyncTransform(glm::vec3 position, glm::vec3 rotation, std::string key, bool state);
  void Fire();

  bool m_on = false;
  bool m_master = false;
};

class STObjectSwitch : public STObjectInteractive {
 public:
  static inline engine::Event<glm::vec3, glm::vec3, std::string, bool> s_syncTransformEvent;
  static inline engine::Event<engine::Ref<engine::Transform>> s_masterEvent;
  /// The lever's angle, in degrees about z, when on (and, negated, when off).
  static constexpr float kOnAngle = -45;

  std::vector<std::string> m_keys;
  std::string m_syncKey = "SYNC-KEY-1";
  bool m_alwaysTrue = false;  ///< Every hit fires true.
  engine::Ref<engine::Transform> m_switch;
  float m_switchTime = 0.3f;  ///< Seconds of one swing.
  FIELDS(m_keys, m_syncKey, m_alwaysTrue, m_switch, m_switchTime)
  METHODS(ResetState)

  bool on() const { return m_on; }
  bool master() const { return m_master; }
  void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) override;
  /// Swings the lever to its side, the levers of its sync key following.
  void UpdateState();
  void ResetState();

 protected:
  void OnCreate() override;

 private:
  void OnMaster(engine::Ref<engine::Transform> other);
  void OnSyncTransform(glm::vec3 position, glm::vec3 rotation, std::string key, bool state);

  bool m_on = false;
  bool m_master = false;
  engine::Ref<engine::Tween> m_tweener;
  float m_startAngle = 0;
};

class ObjectSwitchPress : public engine::Component {
 public:
  static constexpr const char* ANIM_DOWN = "down";
  static constexpr const char* ANIM_UP = "up";

  std::string m_key;
  engine::Ref<engine::SkeletonAnimation> m_button;
  bool m_playerAcceptOnly = false;  ///< Only the hero's body presses it.
  bool m_oneWayOnly = false;        ///< Only from above.
  engine::Asset<engine::AudioClip> m_audio;
  FIELDS(m_key, m_button, m_playerAcceptOnly, m_oneWayOnly, m_audio)
  METHODS(ResetState, SetKey)

  bool on() const { return m_on; }
  int pressers() const { return static_cast<int>(m_colliders.size()); }
  void ResetState();
  void SetKey(std::string key) { m_key = std::move(key); }

 private:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  bool Accepts(const engine::Collider& other) const;

  bool m_on = false;
  std::vector<engine::Ref<engine::Collider>> m_colliders;  ///< Standing on it; one may be listed twice.
};

class ObjectPressGroup : public engine::Component {
 public:
  static inline engine::Event<> updateEvt;
  static int m_turn;   ///< The order number whose turn it is.
  static int m_total;  ///< Buttons of the sequence.
  static void Reset();

  /// Seconds before a delayed switch-over shows the next button.
  static constexpr float kDelaySwitchSeconds = 2;

  std::string m_key;
  int m_priority = 0;  ///< Place in the order, from 0.
  bool m_delayExcute = false;
  engine::Ref<engine::SkeletonAnimation> m_button;
  engine::Asset<engine::AudioClip> m_audio;
  FIELDS(m_key, m_priority, m_delayExcute, m_button, m_audio)
  METHODS(ResetState)

  /// Pressed, or not yet ready.
  bool on() const { return m_on; }
  /// The sequence keeps its place across a revival.
  void ResetState() {}
  /// Shows the next button 2 s later, then fires the key false.
  engine::Routine IDelaySwitch();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  /// The handler of `updateEvt` (the frame hook has the plain name).
  void OnUpdateTurn();
  engine::Routine IDelayStart();

  bool m_on = false;
};

/// A marker on the parts of a switch that take contacts for it.
class ObjectSwitchChild : public engine::Component {
 public:
};

}  // namespace game
