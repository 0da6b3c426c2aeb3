/*
 * Turns physics callbacks into effects elsewhere: a contact either changes the hero's health at
 * once or becomes a message to another object, which decides what follows. The classes share no
 * state; each works from its own fields and its place in the object tree.
 */
#include "game/monsters/frame/older_parts.h"

#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"

namespace game {

void MonsterDamgeable::OnTriggerEnter(engine::Collider& other) {
  if (m_damageable && other.object().CompareTag(GameTag::PLAYER)) GameController::UpdateHealth(-m_damage);
}

void MonsterHead::OnTriggerEnter(engine::Collider& /*other*/) {
  if (m_monster) m_monster->SendMessage("OnHurt", {}, true);
}

void MonsterJump::OnJump(float jumpValue) {
  if (m_rigidbody) m_rigidbody->SetVelocity({m_rigidbody->velocity().x, jumpValue});
}

void MonsterTop::OnUpdate() { transform().SetRotation(0); }

void MonsterTop::OnCollisionEnter(const engine::Collision& collision) {
  engine::Object& hero = collision.otherObject();
  if (!hero.CompareTag(GameTag::PLAYER)) return;
  if (engine::Object* parent = object().parent()) parent->SendMessage("OnHit", {}, true);
  // Points from the hero to the top, so the negative factor below drives him away: top at (0, 0)
  // and hero at (0, 2) give (0, -2), normalized (0, -1), and a force of (0, 3000).
  const glm::vec2 offset = glm::vec2(transform().position()) - glm::vec2(hero.transform().position());
  // Normalizing a zero vector would divide by zero.
  if (glm::length(offset) < 0.00001f) return;
  if (engine::Rigidbody* body = collision.otherRigidbody) {
    body->AddForce(glm::normalize(offset) * -kPushForce, engine::ForceMode::Force);
  }
}

void MonsterVision::OnUpdate() { transform().SetRotation(0); }

void MonsterVision::See(engine::Collider& other) {
  if (!other.object().CompareTag(GameTag::PLAYER) || !other.object().GetComponent<engine::Rigidbody>())
    return;
  MonsterVisionData data;
  data.isTrigger = true;
  data.direction = other.transform().position().x >= transform().position().x ? 1 : -1;
  if (engine::Object* parent = object().parent()) parent->SendMessage("OnVision", std::any(data), true);
}

}  // namespace game
