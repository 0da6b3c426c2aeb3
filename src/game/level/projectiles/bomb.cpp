/*
 * Sets off a blast in one call: Init fills the damage record, spawns the explosion beside the
 * bomb, then hands the same shared record to what Blasted finds. The record is made once, at
 * creation or by Init if that comes first, and names the bomb's transform as attacker. Removal is
 * delayed, so the bomb outlasts its hits for a moment.
 */
#include "game/level/projectiles/bomb.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"

namespace game {

void STObjectBomb::OnCreate() { MakeRecord(); }

void STObjectBomb::MakeRecord() {
  if (m_damageDealerInfor) return;
  m_damageDealerInfor = std::make_shared<DamageDealerInfo>();
  m_damageDealerInfor->attacker = &transform();
}

void STObjectBomb::Init(int damage, int scale) {
  MakeRecord();
  m_damageDealerInfor->damage = damage;
  if (m_effectExplosion) {
    engine::Object* parent = object().parent();
    engine::Object& fx = world().Instantiate(*m_effectExplosion, parent ? &parent->transform() : nullptr);
    fx.transform().SetPosition(transform().position());
    fx.transform().SetLocalScale(glm::vec3(static_cast<float>(scale)));
    fx.transform().SetLocalRotation(0);
  }
  // Blasted reads this collider without a test, so it may be called only once the circle is found.
  m_impactCollider = GetComponent<engine::CircleCollider>();
  if (m_impactCollider) {
    bool heroStruck = false;
    for (const engine::Ref<engine::Collider>& other : Blasted()) {
      if (!other) continue;
      engine::Object& target = other->object();
      if (!heroStruck && target.CompareTag(GameTag::PLAYER)) {
        heroStruck = true;
        STGameController::HitPlayer(m_damageDealerInfor);
      } else {
        target.SendMessage("OnHit", std::any(m_damageDealerInfor));
      }
    }
  }
  world().Destroy(object(), kLifeSeconds);
}

std::vector<engine::Ref<engine::Collider>> STObjectBomb::Blasted() const {
  // A query of the circle's place rather than of the collider: colliders that never moved share one
  // static body, and a collider's own overlaps leave out those of its body.
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  // A radius of 2 at scale (1.5, -3) covers 6: signs are dropped and the larger axis counts.
  const float radius = m_impactCollider->radius() * std::max(scale.x, scale.y);
  const glm::vec2 center = transform().TransformPoint(m_impactCollider->offset());
  std::vector<engine::Ref<engine::Collider>> found;
  for (engine::Ref<engine::Collider>& c : engine::Physics::OverlapCircle(center, radius, m_contactFilter2D)) {
    if (c && &c->object() != &object()) found.push_back(std::move(c));
  }
  return found;
}

// The collider's own radius, before the scale that Blasted multiplies in; 0 without a circle.
float STObjectBomb::GetSize() const {
  auto* circle = GetComponent<engine::CircleCollider>();
  return circle ? circle->radius() : 0;
}

void STObjectBomb::SetSize(float radius) {
  if (auto* circle = GetComponent<engine::CircleCollider>()) circle->SetRadius(radius);
}

}  // namespace game
