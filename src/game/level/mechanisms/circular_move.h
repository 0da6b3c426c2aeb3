#pragma once
// A piece that flies along a circular arc from a start point to where it was placed, hidden until started,
// and an area that shows and starts a list of them when the hero first enters it.

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ObjectCircularMove : public engine::Component {
 public:
  float m_speed = 0;  ///< Share of the arc flown per second (1: the whole arc).
  bool m_clockwise = false;
  float m_centerOffset = 3;  ///< How far the arc's centre sits off the chord's midpoint, on both axes.
  glm::vec3 localStartPos{1, 1, 1};  ///< Where the flight starts, relative to the object.
  FIELDS(m_speed, m_clockwise, m_centerOffset, localStartPos)
  METHODS(StartMove)

  /// Shows the piece and starts its flight.
  void StartMove();
  /// New settings: the start (world), speed, centre offset and direction; the piece goes to the new start.
  void UpdateParams(glm::vec3 start, float speed, float centerOffset, bool clockwise);

  bool actived() const { return m_actived; }
  glm::vec3 startPosition() const { return m_startPosition; }
  glm::vec3 endPosition() const { return m_endPosition; }

 private:
  friend class ObjectCircularMoveTrigger;
  void OnCreate() override;
  void OnUpdate() override;

  glm::vec3 m_startPosition{0, 0, 0};
  glm::vec3 m_endPosition{0, 0, 0};
  float m_slerpTime = 0;
  bool m_actived = false;
};

class ObjectCircularMoveTrigger : public engine::Component {
 public:
  std::vector<engine::Ref<ObjectCircularMove>> m_childs;
  bool m_childUseMyParams = false;  ///< The movers take this area's settings on its first frame.
  bool m_clockwise = false;
  float m_speed = 3;
  float m_centerOffset = 3;
  glm::vec3 startPos{0, 0, 0};  ///< World start of the movers, with `m_childUseMyParams`.
  FIELDS(m_childs, m_childUseMyParams, m_clockwise, m_speed, m_centerOffset, startPos)

  bool actived() const { return m_actived; }

 private:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

  bool m_actived = false;
};

}  // namespace game
