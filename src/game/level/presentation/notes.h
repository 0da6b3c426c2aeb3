#pragma once
// What level designers leave in a level for each other: a note in world text that hides itself in play,
// and arrows that point one way, one of them with a picture of what it points at. Their operations run
// while the template is built (layout), never in play.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderers.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

/// On an object with a TextRenderer; switches its object off on its first frame.
class ObjectNote : public engine::Component {
 public:
  void UpdateText(std::string_view text);
  /// The texts one after another, each followed by a line break.
  void UpdateText(const std::vector<std::string>& texts);

 protected:
  void OnStart() override;
};

class ObjectArrow : public engine::Component {
 public:
  float m_angle = 0;  ///< Degrees.
  engine::Ref<engine::Transform> m_arrow;
  FIELDS(m_angle, m_arrow)
  METHODS(UpdateAngle)

  /// Turns the arrow to `m_angle`.
  void UpdateAngle();
};

class ObjectArrowTarget : public ObjectArrow {
 public:
  enum class Target { BossNeo, BossNeoHurt, SaveBall };

  Target m_target = Target::BossNeo;
  engine::Ref<engine::SpriteRenderer> m_rendererTarget;
  std::vector<engine::Asset<engine::Sprite>> m_spriteTargets;  ///< One per Target, in its order.
  FIELDS(m_target, m_rendererTarget, m_spriteTargets)
  METHODS(UpdateTarget)

  /// Shows the picture of `m_target`.
  void UpdateTarget();
};

}  // namespace game

ENUM_NAMES(game::ObjectArrowTarget::Target, BossNeo, BossNeoHurt, SaveBall);
