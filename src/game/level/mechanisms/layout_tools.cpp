/*
 * Computes sizes and positions from a few chosen numbers and writes them straight to transforms,
 * sprites, colliders and lights. Path placement converts the nodes to world space first, so the
 * length and the spacing include the object's scale. Plank fitting keeps the sprite's current
 * height, while the wooden cloud measures its middle piece anew in each step, so that piece has to
 * be resized first. Nothing here watches the numbers: after a change the matching update must be
 * called again.
 */
#include "game/level/mechanisms/layout_tools.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/base/log.h"

namespace game {

namespace {

/// Below this length a segment has no direction.
constexpr float kMinSegment = 1e-5f;

}  // namespace

// ---- ObjectShaping ----

void ObjectShaping::UpdateCirlePosition() {
  engine::Transform& t = transform();
  const int n = t.childCount();
  for (int i = 0; i < n; ++i) {
    // Four children at radius 3 land at (3, 0), (0, 3), (-3, 0) and (0, -3). Without children the
    // loop body never runs, so n is not zero in the division.
    const float a = glm::radians(static_cast<float>(i) * 360.0f / static_cast<float>(n));
    t.GetChild(i).SetLocalPosition(glm::vec3(std::cos(a) * radius, std::sin(a) * radius, 0));
  }
}

std::vector<glm::vec2> ObjectShaping::WorldNodes() const {
  std::vector<glm::vec2> nodes;
  for (const glm::vec3& node : localNodes) nodes.push_back(transform().TransformPoint(glm::vec2(node)));
  return nodes;
}

void ObjectShaping::UpdatePathLength() {
  const std::vector<glm::vec2> nodes = WorldNodes();
  pathLength = 0;
  for (size_t i = 1; i < nodes.size(); ++i) pathLength += glm::distance(nodes[i - 1], nodes[i]);
}

void ObjectShaping::UpdatePolygonPosition() {
  if (localNodes.empty()) return;
  const std::vector<glm::vec2> nodes = WorldNodes();
  std::vector<float> lengths;
  for (size_t i = 1; i < nodes.size(); ++i) lengths.push_back(glm::distance(nodes[i - 1], nodes[i]));
  UpdatePathLength();
  engine::Transform& t = transform();
  const int n = t.childCount();
  if (n == 0) return;
  const float spacing = pathLength / static_cast<float>(n);
  for (int k = 0; k < n; ++k) {
    // For a path 8 long with 4 children the spacing is 2 and the children sit at 1, 3, 5 and 7
    // along it.
    const float along = (static_cast<float>(k) + 0.5f) * spacing;
    glm::vec2 at = nodes.front();
    float sum = 0;
    for (size_t s = 0; s < lengths.size(); ++s) {
      // Walks past segments that end before the wanted distance: with two segments of 4, distance
      // 5 skips the first and lands 1 into the second. The last segment is not skipped, so a
      // rounding error in the sums still leaves a place on the path.
      if (sum + lengths[s] < along && s + 1 < lengths.size()) {
        sum += lengths[s];
        continue;
      }
      const glm::vec2 a = nodes[s], b = nodes[s + 1];
      // A segment of almost no length would divide by zero, so its start point is used.
      at = lengths[s] > kMinSegment ? a + (b - a) / lengths[s] * (along - sum) : a;
      break;
    }
    engine::Transform& child = t.GetChild(k);
    child.SetPosition(glm::vec3(at, child.position().z));
  }
}

// ---- ObjectSeesaw ----

void ObjectSeesaw::UpdateSize() {
  if (m_floor) m_floor->size = {m_size, m_floor->drawSize().y};
  if (m_box) m_box->SetSize({m_size - kColliderInset, m_box->size().y});
}

// ---- ObjectSeeSawLight ----

void ObjectSeeSawLight::UpdateSize() {
  if (!m_floor) return;
  const float height = m_floor->drawSize().y;
  m_floor->size = {m_size, height};
  if (!m_floorCollider) return;
  m_floorCollider->SetSize({m_size - kColliderInset, height - kColliderHeightInset});
  // Read after SetSize, so it is half the new width: a level, unscaled plank of 5 has a collider
  // of 4.82, e is 2.41 and the lights go to -1.91 and 1.91.
  const float e = m_floorCollider->bounds().extents.x;
  if (m_leftLight) m_leftLight->transform().SetLocalPosition(glm::vec3(kLightInset - e, 0, 0));
  if (m_rightLight) m_rightLight->transform().SetLocalPosition(glm::vec3(e - kLightInset, 0, 0));
}

void ObjectSeeSawLight::UpdateLightSize() {
  for (const auto& light : {m_leftLight, m_rightLight}) {
    if (!light) continue;
    light->innerRadius = m_lightInner;
    light->radius = m_lightOutter;
  }
}

// ---- ObjectWoodCloud ----

void ObjectWoodCloud::UpdateSize() {
  if (!m_refSizeRenderer) {
    engine::LogError("'{}': a wooden cloud needs its middle piece (m_refSizeRenderer) to take its size",
                     object().Path());
    return;
  }
  // A middle of 5.7 is cut to 5. The two calls below read that width back, placing the ends at -3
  // and 3 and, with the default offset, making the collider 7 wide.
  m_refSizeRenderer->size = {std::trunc(MiddleWidth()), 1};
  UpdateBorderPos();
  UpdateColliderSize();
}

void ObjectWoodCloud::UpdateBorderPos() {
  const float w = MiddleWidth();
  if (m_leftPart) m_leftPart->transform().SetLocalPosition(glm::vec3(-0.5f - w / 2, 0, 0));
  if (m_rightPart) m_rightPart->transform().SetLocalPosition(glm::vec3(w / 2 + 0.5f, 0, 0));
}

void ObjectWoodCloud::UpdateColliderSize() {
  if (m_collider) m_collider->SetSize({MiddleWidth() + m_colliderOffset, kColliderHeight});
}

}  // namespace game
