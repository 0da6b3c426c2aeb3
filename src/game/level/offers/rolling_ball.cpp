/*
 * Prepares one hit record at creation, pushes the body sideways each physics step and spins the
 * visual by the body's speed. Every monster struck receives that same shared record.
 */
#include "game/level/offers/rolling_ball.h"

#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "game/player/combat/monster.h"
#include "game/player/hero/player_controller.h"

namespace game {

void STObjectBallBigMike::OnCreate() {
  // The exemption is set up once, so the hero and its colliders must exist before the ball is
  // created.
  if (STPlayerController* hero = world().FindComponent<STPlayerController>(); hero && m_collider) {
    for (engine::Collider* c : hero->object().GetComponents<engine::Collider>()) {
      engine::Physics::IgnoreCollision(*c, *m_collider);
    }
  }
  m_damageDealerInfor = std::make_shared<DamageDealerInfo>();
  m_damageDealerInfor->damage = kDamage;
  m_damageDealerInfor->critical = false;
  m_damageDealerInfor->attacker = &transform();
  m_direction = m_moveLeft ? -1 : 1;
}

void STObjectBallBigMike::OnFixedUpdate() {
  if (!m_canMove || !m_rigidbody) return;
  m_rigidbody->AddForce({m_force * static_cast<float>(m_direction), 0});
}

void STObjectBallBigMike::OnUpdate() {
  if (!m_ball || !m_rigidbody) return;
  // Rolling right at speed 6 turns the visual by -6 each frame; rolling left turns it the other
  // way.
  m_ball->SetLocalRotation(m_ball->localRotation() - m_rigidbody->velocity().x);
}

void STObjectBallBigMike::OnHitMonster(engine::Ref<engine::Collider> other) {
  if (!other) return;
  if (other->object().GetComponent<STObjectMonster>()) {
    other->object().SendMessage("OnHit", std::any(m_damageDealerInfor));
  }
}

}  // namespace game
