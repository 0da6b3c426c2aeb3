/*
 * Keeps a monster's facing and probes the floor and walls around it with rays. Init must run
 * first, since UpdateDirection and DirectionTo read the transform it stores. Ray origins follow
 * the live collider, while the wall and abyss rays take their lengths from the bounds Init saved.
 * Patrol joins the parts into one step: ground test, sensors, turn, velocity.
 */
#include "game/monsters/frame/walker.h"

#include "engine/physics/physics.h"
#include "game/player/combat/interactive.h"

namespace game {

void WalkerFrame::Init(STObjectInteractive& monster, engine::BoxCollider* collider) {
  engine::Transform& self = monster.transform();
  m_self = &self;
  m_collider = collider;
  const glm::vec3 scale = self.localScale();
  // The sign of x is split off into m_direction, so that UpdateDirection can multiply it back: a
  // scale of -2 is kept as base 2 and direction -1.
  m_baseScale = glm::vec2(std::abs(scale.x), scale.y);
  m_direction = scale.x > 0 ? 1 : -1;
  // Without a collider the bounds are a point at the position, so the rays reach just their extra
  // distance.
  m_bounds = collider ? collider->bounds() : engine::Bounds{glm::vec2(self.position()), {0, 0}};
  if (monster.healthProgress) {
    if (engine::Object* group = monster.healthProgress->object().parent()) m_bar = &group->transform();
  }
  if (m_bar) m_bar->SetLocalScale(glm::vec3(static_cast<float>(m_direction), 1, 1));
}

void WalkerFrame::UpdateDirection(int direction, float zScale) {
  m_direction = direction;
  const float d = static_cast<float>(direction);
  m_self->SetLocalScale(glm::vec3(m_baseScale.x * d, m_baseScale.y, zScale));
  // The bar takes the same sign as the monster, which cancels the mirroring it inherits below it:
  // -1 times -1 is 1.
  if (m_bar) m_bar->SetLocalScale(glm::vec3(d, 1, 1));
}

// A point at exactly the same x counts as left.
int WalkerFrame::DirectionTo(glm::vec2 point) const { return point.x > m_self->position().x ? 1 : -1; }

engine::Bounds WalkerFrame::Live() const { return m_collider ? m_collider->bounds() : m_bounds; }

bool WalkerFrame::CheckGrounded(engine::LayerMask ground) {
  const engine::Bounds live = Live();
  // The rays start at the centre's height, so half the height is spent inside the body: with a
  // half height of 1 they are 1.1 long and find ground up to 0.1 below the feet.
  const float length = live.extents.y + kGroundReach;
  const glm::vec2 down(0, -1);
  // One hit is enough, so a monster with one side over an edge still counts as grounded.
  m_isGrounded =
      engine::Physics::Raycast({live.center.x - live.extents.x, live.center.y}, down, length, ground) ||
      engine::Physics::Raycast({live.center.x + live.extents.x, live.center.y}, down, length, ground);
  return m_isGrounded;
}

bool WalkerFrame::CheckWall(engine::LayerMask wall, float reach, const glm::vec2* from) const {
  const glm::vec2 ahead(m_direction <= 0 ? -1.0f : 1.0f, 0);
  return static_cast<bool>(
      engine::Physics::Raycast(from ? *from : Live().center, ahead, m_bounds.extents.x + reach, wall));
}

bool WalkerFrame::CheckAbyss(engine::LayerMask ground, float reach, float ahead) const {
  const engine::Bounds live = Live();
  const float out = m_bounds.extents.x + ahead;
  // With the centre at x 10, a half width of 0.5 and ahead 0, the ray falls at 10.5 facing right
  // and at 9.5 facing left.
  const float edge = m_direction > 0 ? live.center.x + out : live.center.x - out;
  return !engine::Physics::Raycast({edge, live.center.y}, {0, -1}, m_bounds.extents.y + reach, ground);
}

}  // namespace game

namespace game {

bool WalkerFrame::Patrol(engine::Rigidbody& body, float speed, engine::LayerMask ground,
                         engine::LayerMask wall, bool keepFallSpeed, float zScale) {
  if (!CheckGrounded(ground)) return false;
  // Turning comes before the velocity is set, so the monster already walks away from the wall or
  // edge in this step. A wall found first spares the abyss ray.
  if (CheckWall(wall) || CheckAbyss(ground)) Turn(zScale);
  body.SetVelocity({speed * static_cast<float>(m_direction), keepFallSpeed ? body.velocity().y : 0});
  return true;
}

}  // namespace game

namespace game {

bool WalkerFrame::CheckAbyssOn(int side, engine::LayerMask ground, float reach) const {
  const engine::Bounds live = Live();
  const float edge = side > 0 ? live.center.x + m_bounds.extents.x : live.center.x - m_bounds.extents.x;
  return !engine::Physics::Raycast({edge, live.center.y}, {0, -1}, m_bounds.extents.y + reach, ground);
}

bool WalkerFrame::CheckWallBelow(engine::LayerMask wall, float below) const {
  const glm::vec2 ahead(m_direction <= 0 ? -1.0f : 1.0f, 0);
  const glm::vec2 from = Live().center - glm::vec2(0, below);
  return static_cast<bool>(engine::Physics::Raycast(from, ahead, m_bounds.extents.x + kWallReach, wall));
}

}  // namespace game
