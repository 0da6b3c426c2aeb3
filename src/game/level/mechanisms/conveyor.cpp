/*
 * Drives two pushers by pairing a physics effector with a pattern that scrolls. OnStart caches a
 * renderer, and while that reference is empty OnUpdate returns at once, so a piece without its art
 * does not animate. The belt runs from its first frame; the cloud waits for a trigger, which
 * starts one tween whose height value sizes the collider, the effector's surface and the wind, and
 * lifts the cloud. Both pass their running offset, counted in pattern repeats, to
 * SetPatternOffset.
 */
#include "game/level/mechanisms/conveyor.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "game/core/state/constants.h"

namespace game {

namespace {

/// Pattern repeats the belt moves per unit of speed a second, and gear degrees per repeat.
constexpr float kSpeedPerRepeat = 24;
constexpr float kGearDegreesPerRepeat = 200;
// Taking off 360 repeats also takes 360 * 200 = 72000 degrees off the gears, exactly 200 turns, so
// neither pattern nor gears jump at the wrap.
constexpr float kWrap = 360;

}  // namespace

void SetPatternOffset(engine::SpriteRenderer& renderer, glm::vec2 repeats) {
  const engine::Sprite* sprite = renderer.sprite.get();
  // The sprite's size turns repeats into units: half a repeat of a sprite 4 wide gives an offset
  // of -2. Without a sprite a repeat counts as one unit.
  const glm::vec2 tile = sprite ? sprite->size : glm::vec2(1);
  // A texture offset samples further along: the pattern itself moves the other way.
  renderer.tileOffset = -repeats * tile;
}

// ---- ObjectConveyor ----

void ObjectConveyor::OnStart() {
  if (!m_shader.get() || !m_line) return;
  m_material = m_line;
  m_line->sprite = m_shader;
  m_line->drawMode = engine::SpriteDrawMode::Tiled;
  if (m_effector) m_effector->speed = m_speed;
  m_offsetX = 0;
}

void ObjectConveyor::OnUpdate() {
  if (!m_material) return;
  // At speed 10 the offset falls by about 0.417 repeats a second, which turns the gears by about
  // -83 degrees.
  m_offsetX += m_speed * engine::Time::deltaTime() / -kSpeedPerRepeat;
  if (m_offsetX > kWrap) m_offsetX -= kWrap;
  if (m_offsetX < -kWrap) m_offsetX += kWrap;
  const float gear = m_offsetX * kGearDegreesPerRepeat;
  if (m_gearStart) m_gearStart->SetRotation(gear);
  if (m_gearEnd) m_gearEnd->SetRotation(gear);
  SetPatternOffset(*m_material, {m_offsetX, 0});
}

void ObjectConveyor::UpdateLine() {
  if (m_startPointObj) m_startPointObj->transform().SetPosition(m_startPoint);
  if (m_endPointObj) m_endPointObj->transform().SetPosition(m_endPoint);
  if (!m_line) return;
  m_line->transform().SetPosition(m_startPoint);
  const glm::vec2 span = glm::vec2(m_endPoint - m_startPoint);
  const float length = glm::length(span);
  // The height is read before the size is overwritten, so just the length changes. From (0, 0) to
  // (3, 4) the line gets length 5 and rotation 53.13 degrees, and the collider's offset becomes
  // 2.5.
  const float height = m_line->drawSize().y;
  m_line->size = {length, height};
  if (m_collider) {
    m_collider->SetSize({length, height});
    m_collider->SetOffset({length / 2, m_collider->offset().y});
  }
  m_line->transform().SetRotation(glm::degrees(std::atan2(span.y, span.x)));
}

// ---- ObjectCloudFan ----

void ObjectCloudFan::OnStart() {
  if (cloud) cloud->SetAnimation(0, ANIM_SLEEP, true);
  m_textureToAnimate = m_wind;
}

void ObjectCloudFan::OnTriggerEnter(engine::Collider& other) {
  if (m_active || !other.object().CompareTag(GameTag::PLAYER)) return;
  m_active = true;
  if (cloud) cloud->SetAnimation(0, ANIM_WAKE_UP, true);
  if (!boxColidder) return;
  const glm::vec2 size = boxColidder->size();
  const glm::vec2 offset = boxColidder->offset();
  const glm::vec3 cloudAt = cloud ? cloud->transform().position() : glm::vec3(0);
  const glm::vec2 windSize = m_wind ? m_wind->drawSize() : glm::vec2(0);
  // The tween takes its start from m_growth, so the present height goes in first. Growing from 2
  // to 6 lifts the cloud by 4 and ends with a collider offset of 3, half the height, which holds
  // the bottom edge at 0.
  m_growth = size.y;
  Tweens()
      .Float([this] { return m_growth; },
             [this, size, offset, cloudAt, windSize](float h) {
               m_growth = h;
               if (m_effector) m_effector->surfaceLevel = h;
               boxColidder->SetSize({size.x, h});
               boxColidder->SetOffset({offset.x, h / 2});
               if (cloud) cloud->transform().SetPosition(cloudAt + glm::vec3(0, h - size.y, 0));
               if (m_wind) m_wind->size = {windSize.x, h / 2 - 0.5f};
             },
             m_height, m_timeMove)
      .SetEase(engine::Ease::Linear);
}

void ObjectCloudFan::OnUpdate() {
  if (!m_active || !m_textureToAnimate) return;
  // One whole repeat is invisible on a tiled pattern: wrap there, either way, so the number stays small.
  if (std::fabs(m_uvOffset.y) >= 1) m_uvOffset.y = 0;
  m_uvOffset -= m_uvAnimationRate * engine::Time::deltaTime();
  SetPatternOffset(*m_textureToAnimate, m_uvOffset);
}

}  // namespace game
