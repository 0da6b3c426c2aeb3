/*
 * Turns what happens to the hero into animator parameters. An action such as an attack, a hurt or
 * a dash sets a bool that lasts until it is cleared, and a trigger that starts the animation; the
 * controller clears the fight and hurt bools when it leaves those states. Ground and wall contact
 * is passed on to the equipped weapon as well. The weapon may be null, so it is checked before
 * use.
 */
#include "game/player/hero/player_stats.h"

#include "engine/scene/world.h"
#include "game/player/weapons/weapon.h"

namespace game {

// Effects placed under this parent stay where they were made instead of moving with the hero.
void STPlayerStats::OnCreate() { parent = transform().parent(); }

bool STPlayerStats::isGround() const { return m_animator->GetBool(M_VARIABLE_IS_GROUND); }

void STPlayerStats::SetIsGround(bool value) {
  m_animator->SetBool(M_VARIABLE_IS_GROUND, value);
  // This runs at each write of true, not just when the flag changes.
  if (value && weapon) weapon->UnFreeze();
}

bool STPlayerStats::isWall() const { return m_animator->GetBool(M_VARIABLE_IS_WALL); }

void STPlayerStats::SetIsWall(bool value) {
  m_animator->SetBool(M_VARIABLE_IS_WALL, value);
  if (value && weapon) weapon->UnFreeze();
}

void STPlayerStats::SetSpeedX(float value) { m_animator->SetFloat(M_VARIABLE_SPEED_X, value); }
void STPlayerStats::SetSpeedY(float value) { m_animator->SetFloat(M_VARIABLE_SPEED_Y, value); }
bool STPlayerStats::isDash() const { return m_animator->GetBool(M_VARIABLE_IS_DASH); }
void STPlayerStats::SetIsDash(bool value) { m_animator->SetBool(M_VARIABLE_IS_DASH, value); }
bool STPlayerStats::isFight() const { return m_animator->GetBool(M_VARIABLE_IS_FIGHT); }
void STPlayerStats::SetIsFight(bool value) { m_animator->SetBool(M_VARIABLE_IS_FIGHT, value); }
bool STPlayerStats::isHurt() const { return m_animator->GetBool(M_VARIABLE_IS_HURT); }
void STPlayerStats::SetIsHurt(bool value) { m_animator->SetBool(M_VARIABLE_IS_HURT, value); }
void STPlayerStats::SetIsDead(bool value) { m_animator->SetBool(M_VARIABLE_IS_DEAD, value); }
void STPlayerStats::SetIsBlink(bool value) { m_animator->SetBool(M_VARIABLE_IS_BLINK, value); }

void STPlayerStats::SetIsFinish(bool value) {
  m_animator->SetBool(M_VARIABLE_IS_FINISH, value);
  m_animator->SetTrigger(M_VARIABLE_FINISH);
}

void STPlayerStats::SetJumpIndex(int index) {
  // The index is written first, so that it is in place when the trigger starts a jump.
  m_animator->SetInt(M_VARIABLE_JUMP_INDEX, index);
  m_animator->SetTrigger(M_VARIABLE_JUMP);
}

void STPlayerStats::Fight() {
  // Cleared here at once, without waiting for the view to report that the animator has left "Run".
  isMove = false;
  SetIsFight(true);
  m_animator->SetTrigger(M_VARIABLE_FIGHT);
}

void STPlayerStats::Hurt() {
  isMove = false;
  SetIsHurt(true);
  m_animator->SetInt(M_VARIABLE_HURT_INDEX, 0);
  m_animator->SetTrigger(M_VARIABLE_HURT);
}

void STPlayerStats::Dash() {
  SetSpeedX(0);
  SetIsDash(true);
  m_animator->SetTrigger(M_VARIABLE_DASH);
}

// Clears what an interrupted dash, attack or immunity may have left set. IsHurt is not touched
// here; ExitHurt clears it.
void STPlayerStats::Dead() {
  SetIsDead(true);
  SetIsDash(false);
  SetIsFight(false);
  SetSpeedX(0);
  SetIsBlink(false);
  isMove = false;
  m_animator->SetTrigger(M_VARIABLE_DEAD);
}

// Sets no trigger: the finish animation waits for SetIsFinish, which the controller calls after
// landing.
void STPlayerStats::Finish() {
  SetIsDash(false);
  SetIsFight(false);
  SetIsBlink(false);
  isMove = false;
}

void STPlayerStats::Jump(int index) { SetJumpIndex(index); }
void STPlayerStats::Flip() { m_animator->SetTrigger(M_VARIABLE_FLIP); }

void STPlayerStats::ResetFire() {
  SetIsFight(false);
  // Withdraws a trigger the animator has not used yet, which could otherwise start an attack
  // later.
  m_animator->ResetTrigger(M_VARIABLE_FIGHT);
}

void STPlayerStats::ClearTriggerFire() { m_animator->ResetTrigger(M_VARIABLE_FIGHT); }

void STPlayerStats::UpdateWeapon(engine::Object& weaponObject) {
  // The comparison keeps a weapon that is passed in again from being destroyed just before it is
  // initialised.
  if (weapon && &weapon->object() != &weaponObject) world().Destroy(weapon->object());
  weapon = weaponObject.GetComponent<Weapon>();
  if (weapon) weapon->Init(object());
}

}  // namespace game
