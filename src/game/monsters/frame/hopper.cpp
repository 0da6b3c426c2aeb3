/*
 * Splits a hop between tween and physics: the tween moves the transform while the body's velocity
 * is held at zero. Init must come first, as facing and hopping rely on the body and walker it
 * binds.
 */
#include "game/monsters/frame/hopper.h"

#include "engine/physics/rigidbody.h"
#include "game/player/combat/monster.h"
#include "game/player/hero/player_stats.h"

namespace game {

void HopperFrame::Init(STObjectMonster& monster, engine::BoxCollider* collider) {
  m_monster = &monster;
  m_body = monster.GetComponent<engine::Rigidbody>();
  m_walker.Init(monster, collider);
}

void HopperFrame::UpdateDirection(int direction) {
  if (!m_body || !m_body->simulated) return;
  m_walker.UpdateDirection(direction, kZScale);
}

void HopperFrame::FaceHero() {
  if (m_monster && m_monster->player) {
    UpdateDirection(m_walker.DirectionTo(glm::vec2(m_monster->player->transform().position())));
  }
}

engine::Ref<engine::Tween> HopperFrame::Hop(STObjectMonster& monster, float distance, float height,
                                            float duration, float delay) {
  engine::Transform& self = monster.transform();
  const glm::vec3 at = self.position();
  // The landing point keeps the starting height: facing left at x 10, a distance of 3 lands at x
  // 7.
  const glm::vec3 to(at.x + distance * static_cast<float>(direction()), at.y, at.z);
  engine::Ref<engine::Rigidbody> body = m_body;
  engine::Tween& hop = monster.Tweens().Jump(self, to, height, 1, duration);
  hop.SetEase(engine::Ease::Linear).SetDelay(delay).OnUpdate([body] {
    if (body) body->SetVelocity({0, 0});  // the tween carries it, not gravity
  });
  return hop;
}

// Clearing the caller's handle makes a second call harmless; without the kill, the tween would
// carry the monster on.
void HopperFrame::StopMove(engine::Ref<engine::Tween>& hop) {
  if (m_body) m_body->SetVelocity({0, m_body->velocity().y});
  if (hop) hop->Kill();
  hop = nullptr;
}

}  // namespace game
