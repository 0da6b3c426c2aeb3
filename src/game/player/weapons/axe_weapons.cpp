/*
 * Strikes the heavy blows and sends the row of blasts that can follow them. A weapon's StartHit
 * starts the melee routine or combo step and makes a separate record for the trail; SpawnTrail
 * places the trail object and hands it that record. The trail then creates its blasts switched off
 * and lights them one after another, and each blast passes the shared record to the targets it
 * touches.
 */
#include "game/player/weapons/axe_weapons.h"

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/player/combat/interactive.h"
#include "game/player/hero/player_stats.h"

namespace game {

namespace {
constexpr float kTrailLife = 3;        ///< Seconds a trail lasts, blasts included.
constexpr float kBlastWindow = 0.02f;  ///< Seconds each blast can strike, and the pause after it.
constexpr float kSoundDistance = 10;   ///< Hearing distance of a blast.
constexpr glm::vec3 kHeavyVibration{0.2f, 0.2f, 0};
constexpr float kHeavyVibrationTime = 0.2f;
}  // namespace

// ---- The trail ----

void BattleAxeTrailChild::Init(std::shared_ptr<DamageDealerInfo> record) {
  m_record = std::move(record);
  m_ready = true;
}

void BattleAxeTrailChild::OnTriggerEnter(engine::Collider& other) {
  // Touches that come before Init has supplied a record are ignored.
  if (!m_ready || !m_record) return;
  if (auto* target = other.object().GetComponent<STObjectInteractive>()) {
    target->object().SendMessage(Weapon::EVENT_HIT, std::any(m_record));
  }
}

void BattleAxeTrail::Init(const engine::ContactFilter& /*filter*/, std::shared_ptr<DamageDealerInfo> record,
                          float direction) {
  m_record = std::move(record);
  m_direction = direction;
  if (m_right && m_effect) {
    // Counting starts at 1, so no blast sits on the anchor itself. With a distance of 1, a
    // direction of -1 and 8 blasts, the local x positions run from -1 to -8.
    for (int i = 1; i <= m_numberOfEff; ++i) {
      engine::Object& blast = world().Instantiate(*m_effect, m_right.get());
      blast.SetActive(false);
      blast.transform().SetLocalPosition(
          glm::vec3(m_effectDistance * m_direction * static_cast<float>(i), 0, 0));
      // All blasts share one record, so a single roll decides whether the whole row is critical.
      if (auto* child = blast.GetComponent<BattleAxeTrailChild>()) child->Init(m_record);
    }
  }
  StartRoutine(ISpreadOut());
  // The life counts from here and must outlast the row: 8 blasts at 0.04 s each need 0.32 s of the
  // 3 s.
  world().Destroy(object(), kTrailLife);
}

engine::Routine BattleAxeTrail::ISpreadOut() {
  if (!m_right) co_return;
  // The anchor and its child count are tested again after every wait, since the row is spread over
  // many frames.
  for (int i = 0; m_right && i < m_right->childCount(); ++i) {
    engine::Ref<engine::Object> blast = &m_right->GetChild(i).object();
    blast->SetActive(true);
    SoundManager::PlaySound3D(m_audioExplode, kSoundDistance, false,
                              glm::vec2(blast->transform().position()));
    engine::Ref<engine::Collider> area = blast->GetComponent<engine::Collider>();
    if (area) area->SetEnabled(true);
    co_await engine::Seconds(kBlastWindow);
    // Only the collider goes off; the blast object stays on until the whole trail is destroyed.
    if (area) area->SetEnabled(false);
    co_await engine::Seconds(kBlastWindow);
  }
}

// ---- The trail weapons ----

std::shared_ptr<DamageDealerInfo> TrailWeapon::TrailRecord() const {
  // attackData makes a new record on each call, so replacing the damage here leaves the blow's own
  // record alone. The trail's number also replaces the skin bonus and the critical increase: a
  // critical roll with a trail damage of 10 still deals 10.
  std::shared_ptr<DamageDealerInfo> record = attackData();
  record->damage = m_traiDamage;
  return record;
}

void TrailWeapon::SpawnTrail(std::shared_ptr<DamageDealerInfo> record) {
  if (!m_trail || !player) return;
  const float facing = HeroFacing(*this);
  const glm::vec3 hero = player->transform().position();
  engine::Object& trail = SpawnInLevel(*this, *m_trail, hero + glm::vec3(facing, 0, 0));
  if (auto* row = trail.GetComponent<BattleAxeTrail>())
    row->Init(enemyContactFilter, std::move(record), facing);
}

void BattleAxe::StartHit() {
  // IBaseHit leaves as soon as it sees canHit false, so this is set before the routine starts.
  canHit = true;
  // Without a parent this is null, and IBaseHit then reports to the record's attacker instead.
  engine::Object* hero = transform().parent() ? &transform().parent()->object() : nullptr;
  if (strainIndex == 0) {
    if (!m_clipFight.empty()) SoundManager::PlaySound(m_clipFight[0]);
    GameController::ShakeCameraWeak();
    StartRoutine(IBaseHit({enemyAttackArea, attackData(), hero, SendsContactPoint()}));
  } else if (strainIndex == 1) {
    if (m_clipFight.size() > 1) SoundManager::PlaySound(m_clipFight[1]);
    GameController::VibrateCustom(kHeavyVibration, kHeavyVibrationTime);
    // The trail rolls apart from the blow, so either can be critical without the other.
    std::shared_ptr<DamageDealerInfo> trail = TrailRecord();
    StartRoutine(IBaseHit({enemyAttackArea, attackData(), hero, SendsContactPoint()}));
    if (player && player->isGround()) SpawnTrail(std::move(trail));
  }
}

void BattleAxe::OnStrainFull() {
  GameController::ActivateInputTutorial(InputTutorialType::Hold, InputTutorialTarget::Fight, false);
}

void VerovBattleAxe::UpdateUpgradeDamage() {
  Weapon::UpdateUpgradeDamage();
  m_traiDamage = UpgradedDamage(m_traiDamage);
}

void VerovHammer::UpdateUpgradeDamage() {
  Weapon::UpdateUpgradeDamage();
  m_traiDamage = UpgradedDamage(m_traiDamage);
}

void VerovHammer::StartHit() {
  canHit = true;
  // The record is only stored here; ExtraAttack passes on a copy of the pointer, so it stays armed
  // until a later last step replaces it.
  if (StrikeComboStep(true) && IsLastComboStep()) trailData = TrailRecord();
}

void VerovHammer::ExtraAttack() {
  // No last step has armed a trail yet: there is no record to strike with, so nothing is released.
  if (trailData) SpawnTrail(trailData);
}

}  // namespace game
