/*
 * Launches wind blades from sword swings and runs each blade until its life ends. A sword opens
 * its hit window, starts the melee routine and passes a damage record to Shot, which spawns the
 * blade and calls its Init. From then on the blade's physics step counts its timers and sets its
 * velocity, and its trigger callback sends the record to what it enters.
 */
#include "game/player/weapons/wind_weapons.h"

#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/audio/sound_manager.h"
#include "game/player/combat/interactive.h"

namespace game {

namespace {
constexpr float kFadeDelay = 0.2f;  ///< Seconds a blade shows at full strength.
constexpr float kFadeTime = 0.2f;   ///< Seconds it takes to fade.
constexpr float kGrowth = 1.2f;     ///< How much larger it is at the end of its life.
}  // namespace

// ---- The blade ----

void Wind::Init(std::shared_ptr<DamageDealerInfo> record, float direction, float speed, float lifeTime,
                float height, float hitDelay) {
  m_damageDealerInfo = std::move(record);
  m_direction = direction;
  m_speed = speed;
  m_lifeTime = lifeTime;
  m_delayHitTime = hitDelay;
  // The art bulges to the left: mirrored, it flies to the right.
  transform().SetLocalScale({-direction, height, 1});
  // The target keeps the mirrored sign, so the blade grows without flipping: direction -1.5 and
  // height 1.5 go from (1.5, 1.5) to (1.8, 1.8).
  Tweens().Scale(&transform(), glm::vec3(-kGrowth * direction, kGrowth * height, 1), lifeTime);
  if (m_renderer) {
    // The callbacks capture this reference rather than the blade, and test it on each use because
    // the renderer may go before the fade ends.
    engine::Ref<engine::SpriteRenderer> renderer = m_renderer;
    Tweens()
        .Fade([renderer] { return renderer ? renderer->color : engine::Color{}; },
              [renderer](engine::Color c) {
                if (renderer) renderer->color = c;
              },
              0, kFadeTime)
        .SetDelay(kFadeDelay);
  }
  // Set last: until then the physics step and the trigger callback do nothing.
  m_ready = true;
}

void Wind::Explode() { world().Destroy(object()); }

void Wind::OnFixedUpdate() {
  if (!m_ready) return;
  const float step = engine::Time::deltaTime();
  m_lifeTimer += step;
  m_delayHitTimer += step;
  if (m_lifeTimer >= m_lifeTime) {
    Explode();
    return;
  }
  // The direction includes the size: 1.5 at speed 10 gives 15 units a second.
  if (m_body) m_body->SetVelocity({m_direction * m_speed, 0});
}

void Wind::OnTriggerEnter(engine::Collider& other) {
  // An entry during the delay is dropped; nothing remembers it for later.
  if (!m_ready || m_delayHitTimer < m_delayHitTime) return;
  if (!other.object().GetComponent<STObjectInteractive>()) return;
  // The receiver must cast the std::any to exactly this shared pointer type.
  other.object().SendMessage(Weapon::EVENT_HIT, std::any(m_damageDealerInfo));
}

// ---- The swords ----

void WindBladeSword::Shot(std::shared_ptr<DamageDealerInfo> record, float size, float hitDelay) {
  if (!m_wind || !m_shotPoint) return;
  engine::Object& blade = SpawnInLevel(*this, *m_wind, m_shotPoint->position());
  if (Wind* wind = blade.GetComponent<Wind>()) {
    wind->Init(std::move(record), HeroFacing(*this) * size, m_windSpeed, m_windLifeTime, size, hitDelay);
  }
  SoundManager::PlaySound(m_audioWind);
}

void DanteSword::StartHit() {
  canHit = true;
  // The strike must stand first in the condition, as it has to run on every step; with three steps
  // only index 2 goes on to launch.
  if (StrikeComboStep(false) && IsLastComboStep()) Shot(attackData(), 1, 0);
}

void VerovComboSword::StartHit() {
  canHit = true;
  if (StrikeComboStep(true) && IsLastComboStep()) Shot(attackData(), 1.5f, 0);
}

void WindySword::StartHit() {
  canHit = true;
  StartRoutine(IBaseHit({enemyAttackArea, attackData(), nullptr, false}));
  Shot(attackData(), 1, m_delayWindHit);
}

void VerovWindySword::UpdateUpgradeDamage() {
  Weapon::UpdateUpgradeDamage();
  // The raised value replaces the field, so a second call would raise it again.
  m_windDamage = UpgradedDamage(m_windDamage);
}

void VerovWindySword::StartHit() {
  canHit = true;
  // A critical roll still shows as one (beat, shake, time stop) but deals the wind's damage.
  std::shared_ptr<DamageDealerInfo> record = attackData();
  record->damage = m_windDamage;
  StartRoutine(IBaseHit({enemyAttackArea, record, nullptr, true}));
  Shot(record, 1, m_delayWindHit);
}

}  // namespace game
