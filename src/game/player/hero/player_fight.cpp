// The hero's fight, hurt, death, revival and finish: the states Fight, Hurt and Lock of the controller.

#include "engine/scene/time.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/util/approximately.h"
#include "game/player/hero/player_controller.h"
#include "game/player/hero/player_stats.h"
#include "game/player/weapons/weapon.h"

namespace game {

// ---- Fight ----

void STPlayerController::OnFight() {
  // Without a built state machine, without a weapon or while locked, the press is dropped and does
  // not count as held.
  if (!m_stats->fsm.built() || locked() || !m_stats->weapon) return;
  // The held button is remembered even when this press starts nothing: EnterFight reads it later
  // to choose between charging and striking at once.
  m_activeFightInput = true;
  Weapon& weapon = *m_stats->weapon;
  // Past the repeat point a press strikes immediately. Within a fight it calls EnterFight
  // directly, because the state is Fight already and stays so.
  if (m_canRepeatFight) {
    if (fighting()) {
      EnterFight();
    } else {
      m_stats->fsm.Change(STPlayerState::Fight);
    }
  } else if (fighting()) {
    // A press before the repeat point is queued for OnWeaponRepeat; being a flag, it holds one
    // attack however often the button is pressed. The last combo step queues nothing: with 3
    // steps, index 1 (below 2) queues and index 2 does not.
    const int steps = static_cast<int>(weapon.weaponCombos.size());
    if (weapon.hasCombo() && weapon.comboIndex >= steps - 1) return;
    m_bonusFight = true;
  }
}

void STPlayerController::OnFightExit() {
  // Cleared before the checks, so that a release while locked still counts and a later fight does
  // not begin as a charge.
  m_activeFightInput = false;
  if (locked() || !m_stats->weapon) return;
  if (m_stats->weapon->hasStrain && m_stats->weapon->straining) m_stats->weapon->Fight();
}

void STPlayerController::EnterFight() {
  m_bonusFight = false;
  m_canRepeatFight = false;
  m_velocityXMultiplier = m_fightMoveRatio;
  m_stats->Fight();
  if (m_moveInput != MoveDirection::None) UpdateMove(true);
  // A fight that starts keeps the combo alive, whatever the weapon.
  StopRoutine(m_timerCombo);
  if (!m_stats->weapon) return;
  Weapon& weapon = *m_stats->weapon;
  weapon.ResetDefault();
  if (!weapon.hasStrain) {
    if (weapon.hasCombo()) {
      weapon.ComboUpdate();
    } else {
      weapon.Fight();
    }
  } else if (m_activeFightInput) {
    // The button is still down: the weapon charges, and OnFightExit strikes on release. If it was
    // released while the attack was queued, the branch below strikes at once.
    weapon.Strain();
  } else {
    weapon.Fight();
  }
}

void STPlayerController::OnWeaponHit() {
  if (fighting()) m_lockChangeFaceDirection = true;
}

void STPlayerController::OnWeaponRepeat() {
  // Set before the state check, so that a repeat signal arriving after the fight was left still
  // allows the next one.
  m_canRepeatFight = true;
  if (!fighting()) return;
  m_lockChangeFaceDirection = false;
  UpdateFaceDirection();
  if (m_bonusFight && STGameModel::m_hp > 0 && !locked()) EnterFight();
}

void STPlayerController::ExitFight() {
  m_velocityXMultiplier = 1;
  m_stats->SetIsFight(false);
  m_lockChangeFaceDirection = false;
  UpdateFaceDirection();
  if (m_stats->weapon) m_stats->weapon->CancelStrainIfNeeded();
  StopRoutine(m_timerCombo);
  // The combo outlives the attack by m_timeSaveCombo seconds: an EnterFight within that time stops
  // this timer, otherwise ISaveCombo resets the combo.
  m_timerCombo = StartRoutine(ISaveCombo());
}

engine::Routine STPlayerController::ISaveCombo() {
  co_await engine::Seconds(m_timeSaveCombo);
  m_bonusFight = false;
  if (m_stats->weapon) m_stats->weapon->ResetCombo();
}

void STPlayerController::OnEquipWeapon(std::string) {
  m_bonusFight = false;
  // The old weapon goes with its attack or charge: nothing would end the fight.
  if (fighting()) m_stats->fsm.Change(STPlayerState::Other);
}

// ---- Hurt and death ----

void STPlayerController::OnHurt(std::shared_ptr<DamageDealerInfo> damage) {
  if (!m_stats->fsm.built() || locked()) return;
  // Stored before the state changes, because OnHitStart takes the attacker from it once the
  // animator enters its hurt state.
  m_hitCache = std::move(damage);
  if (hurting()) {
    // Hurt cannot be entered again: a lethal hit while hurt still kills.
    if (STGameModel::m_hp <= 0) Die();
    return;
  }
  m_stats->fsm.Change(STPlayerState::Hurt);
}

void STPlayerController::EnterHurt() {
  if (m_stats->weapon) {
    m_stats->weapon->CancelStrainIfNeeded();
    m_stats->weapon->ResetCombo();
  }
  m_bonusFight = false;
  if (STGameModel::m_hp <= 0) {
    Die();
  } else {
    m_stats->Hurt();
  }
}

void STPlayerController::ExitHurt() {
  m_stats->SetIsHurt(false);
  m_moveDirection = MoveDirection::None;
}

void STPlayerController::Die() {
  m_stats->Dead();
  m_baseVelocX = 0;
  m_extendVelocityX = 0;
  if (m_stats->weapon) m_stats->weapon->CancelStrainIfNeeded();
  m_stats->fsm.Change(STPlayerState::Lock);
}

void STPlayerController::OnHitStart() {
  if (Approximately(m_baseKnockbackStrength, 0)) {
    m_physicBody->SetVelocity({0, 0});
    return;
  }
  // A hit whose attacker is gone pushes nobody.
  if (m_hitCache && m_hitCache->attacker) {
    Knockback(glm::vec2(m_hitCache->attacker->position()), m_baseKnockbackStrength, m_baseKnockbackTime);
  }
}

void STPlayerController::OnImmunity(bool active, bool fromHit) {
  if (locked()) return;
  StopRoutine(m_timerImmunity);
  if (active) m_timerImmunity = StartRoutine(IImmunity(fromHit));
}

engine::Routine STPlayerController::IImmunity(bool fromHit) {
  // With fromHit set, the loop first waits for Hurt to begin and then for it to end, so the
  // blinking time counts from the end of the hurt. Without it, a hero who is not hurt blinks at
  // once.
  while (hurting() || fromHit) {
    if (locked()) co_return;  // a lethal hit goes from Hurt to Lock at once
    if (hurting()) fromHit = false;
    co_await engine::EndOfFrame();
  }
  if (locked()) co_return;
  m_stats->SetIsBlink(true);
  co_await engine::Seconds(STGameConstant::IMMUNITY_TIME);
  m_stats->SetIsBlink(false);
  // The handle is dropped before the hub is told, so that an OnImmunity raised by that call cannot
  // stop the routine that is making it.
  m_timerImmunity = {};
  STGameController::UpdatePlayerImmunity(false, false);
}

// ---- Revival and finish ----

void STPlayerController::OnRevive(std::optional<glm::vec2>) {
  m_canDash = true;
  m_baseVelocX = 0;
  m_extendVelocityX = 0;
  m_moveDirection = MoveDirection::None;
  m_stats->SetIsDead(false);
  StopRoutine(m_timerRevive);
  m_timerRevive = StartRoutine(IRevive());
  // The state leaves Lock right away, but the player is resumed by IRevive, once the hero stands
  // on the ground.
  m_stats->fsm.Change(STPlayerState::Other);
}

engine::Routine STPlayerController::IRevive() {
  while (!grounded()) co_await engine::EndOfFrame();
  GameController::ResumePlayer();
}

void STPlayerController::OnFinish(glm::vec2, glm::vec2) {
  m_stats->fsm.Change(STPlayerState::Lock);
  m_stats->Finish();
  StopRoutine(m_timerFinish);
  m_timerFinish = StartRoutine(IFinish());
}

engine::Routine STPlayerController::IFinish() {
  // Sideways motion stops while the fall goes on, so a hero who finishes in the air lands first
  // and gets the finish animation then.
  m_physicBody->SetVelocity({0, m_physicBody->velocity().y});
  while (!grounded()) co_await engine::EndOfFrame();
  m_stats->SetIsFinish(true);
}

}  // namespace game
