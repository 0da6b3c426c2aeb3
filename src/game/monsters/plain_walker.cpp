/*
 * Drives a walker that patrols its platform until it dies. While it is alive and started, each
 * fixed step passes the speed and layers to the shared walker frame, which works on the body. The
 * walking sound is separate: it starts once and must be stopped at death or removal.
 */
#include "game/monsters/plain_walker.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"

namespace game {

namespace {
constexpr float kStandingSpeed = 1e-5f;  ///< Below this a walker stands.
}

void STMonsterPlainWalker::OnCreate() {
  STObjectMonster::OnCreate();
  m_walker.Init(*this, GetComponent<engine::BoxCollider>());
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_bodyDamage);
}

void STMonsterPlainWalker::OnStart() {
  // The absolute value makes a negative speed count as walking: -5 starts the sound, 0 does not.
  // Nothing else in this class starts it later.
  if (std::abs(m_moveSpeed) > kStandingSpeed && myRigidbody && myRigidbody->simulated && !isDead()) {
    m_soundWalk.Play(*this, m_audioWalk, false);  // it stays where the walk began
  }
}

void STMonsterPlainWalker::OnDestroy() {
  STObjectMonster::OnDestroy();
  // Dead stops the loop as well; this covers a walker removed without dying.
  m_soundWalk.Stop();
}

void STMonsterPlainWalker::OnFixedUpdate() {
  if (isDead() || !startBehaviour || !myRigidbody) return;
  if (!myRigidbody->simulated) return;  // turning waits for the body too
  m_walker.Patrol(*myRigidbody, m_moveSpeed, m_groundLayer, m_wallLayer, true, 0);
}

void STMonsterPlainWalker::UpdateDirection(int direction) {
  if (!myRigidbody || !myRigidbody->simulated) return;
  m_walker.UpdateDirection(direction, 0);
}

void STMonsterPlainWalker::Dead() {
  STObjectMonster::Dead();
  StopAllRoutines();
  if (m_audioDead) SoundManager::PlaySound(m_audioDead);
  m_soundWalk.Stop();
}

void STMonsterPlainWalker::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  world().Destroy(object());
}

void STMonsterPlainWalker::PauseBehaviour() {
  STObjectMonster::PauseBehaviour();
  if (spine) spine->SetAnimation(0, ANIM_WALK, true);
}

}  // namespace game
