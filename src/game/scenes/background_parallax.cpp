/*
 * Places a background layer from the camera's position and shifts its origin by whole lengths as
 * the camera outruns it. Init measures the length that Execute wraps by, so it must come first.
 * Scale and colour are set separately and do not affect the wrap.
 */
#include "game/scenes/background_parallax.h"

#include <cmath>

#include "engine/base/log.h"

namespace game {

namespace {

/// The camera must have moved this far since the last wrap before the next.
constexpr float kWrapDistance = 1;

}  // namespace

void BackgroundParallax::OnCreate() {
  const glm::vec3 scale = transform().localScale();
  m_baseScale = glm::vec2(scale);
}

void BackgroundParallax::Init(float cameraX, float /*cameraY*/) {
  renderers.clear();
  for (engine::SpriteRenderer* r : object().GetComponentsInChildren<engine::SpriteRenderer>(true))
    renderers.emplace_back(r);
  m_z = transform().position().z;
  m_startPosX = 0;
  // Two units off, more than kWrapDistance, so the first Execute may already wrap.
  m_lastCameraX = cameraX - 2;
  m_length = 0;
  glm::vec2 min, max;
  if (!renderers.empty() && renderers.front()->Bounds(min, max)) {
    m_length = 3 * (max.x - min.x);
  } else {
    engine::LogError("{}: a background layer needs a sprite", Describe());
  }
}

bool BackgroundParallax::Execute(float cameraSize, float halfWidth, glm::vec3 cameraPosition) {
  float y = 0;
  switch (m_pivot) {
    case SpritePivot::Top: y = cameraPosition.y + cameraSize; break;
    case SpritePivot::Bot: y = cameraPosition.y - cameraSize; break;
    case SpritePivot::Center: y = cameraPosition.y; break;
  }
  const float x = cameraPosition.x;
  // A wrap below changes only `m_startPosX`; the layer's position takes it up at the next call.
  transform().SetPosition(glm::vec3(m_startPosX + x * m_parallaxEffect, y, cameraPosition.z + 1));
  if (m_length <= 0) return false;

  const float travel = x * (1 - m_parallaxEffect);  // how far the camera has gone past the layer
  if (std::fabs(x - m_lastCameraX) <= kWrapDistance) return false;
  if (travel > m_startPosX + halfWidth) {
    m_startPosX += m_length;
    // With start 0, half width 10, length 30 and travel 11, the start becomes 30 and the distance
    // gate restarts. If one length is not enough, the gate stays open and the next call can wrap
    // again.
    if (travel <= m_startPosX + halfWidth) m_lastCameraX = x;
    return true;
  }
  if (travel < m_startPosX - halfWidth) {
    m_startPosX -= m_length;
    if (travel >= m_startPosX - halfWidth) m_lastCameraX = x;
    return true;
  }
  return false;
}

void BackgroundParallax::UpdateFit(float ratio) {
  // Scaling from the stored base keeps repeated calls from compounding.
  transform().SetLocalScale(glm::vec3(m_baseScale.x, m_baseScale.y * ratio, 1));
}

void BackgroundParallax::SetAlpha(float alpha) { SetColor(engine::Color{1, 1, 1, alpha}); }

void BackgroundParallax::SetColor(engine::Color color) {
  for (const auto& r : renderers) {
    if (r) r->color = color;
  }
}

}  // namespace game
