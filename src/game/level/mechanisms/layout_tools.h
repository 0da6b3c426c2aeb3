#pragma once
// Layout helpers of level objects: they place children on a circle or along a path, and fit the sprites,
// colliders and lights of seesaw planks and wooden cloud platforms to a chosen width. Their operations run
// while the template is built; in play only the lit seesaw sizes itself, once.

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/effects.h"
#include "engine/render/renderers.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

enum class ShapingType { Circle = 0, Polygon = 1 };

class ObjectShaping : public engine::Component {
 public:
  ShapingType shapeType = ShapingType::Circle;
  float radius = 3;
  std::vector<glm::vec3> localNodes{glm::vec3(0)};  ///< The path's corners, in order, in local space.
  float pathLength = 0;                             ///< Computed: the path's world length.
  FIELDS(shapeType, radius, localNodes, pathLength)
  METHODS(UpdateCirlePosition, UpdatePolygonPosition, UpdatePathLength)

  /// The children evenly on a circle, the first to the right of the centre, going counter-clockwise.
  void UpdateCirlePosition();
  /// The children evenly along the path, each in the middle of its share.
  void UpdatePolygonPosition();
  void UpdatePathLength();

 private:
  std::vector<glm::vec2> WorldNodes() const;
};

class ObjectSeesaw : public engine::Component {
 public:
  /// The collider stops short of the plank's art by this much.
  static constexpr float kColliderInset = 0.18f;

  float m_size = 7;  ///< Plank width.
  engine::Ref<engine::SpriteRenderer> m_floor;
  engine::Ref<engine::BoxCollider> m_box;
  FIELDS(m_size, m_floor, m_box)
  METHODS(UpdateSize)

  void UpdateSize();
};

class ObjectSeeSawLight : public engine::Component {
 public:
  static constexpr float kColliderInset = 0.18f;
  /// The collider is lower than the plank's art by this much.
  static constexpr float kColliderHeightInset = 0.25f;
  /// How far the lights sit in from the collider's ends.
  static constexpr float kLightInset = 0.5f;

  float m_size = 5;
  engine::Ref<engine::SpriteRenderer> m_floor;
  engine::Ref<engine::BoxCollider> m_floorCollider;
  engine::Ref<engine::PointLight> m_leftLight;
  engine::Ref<engine::PointLight> m_rightLight;
  float m_lightInner = 1;
  float m_lightOutter = 3;
  engine::Ref<engine::SpriteRenderer> m_center;
  FIELDS(m_size, m_floor, m_floorCollider, m_leftLight, m_rightLight, m_lightInner, m_lightOutter, m_center)
  METHODS(UpdateSize, UpdateLightSize)

  void UpdateSize();
  void UpdateLightSize();

 private:
  void OnStart() override { UpdateSize(); }
};

class ObjectWoodCloud : public engine::Component {
 public:
  static constexpr float kColliderHeight = 0.8f;

  engine::Ref<engine::SpriteRenderer> m_leftPart;
  engine::Ref<engine::SpriteRenderer> m_rightPart;
  engine::Ref<engine::SpriteRenderer> m_refSizeRenderer;  ///< The tiled middle, whose width sets the size.
  engine::Ref<engine::BoxCollider> m_collider;
  float m_colliderOffset = 2;  ///< Collider width beyond the middle piece.
  FIELDS(m_leftPart, m_rightPart, m_refSizeRenderer, m_collider, m_colliderOffset)
  METHODS(UpdateSize, UpdateBorderPos, UpdateColliderSize)

  /// Cuts the middle to whole units, one high, then places the ends and sizes the collider.
  void UpdateSize();
  void UpdateBorderPos();
  void UpdateColliderSize();

 private:
  float MiddleWidth() const { return m_refSizeRenderer ? m_refSizeRenderer->drawSize().x : 0; }
};

}  // namespace game

ENUM_NAMES(game::ShapingType, Circle, Polygon);
