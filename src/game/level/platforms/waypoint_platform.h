#pragma once
// Platforms that move their own rigid body from waypoint to waypoint on the physics clock, with a wait at
// each waypoint. The path is fixed in the world when the platform is created. A back-and-forth platform
// starts by itself; the others wait for a driver (an elevator's key, or the waypoint keys).

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

/// How a path is run: back and forth without end, once to an end, or round from the last waypoint to the
/// first without end.
enum class MovingPlatformType { PingPong = 0, Elevator = 1, Loop = 2 };

}  // namespace game
ENUM_NAMES(game::MovingPlatformType, PingPong, Elevator, Loop);

namespace game {

/// What both waypoint movers share: the path, the waits, the run-time state and the drivers' operations.
class WaypointMover : public engine::Component {
 public:
  /// Share of `speed` covered in world units per second.
  static constexpr float kMoveRatio = 0.1f;
  /// Nearer than this to a waypoint counts as there.
  static constexpr float kArriveDistance = 0.1f;

  float speed = 1;  ///< The platform covers 0.1 x speed world units a second.
  MovingPlatformType platformType = MovingPlatformType::PingPong;
  std::vector<glm::vec3> localNodes{glm::vec3(0)};  ///< Waypoints relative to the platform at creation.
  std::vector<float> waitTimes{0.0f};               ///< Seconds of wait at each waypoint.
  FIELDS(speed, platformType, localNodes, waitTimes)
  METHODS(Init, MoveForward, MoveBackward, StartMoving, StopMoving, ResetPlatform, UpdateVelocity)

  /// The run-time state back to its start.
  void Init();
  /// Starts travelling forward (backward): the waypoint it was heading for becomes the one it comes from.
  void MoveForward();
  void MoveBackward();
  void StartMoving() { m_started = true; }
  void StopMoving() { m_started = false; }
  /// Back on the first waypoint, then Init.
  void ResetPlatform();
  /// A factor on the speed.
  void UpdateVelocity(float ratio) { m_slowSpeedRatio = ratio; }

  const std::vector<glm::vec3>& worldNode() const { return m_worldNode; }
  glm::vec2 velocity() const { return m_velocity; }
  bool Started() const { return m_started; }
  int current() const { return m_current; }
  int next() const { return m_next; }
  int direction() const { return m_dir; }
  float waitLeft() const { return m_waitTime; }

 protected:
  void OnCreate() override;
  void OnStart() override { Init(); }
  void OnFixedUpdate() override;
  /// One physics step after the wait is spent: moves the body by the budget.
  virtual void Travel(float budget) = 0;

  int nodeCount() const { return static_cast<int>(m_worldNode.size()); }
  bool InPath(int index) const { return index >= 0 && index < nodeCount(); }
  float WaitAt(int index) const;
  /// Asks the body to move by 0.1 x the velocity at the next simulation step (moves add up).
  void MoveBody(glm::vec2 velocity);
  glm::vec3 position() const;

  std::vector<glm::vec3> m_worldNode;
  engine::Ref<engine::Rigidbody> m_rigibody;
  int m_current = 0;
  int m_next = 0;
  int m_dir = 1;
  float m_waitTime = -1;
  glm::vec2 m_velocity{0, 0};
  bool m_started = false;
  float m_slowSpeedRatio = 1;
};

/// Runs its path by itself (back and forth, or round) or once to an end when an elevator sends it.
class MovingPlatform : public WaypointMover {
 protected:
  void Travel(float budget) override;

 private:
  /// Arrived at `m_next`: it becomes the current waypoint and the one after it is chosen.
  void Arrive();
};

/// Travels to the waypoint whose key is fired, passing on through the waypoints without a key.
class MovingPlatformByKey : public WaypointMover {
 public:
  using MovingPlatformType = game::MovingPlatformType;

  std::vector<std::string> keys{""};  ///< The trigger key naming each waypoint; "" is passed through.
  FIELDS(keys)

  /// The first waypoint whose key is this one, or -1.
  int FindTargetNodeIndex(std::string_view key) const;

 protected:
  void OnCreate() override;
  void Travel(float budget) override;

 private:
  void OnTrigger(std::string key, bool state, engine::Ref<engine::Object> source);
};

}  // namespace game
