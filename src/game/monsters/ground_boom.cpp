/*
 * Plays out a bomb's life in one chain: the first hit starts the fuse routine, the routine ends by
 * calling OnHit with the bomb's own damage record, and the death that follows releases the blast.
 * OnCreate prepares that record, whose attacker is the bomb's own transform; OnHit uses this to
 * tell the self-strike from a blow by others. The sounds are separate objects held by reference,
 * so they are ended explicitly.
 */
#include "game/monsters/ground_boom.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/player/hero/player_stats.h"

namespace game {

void STMonsterGroundBoom::OnCreate() {
  STObjectMonster::OnCreate();
  m_damageDealerInfor = std::make_shared<DamageDealerInfo>();
  // Its full hit points, rounded up so that the self-strike always ends it.
  m_damageDealerInfor->damage = static_cast<int>(std::ceil(maxHP));
  m_damageDealerInfor->attacker = &transform();
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_bodyDamage);
}

void STMonsterGroundBoom::OnStart() { StartRoutine(IIgnoreHero()); }

// The hero may appear after the bomb, so this waits for the reference frame by frame, then pairs
// the bomb's collider with the colliders he has at that moment.
engine::Routine STMonsterGroundBoom::IIgnoreHero() {
  while (!player) co_await engine::NextFrame();
  if (!m_collider) co_return;
  for (engine::Collider* other : player->object().GetComponents<engine::Collider>()) {
    engine::Physics::IgnoreCollision(*m_collider, *other);
  }
}

void STMonsterGroundBoom::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  if (isDead() || !attackerInfor) return;
  // Works on a copy, because the record is shared with the caller and zeroing its damage would
  // change it there too.
  auto hit = std::make_shared<DamageDealerInfo>();
  hit->damage = attackerInfor->damage;
  hit->attacker = attackerInfor->attacker;
  // A blow from others still goes through the base class, but with 0 damage.
  if (hit->attacker != engine::Ref<engine::Transform>(&transform())) hit->damage = 0;
  STObjectMonster::OnHit(hit);
  if (m_hitted) return;
  m_hitted = true;
  StartRoutine(IActive());
}

engine::Routine STMonsterGroundBoom::IActive() {
  if (!m_soundTiktok) m_soundTiktok = SoundManager::PlaySound(m_audioTiktok, true);
  if (spine) spine->SetAnimation(0, ANIM_DANGER, true);
  // A 5 s fuse ticks slowly for 3.5 s and fast for 1.5 s; a 3 s fuse splits into 2 s and 1 s, as a
  // third of it is the smaller value.
  const float fast = std::min(kFastTickSeconds, m_explosionTime / 3);
  co_await engine::Seconds(m_explosionTime - fast);
  // The fuse's last seconds tick fast.
  EndSound(m_soundTiktok);
  if (m_audioTiktokFast) m_soundTiktokFast = SoundManager::PlaySound(m_audioTiktokFast, true);
  co_await engine::Seconds(fast);
  EndSound(m_soundTiktokFast);
  m_soundExplode = SoundManager::PlaySound(m_audioExplode);
  // m_hitted is already true here, so this strike does not light the fuse again.
  OnHit(m_damageDealerInfor);
}

void STMonsterGroundBoom::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  if (bomb) {
    bomb->object().SetActive(true);
    // Moved out to the bomb's parent before the object is destroyed below, since a child would go
    // with it and the blast would be lost.
    bomb->transform().SetParent(transform().parent());
    bomb->Init(m_bombDamage, 1);
  }
  EndSound(m_soundExplode);
  world().Destroy(object());
}

void STMonsterGroundBoom::OnBounce(glm::vec2 velocity) {
  if (myRigidbody) myRigidbody->SetVelocity(velocity);
}

void STMonsterGroundBoom::StartBehaviour() {
  STObjectMonster::StartBehaviour();
  if (m_body) m_body->SetActive(true);
}

void STMonsterGroundBoom::PauseBehaviour() {
  STObjectMonster::PauseBehaviour();
  if (m_body) m_body->SetActive(false);
}

void STMonsterGroundBoom::EndSound(engine::Ref<engine::Object>& sound) {
  if (sound) world().Destroy(*sound);
  // Clearing the caller's reference makes a second call harmless, so OnDestroy can end all three
  // sounds whatever stage the fuse reached.
  sound = nullptr;
}

void STMonsterGroundBoom::OnDestroy() {
  STObjectMonster::OnDestroy();
  EndSound(m_soundTiktok);
  EndSound(m_soundTiktokFast);
  EndSound(m_soundExplode);
}

}  // namespace game
