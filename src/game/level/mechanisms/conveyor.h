#pragma once
// Pushers without springs: a conveyor belt whose surface effector carries bodies along while its pattern
// scrolls and its two gears turn, and a sleeping cloud that wakes when the hero enters its area and raises
// an updraft, growing its buoyant area to a set height while a wind pattern scrolls.

#include <glm/glm.hpp>

#include "engine/assets/asset.h"
#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

class ObjectConveyor : public engine::Component {
 public:
  float m_speed = 10;  ///< The effector's speed, units a second; the pattern and gears follow it.
  glm::vec3 m_startPoint{0, 0, 0};  ///< World ends of the belt, for the layout.
  glm::vec3 m_endPoint{0, 0, 0};
  engine::Ref<engine::Object> m_startPointObj;
  engine::Ref<engine::Object> m_endPointObj;
  engine::Ref<engine::Transform> m_gearStart;
  engine::Ref<engine::Transform> m_gearEnd;
  engine::Ref<engine::SpriteRenderer> m_line;  ///< The belt, tiled.
  engine::Ref<engine::BoxCollider> m_collider;
  engine::Ref<engine::SurfaceEffector> m_effector;
  engine::Asset<engine::Sprite> m_shader;  ///< The belt's pattern; without one the belt stands still.
  FIELDS(m_speed, m_startPoint, m_endPoint, m_startPointObj, m_endPointObj, m_gearStart, m_gearEnd, m_line,
         m_collider, m_effector, m_shader)
  METHODS(UpdateLine)

  /// Lays the belt from the start point to the end point.
  void UpdateLine();

  float offsetX() const { return m_offsetX; }
  bool running() const { return static_cast<bool>(m_material); }

 private:
  void OnStart() override;
  void OnUpdate() override;

  engine::Ref<engine::SpriteRenderer> m_material;  // the belt once it wears the pattern
  float m_offsetX = 0;                             // the pattern's offset, in repeats of it
};

class ObjectCloudFan : public engine::Component {
 public:
  static constexpr const char* ANIM_SLEEP = "sleep";
  static constexpr const char* ANIM_WAKE_UP = "wake_up";

  float m_height = 0;    ///< Height the area grows to.
  float m_timeMove = 2;  ///< Seconds the growth takes.
  engine::Ref<engine::BoxCollider> boxColidder;
  engine::Ref<engine::BuoyancyEffector> m_effector;
  engine::Ref<engine::SpriteRenderer> m_wind;  ///< Tiled.
  engine::Ref<engine::SkeletonAnimation> cloud;
  glm::vec2 m_uvAnimationRate{0, 2};  ///< Repeats of the wind pattern a second.
  FIELDS(m_height, m_timeMove, boxColidder, m_effector, m_wind, cloud, m_uvAnimationRate)

  bool awake() const { return m_active; }
  glm::vec2 uvOffset() const { return m_uvOffset; }

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Ref<engine::SpriteRenderer> m_textureToAnimate;
  glm::vec2 m_uvOffset{0, 0};
  bool m_active = false;
  float m_growth = 0;  // the growth tween's value
};

/// Shifts a tiled pattern by `repeats` of itself on each axis.
void SetPatternOffset(engine::SpriteRenderer& renderer, glm::vec2 repeats);

}  // namespace game
