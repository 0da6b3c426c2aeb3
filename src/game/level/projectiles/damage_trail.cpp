/*
 * Builds the whole row before any of it shows: Init makes the pieces under m_right, switched off,
 * nearest first. ISpread then walks those children in order, turning each collider on and off by
 * time. The trail itself strikes nobody. Each piece holds a separate record with the damage number
 * copied in, and its own trigger contact delivers that record to the hero.
 */
#include "game/level/projectiles/damage_trail.h"

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"

namespace game {

void STObjectDealDamageTrail::Init(const engine::ContactFilter& enemyContactFilter,
                                   std::shared_ptr<DamageDealerInfo> damageDealerInfor, int maxQuantity,
                                   int direction) {
  m_enemyContactFilter = enemyContactFilter;
  m_damageDealerInfor = std::move(damageDealerInfor);
  m_direction = direction;
  m_childCount = maxQuantity;
  // Without a record the pieces are still built and shown, with damage 0.
  const int damage = m_damageDealerInfor ? m_damageDealerInfor->damage : 0;
  if (m_right && m_effect) {
    for (int i = 1; i <= m_childCount; ++i) {
      engine::Object& piece = world().Instantiate(*m_effect, m_right.get());
      piece.SetActive(false);
      // Counting from 1 leaves the origin empty: spacing 1.5 and direction -1 put the third piece
      // at x -4.5.
      piece.transform().SetLocalPosition(
          glm::vec3(m_effectDistance * static_cast<float>(m_direction * i), 0, 0));
      if (auto* child = piece.GetComponent<STObjectDealDamageTrailChild>()) child->Init(damage);
    }
  }
  // Launched before it is switched on, it spreads from its first activation.
  if (isActiveAndEnabled()) {
    StartRoutine(ISpread());
  } else {
    m_spreadPending = true;
  }
  world().Destroy(object(), kLifeSeconds);
}

void STObjectDealDamageTrail::OnEnable() {
  // The flag is used up here, so switching the trail off and on again does not replay the row.
  if (!m_spreadPending) return;
  m_spreadPending = false;
  StartRoutine(ISpread());
}

engine::Routine STObjectDealDamageTrail::ISpread() {
  if (!m_right) co_return;
  // At 0.04 s a piece, the 3 s life set in Init has room for about 75.
  for (int i = 0; i < m_right->childCount(); ++i) {
    engine::Object& piece = m_right->GetChild(i).object();
    piece.SetActive(true);
    if (m_audioExplode) {
      SoundManager::PlaySound3D(m_audioExplode, kSoundDistance, false,
                                glm::vec2(piece.transform().position()));
    }
    engine::Ref<engine::Collider> collider = piece.GetComponent<engine::Collider>();
    if (collider) collider->SetEnabled(true);
    co_await engine::Seconds(kHurtSeconds);
    if (collider) collider->SetEnabled(false);
    co_await engine::Seconds(kPauseSeconds);
  }
}

void STObjectDealDamageTrailChild::Init(int damage) {
  m_damageDealerInfo = std::make_shared<DamageDealerInfo>();
  m_damageDealerInfo->damage = damage;
  // The attacker is the piece, so a hit is attributed to the explosion's place and not to whoever
  // launched the trail.
  m_damageDealerInfo->attacker = &transform();
  m_ready = true;
}

void STObjectDealDamageTrailChild::OnTriggerEnter(engine::Collider& other) {
  if (m_ready && other.object().CompareTag(GameTag::PLAYER)) STGameController::HitPlayer(m_damageDealerInfo);
}

}  // namespace game
