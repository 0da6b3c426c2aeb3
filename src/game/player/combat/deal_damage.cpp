/*
 * Turns contacts into hits. Trigger and collision callbacks both end in a class's Touch, which
 * checks the other object and passes on a damage record. The two dealers that hurt the hero reuse
 * one record, built by OnCreate or by an earlier UpdateDamage, whereas the box hitter builds a new
 * one for each box it touches.
 */
#include "game/player/combat/deal_damage.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "game/core/config/remote_config.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/player/combat/interactive.h"
#include "game/player/combat/level_power.h"

namespace game {

namespace {
std::shared_ptr<DamageDealerInfo> MakeRecord(int damage, engine::Transform& attacker) {
  auto record = std::make_shared<DamageDealerInfo>();
  record->damage = damage;
  record->attacker = &attacker;
  return record;
}
}  // namespace

void STObjectDealDamage::OnCreate() {
  // UpdateDamage may have run before creation; its record, with the damage set there, is then
  // kept.
  if (!m_infor) m_infor = MakeRecord(m_damage, transform());
}

void STObjectDealDamage::UpdateDamage(int damage) {
  if (IsNormalPlay()) {
    const float raise =
        static_cast<float>(RemoteConfig::levelsUpMonsterPower.GetDamageUp(FrontierLevelNumber()));
    // The raise is cut toward zero: damage 15 with a raise of 10 percent adds 1.5, taken as 1, and
    // gives 16.
    damage += static_cast<int>(std::trunc(raise / 100 * static_cast<float>(damage)));
  }
  m_damage = damage;
  if (!m_infor) m_infor = MakeRecord(damage, transform());
  // The record is changed in place, so holders of the pointer from an earlier hit see the new
  // damage too.
  m_infor->damage = damage;
}

void STObjectDealDamage::OnTriggerEnter(engine::Collider& other) { Touch(other.object()); }

void STObjectDealDamage::OnCollisionEnter(const engine::Collision& collision) {
  Touch(collision.otherObject());
}

void STObjectDealDamage::Touch(engine::Object& other) {
  if (m_infor && other.CompareTag(GameTag::PLAYER)) STGameController::HitPlayer(m_infor);
}

void STObjectDealDamageOverTime::OnCreate() {
  // When UpdateDamage came first, m_hasDamage stays false here; the first OnUpdate sets it, since
  // m_timer is still 0.
  if (m_infor) return;
  m_hasDamage = true;
  m_infor = MakeRecord(m_damage, transform());
}

void STObjectDealDamageOverTime::UpdateDamage(int damage, float duration) {
  m_damage = damage;
  m_duration = duration;
  if (!m_infor) m_infor = MakeRecord(damage, transform());
  m_infor->damage = damage;
}

void STObjectDealDamageOverTime::OnUpdate() {
  if (!m_hasDamage && engine::Time::time() >= m_timer) m_hasDamage = true;
}

void STObjectDealDamageOverTime::OnTriggerStay(engine::Collider& other) { Touch(other.object()); }

void STObjectDealDamageOverTime::OnCollisionStay(const engine::Collision& collision) {
  Touch(collision.otherObject());
}

void STObjectDealDamageOverTime::Touch(engine::Object& other) {
  if (!m_infor || !m_hasDamage || !other.CompareTag(GameTag::PLAYER)) return;
  // Cleared before the hit, so a second contact in the same frame does nothing. With m_duration
  // 0.5, a hit at 10.0 allows the next from the first update at or after 10.5.
  m_hasDamage = false;
  m_timer = engine::Time::time() + m_duration;
  STGameController::HitPlayer(m_infor);
}

void STObjectBoxHitter::OnTriggerEnter(engine::Collider& other) { Touch(other.object()); }

void STObjectBoxHitter::OnCollisionEnter(const engine::Collision& collision) {
  Touch(collision.otherObject());
}

void STObjectBoxHitter::Touch(engine::Object& other) {
  auto* box = other.GetComponent<STObjectInteractive>();
  if (!box || !box->BreaksOnBodyContact()) return;
  // The damage comes from maxHP, not from what is left: a box with maxHP 100 takes 100 even when
  // already damaged.
  auto record = MakeRecord(static_cast<int>(box->maxHP), transform());
  // The receiver must ask the std::any for exactly std::shared_ptr<DamageDealerInfo>; another
  // pointer type would not match.
  other.SendMessage("OnHit", std::any(record));
}

}  // namespace game
