/*
 * Turns the death animation's events into a growing blast: OnAnimEvent ignores other animations,
 * Explode raises the damage and starts a tween, and the tween's end enables the box hitter.
 */
#include "game/monsters/sporespike.h"

#include "engine/physics/rigidbody.h"
#include "game/core/audio/sound_manager.h"

namespace game {

void STMonsterSporespike::OnCreate() {
  STMonsterPlainWalker::OnCreate();
  m_currentExplodeRadius = 1;
  if (spine) Listen(spine->state().event, &STMonsterSporespike::OnAnimEvent);
}

void STMonsterSporespike::Dead() {
  STMonsterPlainWalker::Dead();
  if (myRigidbody) myRigidbody->SetVelocity({0, 0});
}

void STMonsterSporespike::OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
  if (deadAnimation.empty() || entry.name() != deadAnimation) return;
  if (event.name == EVENT_EXPLODE) {
    Explode();
  } else if (event.name == EVENT_END) {
    if (m_explodeCollider) m_explodeCollider->SetEnabled(false);
  }
}

void STMonsterSporespike::Explode() {
  if (m_audioExplode) SoundManager::PlaySound(m_audioExplode);
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_explodeDamage);
  if (m_explodeCollider) m_explodeCollider->SetEnabled(true);
  // Each tween step multiplies this saved scale, not the current one, so growth does not compound
  // and a mirrored x keeps its sign: (-1, 1) at radius 2 gives (-2, 2).
  const glm::vec3 startScale = transform().localScale();
  Tweens()
      .Float([this] { return m_currentExplodeRadius; },
             [this, startScale](float radius) {
               m_currentExplodeRadius = radius;
               transform().SetLocalScale(startScale * radius);
             },
             m_explodeRadius, m_explodeTime)
      .OnComplete([this] {
        if (m_boxHitter) m_boxHitter->SetEnabled(true);
      });
}

}  // namespace game
