#pragma once
// Things the hero rides that move by what he does.
//
// ObjectCar: a cart on a straight rail. While the hero is in its boarding area (which reports through the
// contact relay), left and right drive it between the rail's ends; letting go stops it.
// ObjectIslandScale: two hanging floors over two pulleys; the floor with more on it sinks and the other
// rises, and equal weights bring both back to their start heights. Each ObjectIslandScaleFloor weighs what
// crosses a line just above it: colliders, not bodies.

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "engine/scene/event.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ObjectCar : public engine::Component {
 public:
  /// The part of the rail the cart's own length takes, in world units.
  static constexpr float kCartLength = 2.3f;

  float m_speed = 10;                              ///< World units a second along the rail.
  glm::vec2 m_startPoint{0, 0}, m_endPoint{0, 0};  ///< The rail's ends, local to the cart object.
  engine::Ref<engine::Object> m_startPointObj, m_endPointObj;
  engine::Ref<engine::SpriteRenderer> m_line;  ///< The rail; its width sets the travel.
  engine::Ref<engine::Rigidbody> m_truckle;    ///< The cart that moves.
  FIELDS(m_speed, m_startPoint, m_endPoint, m_startPointObj, m_endPointObj, m_line, m_truckle)
  METHODS(OnPlayerTriggerEnter, OnPlayerTriggerExit, UpdateLine, InitPoint)

  void OnPlayerTriggerEnter(engine::Ref<engine::Collider> other);
  void OnPlayerTriggerExit(engine::Ref<engine::Collider> other);
  void RegMove();
  void UnRegMove();
  void OnMoveLeft();
  void OnMoveRight();
  void OnStopMove();

  float TravelLength() const;
  bool driving() const { return m_start; }
  int direction() const { return m_direction; }

  // Layout.
  void UpdateLine();
  void UpdatePos(glm::vec2 start, glm::vec2 end);
  void InitPoint();
  glm::vec2 GetStartPoint() const;
  glm::vec2 GetEndPoint() const;

 private:
  void OnStart() override;
  void OnFixedUpdate() override;

  glm::vec3 m_startPos{0, 0, 0};
  bool m_start = false;
  int m_direction = 0;
  bool m_lockMove = false;
  std::vector<engine::Subscription> m_moves;
};

class ObjectIslandScaleFloor : public engine::Component {
 public:
  engine::LayerMask m_layerMask;  ///< What the floor weighs.
  engine::Ref<engine::Collider> m_collider;
  float m_offset = 0.1f;  ///< Height of the weighing line above the collider.
  FIELDS(m_layerMask, m_collider, m_offset)

  /// The floor's weight: colliders crossing the weighing line at the last physics step.
  int childCount = 0;

 private:
  void OnFixedUpdate() override;
};

class ObjectIslandScale : public engine::Component {
 public:
  /// Floor speeds are in tenths of a world unit a second.
  static constexpr float kSpeedUnit = 0.1f;
  /// The highest a floor rises: its local height.
  static constexpr float kTopHeight = -0.5f;
  /// How close to its start a returning floor stops.
  static constexpr float kRevertTolerance = 0.01f;
  /// Degrees a second the pulleys turn per unit of speed.
  static constexpr float kPulleyTurn = 10;
  static constexpr float kRopeWidth = 0.109375f;
  static constexpr float kFloorHeight = 0.546875f;
  static constexpr float kPulleyInset = 0.15f;
  /// How much wider a floor's collider is than its sprite: its two end pieces.
  static constexpr float kColliderExtra = 2;

  float m_leftSize = 3, m_rightSize = 3;  ///< Floor widths, for the layout.
  float m_moveSpeed = 5;
  float m_revertSpeed = 2;
  engine::Ref<ObjectIslandScaleFloor> m_leftFloor, m_rightFloor;
  engine::Ref<engine::SpriteRenderer> m_leftRope, m_rightRope, m_centerRope;
  engine::Ref<engine::Transform> m_leftCircle, m_rightCircle;
  engine::Ref<engine::BoxCollider> m_leftCollider, m_rightCollider;
  FIELDS(m_leftSize, m_rightSize, m_moveSpeed, m_revertSpeed, m_leftFloor, m_rightFloor, m_leftRope,
         m_rightRope, m_centerRope, m_leftCircle, m_rightCircle, m_leftCollider, m_rightCollider)
  METHODS(UpdateLeftSize, UpdateRightSize, UpdateRopePosition, UpdateRopeLenght, UpdatePulleyPosition)

  float weightRate() const { return m_weightRate; }

  void UpdateRopePosition();
  void UpdateRopeLenght();
  void UpdatePulleyPosition();
  void Revert();
  void LeftMoveDown();
  void RightMoveDown();
  bool LeftMax() const;
  bool RightMax() const;
  void RotatePulley(bool isLeft, float rotateSpeed);

  // Layout.
  void UpdateLeftSize();
  void UpdateRightSize();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  /// Moves a floor's body by `speed` tenths of a unit a second along `direction` for this step.
  static void Nudge(engine::Rigidbody& body, glm::vec2 direction, float speed);
  /// Moves a floor back toward its start; true when it moved, `down` telling which way.
  bool RevertFloor(engine::Rigidbody& body, glm::vec3 start, bool& down);
  static void SizeFloor(ObjectIslandScaleFloor* floor, engine::BoxCollider* collider, float size);

  engine::Ref<engine::Rigidbody> m_leftRigidbody, m_rightRigidbody;
  glm::vec3 m_leftStartPos{0, 0, 0}, m_rightStartPos{0, 0, 0};
  float m_weightRate = 0;
};

}  // namespace game
