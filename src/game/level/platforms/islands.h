#pragma once
// Travelling islands: a row of islands that glide along a path of waypoints at one speed, with ropes drawn
// between the waypoints. At the end of the path an island goes on round the loop, or shakes, drops its rider
// and starts again from the first waypoint. Also the dotted path line drawn under a waypoint platform.

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/motion.h"

namespace game {

class ObjectIslandInfinityChild;

/// The row: its path, its islands and their ropes. The layout operations build the row while a level is
/// made; in play each island is sent off from its place on the row's first frame.
class ObjectInfinityIsland : public engine::Component {
 public:
  /// The height of a rope's sprite.
  static constexpr float kRopeHeight = 0.21f;

  engine::Ref<ObjectIslandInfinityChild> m_child;  ///< One island's template.
  engine::Ref<engine::Transform> m_islandContainer;
  engine::Ref<engine::Object> m_rope;  ///< One rope segment's template (a sprite).
  engine::Ref<engine::Transform> m_ropeContainer;
  engine::Ref<engine::Transform> startPoint, endPoint;
  float islandSpeed = 1;  ///< World units a second of every island.
  bool loop = false;      ///< The islands run on from the last waypoint to the first.
  std::vector<glm::vec3> localNodes{glm::vec3(0)};
  std::vector<engine::Ref<engine::Object>> islands{engine::Ref<engine::Object>()};
  std::vector<int> childStartIndexs{0};  ///< The path segment each island starts on.
  int islandCount = 0;                   ///< Islands that BuildRow lays out (0: leave the row as it is).
  FIELDS(m_child, m_islandContainer, m_rope, m_ropeContainer, startPoint, endPoint, islandSpeed, loop,
         localNodes, islands, childStartIndexs, islandCount)
  METHODS(UpdateAllIslandPos, UpdateRopes, AddIsland, RemoveIsland, UpdateStartEndPos, RemoveAllIslands,
          BuildRow)

  const std::vector<glm::vec3>& worldNode() const { return m_worldNodes; }

  // ---- Layout operations ----

  /// Spreads the islands evenly along the path, each in the middle of its share, then lays the ropes.
  void UpdateAllIslandPos();
  /// One rope along each segment of the path.
  void UpdateRopes();
  /// A new island in the last slot of `islands`.
  void AddIsland();
  /// Destroys the island in the last slot.
  void RemoveIsland();
  /// The end markers on the first and last waypoints.
  void UpdateStartEndPos();
  /// Empties every slot and destroys every island.
  void RemoveAllIslands();
  int GetIslandAmount() const;
  /// A fresh row of `islandCount` islands with its markers, places and ropes, so that a level names the
  /// path and the count and nothing more.
  void BuildRow();

 private:
  void OnCreate() override;
  void OnStart() override;
  /// The waypoints in world space as the transform stands now.
  std::vector<glm::vec3> WorldNodes() const;

  std::vector<glm::vec3> m_worldNodes;
};

/// One island of a row: glides from waypoint to waypoint at the row's speed.
class ObjectIslandInfinityChild : public engine::Component {
 public:
  /// Nearer than this to a waypoint counts as there.
  static constexpr float kArriveDistance = 0.1f;
  static constexpr float kShakeTime = 0.5f;
  static constexpr float kShakeStrength = 0.1f;
  static constexpr int kShakeVibrato = 50;
  static constexpr float kShakeRandomness = 90;
  static constexpr const char* kGearName = "child";

  float m_speed = 3;
  FIELDS(m_speed)

  void Init(ObjectInfinityIsland& parent, int startIndex);
  void UpdateMoveDirection(int startIndex, int targetIndex);
  void TargetNextPoint();

  bool moving() const { return m_moving; }
  int passedIndex() const { return m_passedIndex; }
  int targetIndex() const { return m_targetIndex; }

 private:
  void OnCreate() override;
  void OnLateUpdate() override;
  engine::Routine VibrateComplete();
  void PlayGear(bool play);
  /// Crossing the target in one step counts as arriving at it.
  bool Reached(glm::vec3 from, glm::vec3 to) const;

  std::vector<glm::vec3> m_path;
  int m_passedIndex = 0;
  int m_targetIndex = 0;
  bool m_moving = false;
  glm::vec3 m_moveDirection{0};
  engine::Ref<engine::Rigidbody> m_rigidbody;
  engine::Ref<ObjectInfinityIsland> m_parent;
  engine::Ref<engine::Motion> m_gearAnimation;
};

/// Draws the path of the waypoint platform beside it on its first frame: a line through the waypoints and a
/// dot on each. The drawing stays where the path is; it does not follow the platform.
class ObjectIsland : public engine::Component {
 public:
  engine::Ref<engine::Object> m_point;  ///< The dot copied onto each waypoint.
  engine::Ref<engine::Object> m_line;   ///< Carries the line renderer; used itself.
  FIELDS(m_point, m_line)

  void UpdateLine();

 protected:
  void OnStart() override { UpdateLine(); }
  virtual std::vector<glm::vec3> Waypoints() const;
  void Draw(const std::vector<glm::vec3>& waypoints);
};

/// The same under a tween platform, at z 0.
class STObjectIsland : public ObjectIsland {
 protected:
  std::vector<glm::vec3> Waypoints() const override;
};

}  // namespace game
