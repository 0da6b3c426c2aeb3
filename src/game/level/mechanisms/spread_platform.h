#pragma once
// A platform made of a row of equal blocks that, over and over, spreads into a long plank and draws back
// into one block, while the whole platform travels between where it was placed and an end position. Its box
// grows and shrinks with the row; its body is moved by velocity, so riders are carried by the physics.

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace game {

class ObjectPlatformScaleUpDown : public engine::Component {
 public:
  bool m_firstScaleUp = false;     ///< Starts spread out as laid out and first draws in; else the reverse.
  float m_firstScaleDelay = 2;     ///< Seconds before the first spreading and the first travel.
  float m_scaleDuration = 5;       ///< Seconds of rest after each spreading and each travel.
  float m_scaleTime = 1;           ///< Seconds of one spreading or drawing in.
  float m_moveTime = 1;            ///< Seconds of one travel.
  glm::vec3 endPosition{0, 0, 0};  ///< The far end of the travel, relative to the platform.
  engine::Ref<engine::Transform> m_blockContainer;
  engine::Ref<engine::Object> m_blockPrefab;  ///< One block, copied by the layout operations.
  engine::Ref<engine::Rigidbody> m_rigibody;
  engine::Ref<engine::BoxCollider> m_box;
  std::vector<engine::Ref<engine::Object>> blocks{
      engine::Ref<engine::Object>()};  ///< Left to right as laid out.
  int m_quantity = 3;                  ///< Blocks wanted by the layout (UpdateQuantity); play reads `blocks`.
  FIELDS(m_firstScaleUp, m_firstScaleDelay, m_scaleDuration, m_scaleTime, m_moveTime, endPosition,
         m_blockContainer, m_blockPrefab, m_rigibody, m_box, blocks, m_quantity)
  METHODS(AddBlock, RemoveBlock, RemoveAllBlocks, UpdateAllBlocksPosition, UpdateColliderSize, UpdateQuantity)

  /// One spreading (or drawing in) after `delayTime` seconds; when done it starts the other after a rest.
  void SpreadOut(float delayTime);
  void SpreadIn(float delayTime);
  void SpreadOutComplete() { SpreadIn(m_scaleDuration); }
  void SpreadInComplete() { SpreadOut(m_scaleDuration); }
  /// One travel to the current node after `delayTime` seconds.
  void Move(float delayTime);
  /// Turns to the other node, rests, and stops the body.
  void MoveComplete();

  // Layout operations.
  /// Fills the last slot of `blocks` with a new copy of the block.
  void AddBlock();
  void RemoveBlock();
  void RemoveAllBlocks();
  /// Places the blocks outward from the centre: 0, 1, -1, 2, -2 ...; the centre one draws on top.
  void UpdateAllBlocksPosition();
  void UpdateColliderSize();
  /// Lays out `m_quantity` blocks afresh: the row, its places and the collider.
  void UpdateQuantity();

  int targetIndex() const { return m_targetIndex; }
  float moveSpeed() const { return m_moveSpeed; }

 private:
  void OnCreate() override;
  void OnStart() override;
  engine::Routine DelayFirstScale();
  void Spread(bool out, float delayTime);
  int BlockCount() const { return static_cast<int>(blocks.size()); }

  std::vector<glm::vec3> m_worldNodes;
  std::vector<glm::vec3> m_blockOutPositions;
  int m_targetIndex = 1;
  float m_distance = 0;
  float m_moveSpeed = 0;
  glm::vec3 m_moveValue{0, 0,
                        0};  // the travel tween's value: it times the travel, the body moves by velocity
};

}  // namespace game
