#pragma once
// Pieces that turn: a rotator that swings between two limit directions or turns full circles, started by
// itself or by a trigger key and then paused, resumed or reversed by further triggers; and a gear that turns
// its kinematic body at a constant rate.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/motion.h"
#include "engine/tween/tween.h"

namespace game {

class ObjectRotate : public engine::Component {
 public:
  std::string m_key;           ///< Trigger key; empty: the rotation starts on its own.
  float m_timeRotate = 1;      ///< Seconds of one turn or one swing.
  bool m_useLimits = true;     ///< Swing between the two limit directions instead of full turns.
  glm::vec2 m_minAngle{0, 0};  ///< World point the pivot looks at when a swing starts.
  glm::vec2 m_maxAngle{0, 0};  ///< World point the pivot looks at when a swing ends.
  bool m_clockwise = false;    ///< Clockwise turns decrease the angle.
  bool m_loop = false;
  engine::LoopType m_loopType = engine::LoopType::Yoyo;
  bool m_canInvert = false;  ///< A trigger reverses the movement instead of pausing or resuming it.
  /// The limit points in the object's own space, for layout: UpdateLocalPosition makes them the world ones.
  glm::vec2 localMinPoint{1, 0};
  glm::vec2 localMaxPoint{0, 1};
  FIELDS(m_key, m_timeRotate, m_useLimits, m_minAngle, m_maxAngle, m_clockwise, m_loop, m_loopType,
         m_canInvert, localMinPoint, localMaxPoint)
  METHODS(Play, Stop, UpdateLocalPosition)

  /// Starts the rotation, or resumes a paused one.
  void Play();
  /// Pauses it.
  void Stop();
  void OnTrigger(std::string_view key, bool state, engine::Ref<engine::Object> source);

  // Layout.
  /// The limit points in the object's local space.
  glm::vec2 localMinAngle() const { return transform().InverseTransformPoint(m_minAngle); }
  glm::vec2 localMaxAngle() const { return transform().InverseTransformPoint(m_maxAngle); }
  /// Sets both limit points from points in the object's local space.
  void SetLocalLimits(glm::vec2 localMin, glm::vec2 localMax);
  void UpdateLocalPosition() { SetLocalLimits(localMinPoint, localMaxPoint); }

  bool running() const { return m_state; }
  bool tweenerKilled() const { return m_tweenerKilled; }
  float minAngleValue() const { return m_minAngleValue; }
  float maxAngleValue() const { return m_maxAngleValue; }
  /// The angle the rotator shows now, in degrees.
  float angle() const;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void PlaySwing();
  void PlayTurn();
  void Apply(float degrees);

  engine::Ref<engine::Rigidbody> m_rig;
  bool m_state = false;
  engine::Ref<engine::Tween> m_tweener;
  bool m_hasTweener = false;  // a tween was built and not forgotten, even if it has ended since
  float m_minAngleValue = 0;
  float m_maxAngleValue = 0;
  float m_wrapOffset = 0;  // subtracted from the swing's values: a swing through 0 runs on unwrapped numbers
  bool m_tweenerKilled = false;
  float m_value = 0;
};

class ObjectGear : public engine::Component {
 public:
  float m_time = 1;  ///< Seconds per revolution.
  bool m_clockwise = false;
  FIELDS(m_time, m_clockwise)

  float angle() const { return m_angle; }

 private:
  void OnCreate() override;
  void OnFixedUpdate() override;

  engine::Ref<engine::Rigidbody> m_rigid;
  float m_angle = 0;
};

}  // namespace game
