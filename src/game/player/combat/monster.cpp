/*
 * Adds monster behaviour on top of the damageable base: creation, hits and death each run the base
 * step first and then their own part. The remote raise is applied once, at creation. Death reports
 * to the hub before the drops are thrown out, while the two pause hooks switch the body's
 * simulation and the acting flag together.
 */
#include "game/player/combat/monster.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/player/combat/level_power.h"

namespace game {

void STObjectMonster::OnCreate() {
  STObjectInteractive::OnCreate();
  if (!IsNormalPlay()) return;
  // The remote value is a percentage of the template's own maximum: 200 hit points with a raise of
  // 15 become 230.
  maxHP +=
      maxHP * static_cast<float>(RemoteConfig::levelsUpMonsterPower.GetHpUp(FrontierLevelNumber())) / 100;
  // Refilled after the raise, or the monster would start below its new maximum.
  m_currentHP = maxHP;
}

void STObjectMonster::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  const bool wasDead = isDead();
  STObjectInteractive::OnHit(attackerInfor);
  // Goes on only for the hit that turned a living monster dead, so striking a corpse does not
  // shake the camera again.
  if (wasDead || !isDead() || !m_attackerCache) return;
  // A gone attacker counts as none: it was no hero.
  const auto& attacker = m_attackerCache->attacker;
  if (attacker && attacker->object().CompareTag(GameTag::PLAYER)) GameController::ShakeCamera();
}

void STObjectMonster::Dead() {
  STObjectInteractive::Dead();
  GameController::MonsterDead(&object());
  DropItem();
}

void STObjectMonster::Attack() { bodyState = State::Attacking; }

void STObjectMonster::AttackComplete() { bodyState = State::Normal; }

void STObjectMonster::PlayerInRange(const engine::Ref<engine::Collider>& /*other*/) {}

void STObjectMonster::PlayerOutRange(const engine::Ref<engine::Collider>& /*other*/) {}

void STObjectMonster::StartBehaviour() {
  if (myRigidbody) myRigidbody->simulated = true;
  startBehaviour = true;
}

void STObjectMonster::PauseBehaviour() {
  if (myRigidbody) myRigidbody->simulated = false;
  startBehaviour = false;
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
}

void STObjectMonster::DropItem() {
  engine::Object* parent = object().parent();
  for (const auto& item : deadDropItems) {
    if (!item) continue;
    engine::Object& drop =
        world().Instantiate(*item, transform().position(), parent ? &parent->transform() : nullptr);
    drop.transform().SetRotation(0);
    drop.SetActive(true);
    if (auto* body = drop.GetComponent<engine::Rigidbody>()) {
      // The upper bound of the whole-number range is exclusive, hence the + 1 that lets kDropMaxX
      // itself come up.
      const int x = engine::Random::Range(kDropMinX, kDropMaxX + 1);
      body->AddForce(glm::vec2(static_cast<float>(x), kDropY), engine::ForceMode::Impulse);
    }
  }
}

}  // namespace game
