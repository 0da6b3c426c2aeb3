#pragma once
// One layer of a level's scrolling background: sprites that follow the camera across at a share of its
// speed and wrap by whole layer lengths so that they never run out. It has no clock of its own: the gameplay
// camera sets it up, places it every late frame, refits its height to the view, and fades or tints it.
//
// The wrap length is three widths of the layer's first sprite, so a layer holds about seven copies of one
// seamless tile, centred on its origin: then the view is covered on both sides of every wrap.

#include <glm/glm.hpp>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/renderers.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class BackgroundParallax : public engine::Component {
 public:
  /// Where the layer stands in height: the view's top, its bottom or its centre.
  enum class SpritePivot { Top = 0, Bot = 1, Center = 2 };

  /// Share of the camera's movement across that the layer follows: 1 moves with it, 0 stays in the world.
  float m_parallaxEffect = 1;
  SpritePivot m_pivot = SpritePivot::Center;
  /// The layer's height follows the view's size (UpdateFit).
  bool fitHeight = false;
  FIELDS(m_parallaxEffect, m_pivot, fitHeight)

  /// Every sprite renderer of the layer, from Init on.
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;

  /// Collects the renderers and starts the wrap at the camera's place. Needs a sprite under the layer.
  void Init(float cameraX, float cameraY);
  /// Places the layer for the camera and wraps it by one length when the camera has moved past it; true
  /// when it wrapped. `halfWidth` is half the view's width.
  bool Execute(float cameraSize, float halfWidth, glm::vec3 cameraPosition);
  /// The height scale becomes the base one times `ratio`.
  void UpdateFit(float ratio);
  /// White at that alpha.
  void SetAlpha(float alpha);
  void SetColor(engine::Color color);

  float length() const { return m_length; }
  float startPosX() const { return m_startPosX; }

 private:
  void OnCreate() override;

  float m_length = 0;
  float m_startPosX = 0;
  glm::vec2 m_baseScale{1, 1};
  float m_lastCameraX = 0;
  float m_z = 0;
};

}  // namespace game

ENUM_NAMES(game::BackgroundParallax::SpritePivot, Top, Bot, Center);
