/*
 * Drives two hopping monsters through a loop between the physics step and the skeleton's
 * callbacks. OnFixedUpdate chooses to attack, move or stand and sets or queues an animation; the
 * start of a run animation launches the hop, and its completion leads back to idle, from where the
 * next step chooses again. m_attackLock stops all choices until the attack animation completes,
 * while m_attackCooldown just holds back the next attack. The parent releases joeys, places each
 * with SetUp and listens to its deadEvent, which sends the parent into a rage.
 */
#include "game/monsters/kagoru.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/assets/level_manager.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/util/game_extension.h"
#include "game/monsters/frame/relays.h"
#include "game/player/hero/player_stats.h"

namespace game {

// ---- What both do ----

void STMonsterKagoruBase::OnCreate() {
  STObjectMonster::OnCreate();
  m_hopper.Init(*this, GetComponent<engine::BoxCollider>());
  if (m_attackRange) {
    m_attackRange->SetSize(m_attackAreaSize);
    m_attackRange->object().SetActive(true);
  }
  if (m_followRange) {
    m_followRange->SetSize(m_followAreaSize);
    m_followRange->object().SetActive(true);
  }
  if (m_bodyDamageDealer) m_bodyDamageDealer->UpdateDamage(m_bodyDamage);
  if (spine) {
    // The handlers are reached through this, so the parent's and the joey's own versions answer,
    // though the base class does the listening.
    Listen(spine->state().start, [this](engine::TrackEntry& entry) { OnAnimStart(entry); });
    Listen(spine->state().event, [this](engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
      OnAnimEvent(entry, event);
    });
    Listen(spine->state().complete, [this](engine::TrackEntry& entry) { OnAnimComplete(entry); });
  }
}

std::string STMonsterKagoruBase::Current() const {
  const engine::TrackEntry* entry = spine ? spine->state().GetCurrent(0) : nullptr;
  // An empty track gives an empty name, which matches no animation, so callers go on to set the
  // one they want.
  return entry ? entry->name() : std::string();
}

void STMonsterKagoruBase::Jump() {
  // Speed, height, duration and delay are read anew for each hop, so a change to them, such as the
  // rage's, shows from the next hop on. The sequence is kept so that a hit or a stop can end it
  // midway.
  m_jumpSeq = m_hopper.Hop(*this, m_moveSpeed, m_jumpHeight, m_jumpDuration, m_jumpDelay);
  m_jumpSeq->OnComplete([this] { OnHopDone(); });
}

void STMonsterKagoruBase::UnFollowPlayer() {
  m_lookAtPlayer = false;
  // An attack in progress keeps its facing; otherwise the current direction is applied again.
  if (bodyState != State::Attacking) UpdateDirection(direction());
}

void STMonsterKagoruBase::OnBounce(glm::vec2 velocity) {
  if (myRigidbody) myRigidbody->SetVelocity(velocity);
}

void STMonsterKagoruBase::PlayerInRange(const engine::Ref<engine::Collider>& /*other*/) {
  m_playerInAttackRange = true;
}

void STMonsterKagoruBase::PlayerOutRange(const engine::Ref<engine::Collider>& /*other*/) {
  m_playerInAttackRange = false;
}

void STMonsterKagoruBase::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  // The hop is ended before the base class handles the hit, or its tween would go on moving a
  // monster that has just been struck.
  if (m_jumpSeq) m_jumpSeq->Kill();
  m_jumpSeq = nullptr;
  STObjectMonster::OnHit(attackerInfor);
}

void STMonsterKagoruBase::Dead() {
  STObjectMonster::Dead();
  if (m_bodyDamageDealer) m_bodyDamageDealer->object().SetActive(false);
  StopAllRoutines();
  // Raised last, when the dealer is off and the routines have stopped, so listeners meet a monster
  // that has finished its own part of dying.
  deadEvent.Raise();
}

void STMonsterKagoruBase::OnDeadFinish() {
  STObjectMonster::OnDeadFinish();
  world().Destroy(object());
}

void STMonsterKagoruBase::PauseBehaviour() {
  // Taking the body out of the simulation keeps it where it is, and the cleared flag makes
  // OnFixedUpdate return at once.
  if (myRigidbody) myRigidbody->simulated = false;
  startBehaviour = false;
}

// ---- The parent ----

void STMonsterKagoruParent::OnCreate() {
  STMonsterKagoruBase::OnCreate();
  WearPouch(true);
}

// The pouch is just a skin: the joey's skin is mixed into the current one, or the current one is
// worn alone.
void STMonsterKagoruParent::WearPouch(bool withJoey) {
  if (!spine) return;
  if (withJoey) {
    GameExtension::SetMixSkin(*spine, currentSkin(), m_childSkin);
  } else {
    GameExtension::SetSkin(*spine, currentSkin());
  }
}

bool STMonsterKagoruParent::CheckWall() const {
  // Without a centre the hopper picks its own ray origin.
  if (!center) return m_hopper.WallAhead(m_wallLayer, m_moveSpeed);
  const glm::vec2 from(center->position());
  return m_hopper.WallAhead(m_wallLayer, m_moveSpeed, &from);
}

void STMonsterKagoruParent::OnFixedUpdate() {
  // In the air nothing is decided, so a hop runs to its landing before the next choice.
  if (isDead() || !startBehaviour || !IsGrounded() || m_attackLock) return;
  // m_childCount grows with each release and is not lowered when a joey dies, so the maximum
  // covers the parent's whole life: with a maximum of 2, the second release is the last.
  if (m_playerInAttackRange && !m_attackCooldown && m_childCount < m_maxChildCount) {
    Attack();
    return;
  }
  if (m_lookAtPlayer) m_hopper.FaceHero();
  // A calm parent stands still while the hero is in range and waits for its cooldown; an enraged
  // one keeps hopping even then.
  if (!m_playerInAttackRange || m_enrage) {
    Move();
  } else {
    StopMove();
  }
}

void STMonsterKagoruParent::Move() {
  if (CheckWall() || CheckAbyss()) m_hopper.Turn();
  // Queued behind what plays, once: a hop for every step behind a looping idle would pile up without end.
  if (!spine || Current() == HopAnimation() || (m_queuedHop && m_queuedHop->isActive())) return;
  // This queues the animation alone; the hop follows from OnAnimStart when the entry begins to
  // play.
  m_queuedHop = spine->AddAnimation(0, HopAnimation(), false, 0);
}

void STMonsterKagoruParent::StopMove() {
  m_hopper.StopMove(m_jumpSeq);
  // The test keeps a playing idle from being restarted at every physics step.
  if (spine && Current() != ANIM_IDLE) spine->SetAnimation(0, ANIM_IDLE, true);
}

void STMonsterKagoruParent::OnAnimStart(engine::TrackEntry& entry) {
  if (isDead() || (entry.name() != ANIM_RUN && entry.name() != ANIM_RUN_FAST)) return;
  // A run that begins in the air plays without a hop.
  if (IsGrounded()) Jump();
}

void STMonsterKagoruParent::OnHopDone() {
  SoundManager::PlaySound3D(m_audioWalk, kLandingDistance, false, glm::vec2(transform().position()));
}

void STMonsterKagoruParent::OnAnimComplete(engine::TrackEntry& entry) {
  if (entry.name() == ANIM_RUN || entry.name() == ANIM_RUN_FAST) {
    if (spine) spine->AddAnimation(0, ANIM_IDLE, true, 0);
  } else if (entry.name() == ANIM_SPAWN_CHILD) {
    AttackComplete();
  }
}

void STMonsterKagoruParent::Attack() {
  // The hop and its animation are ended first, so that the release set by SpawnChild is the last
  // animation put on the track.
  StopMove();
  m_attackLock = true;
  // Set here as well as in the routine. The lock ends with the release animation, the cooldown
  // after its own time, so the parent can move again before it can release again.
  m_attackCooldown = true;
  m_hopper.FaceHero();
  SpawnChild();
  StartRoutine(IAttackCoolDown());
}

void STMonsterKagoruParent::SpawnChild() {
  // Raised before SetUp, which takes the count as the joey's sorting order: the first joey gets 1,
  // the second 2, so later ones are drawn over earlier ones.
  ++m_childCount;
  WearPouch(false);
  if (m_childPrefab) {
    // Under the level, so that it goes with the level and not with its parent.
    engine::Object& joey =
        world().Instantiate(*m_childPrefab, transform().position(), LevelManager::LevelRootOf(object()));
    joey.transform().SetRotation(0);
    joey.SetActive(true);
    if (auto* child = joey.GetComponent<STMonsterKagoruChild>()) {
      const glm::vec3 start = m_childStartPos ? m_childStartPos->position() : transform().position();
      // Has to follow the joey's OnCreate, which writes its own position into the start position
      // that SetUp replaces.
      child->SetUp(start, direction(), m_childCount);
      Listen(child->deadEvent, &STMonsterKagoruParent::OnChildDied);
    }
  }
  // The completion of this animation is what calls AttackComplete and so frees m_attackLock.
  if (spine) spine->SetAnimation(0, ANIM_SPAWN_CHILD, false);
}

void STMonsterKagoruParent::AttackComplete() {
  STObjectMonster::AttackComplete();
  m_attackLock = false;
  if (spine) {
    // A rage that waited behind the release plays before the idle.
    if (m_angryQueued) {
      spine->SetAnimation(0, ANIM_ANGRY, false);
      spine->AddAnimation(0, ANIM_IDLE, true, 0);
    } else {
      spine->SetAnimation(0, ANIM_IDLE, true);
    }
  }
  // Cleared on both paths, so a rage is played once.
  m_angryQueued = false;
}

engine::Routine STMonsterKagoruParent::IAttackCoolDown() {
  m_attackCooldown = true;
  WearPouch(false);
  co_await engine::Seconds(m_attackCooldownTime);
  m_attackCooldown = false;
  // The joey shows in the pouch again just when another release is left: after the last one the
  // pouch stays empty.
  if (m_childCount < m_maxChildCount) WearPouch(true);
}

void STMonsterKagoruParent::OnChildDied() {
  // One rage for life. Without this test each further death would multiply the hop times again:
  // with a factor of 0.5, two deaths would leave a quarter.
  if (m_enrage || isDead()) return;
  m_enrage = true;
  if (spine) {
    if (m_attackLock) {
      // Setting the rage at once would cut off the release, whose completion frees m_attackLock,
      // and the parent would stay locked. It is queued instead, and the flag tells AttackComplete
      // to play it, because the SetAnimation there discards what is queued.
      spine->AddAnimation(0, ANIM_ANGRY, false, 0);
      m_angryQueued = true;
    } else {
      spine->SetAnimation(0, ANIM_ANGRY, false);
    }
  }
  m_jumpDuration *= kRageHop;
  m_jumpDelay *= kRageHop;
  WearPouch(false);
}

void STMonsterKagoruParent::StartBehaviour() {
  STObjectMonster::StartBehaviour();
  // The parent starts on cooldown, so a hero already in range is not met with a joey at once.
  StartRoutine(IAttackCoolDown());
  if (m_attackRange) m_attackRange->object().SetActive(true);
  if (m_followRange) m_followRange->object().SetActive(true);
}

// ---- The joey ----

void STMonsterKagoruChild::OnCreate() {
  STMonsterKagoruBase::OnCreate();
  m_startPos = transform().position();  // one placed alone leaps out where it stands
  if (m_fistDamageDealer) m_fistDamageDealer->UpdateDamage(m_punchDamage);
  if (m_hitCollider) m_hitCollider->object().SetActive(false);
}

void STMonsterKagoruChild::SetUp(glm::vec3 startPos, int direction, int layerOrder) {
  m_startPos = startPos;
  if (spine) spine->sortingOrder = layerOrder;
  UpdateDirection(direction);
  // The joey stays paused while its opening animation plays; the ready event in OnAnimEvent calls
  // StartBehaviour.
  PauseBehaviour();
}

void STMonsterKagoruChild::OnFixedUpdate() {
  if (isDead() || !startBehaviour || !IsGrounded() || m_attackLock) return;
  // Unlike its parent, a joey on cooldown keeps hopping even with the hero in range.
  if (!m_playerInAttackRange || m_attackCooldown) {
    Move();
  } else {
    Attack();
  }
}

void STMonsterKagoruChild::Move() {
  if (m_lookAtPlayer) m_hopper.FaceHero();
  if (CheckWall() || CheckAbyss()) {
    StopMove();
    m_hopper.Turn();
  }
  // Set just when something else plays, because each start of the run launches a hop; setting it
  // every step would start one after another.
  if (spine && Current() != ANIM_RUN) spine->SetAnimation(0, ANIM_RUN, true);
}

void STMonsterKagoruChild::OnAnimStart(engine::TrackEntry& entry) {
  if (!isDead() && entry.name() == ANIM_RUN && IsGrounded()) Jump();
}

void STMonsterKagoruChild::OnAnimEvent(engine::TrackEntry& /*entry*/, const engine::SkeletonEvent& event) {
  if (isDead()) return;
  if (event.name == ANIM_SPAWN_EVENT) {
    // Slides x alone to the start position, leaving the height to whatever else moves the joey.
    Tweens().MoveX(transform(), m_startPos.x, kSpawnSlide);
  } else if (event.name == ANIM_READY_EVENT) {
    StartBehaviour();
  } else if (event.name == ANIM_ATTACK_EVENT) {
    Punch();
  }
}

void STMonsterKagoruChild::OnAnimComplete(engine::TrackEntry& entry) {
  if (entry.name() == ANIM_RUN) {
    // The run is set as a loop, but its first completion swaps it for idle. The next grounded step
    // then sees another animation and sets the run again, which gives one hop per round.
    if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
  } else if (entry.name() == ANIM_ATTACK) {
    AttackComplete();
  }
}

void STMonsterKagoruChild::Attack() {
  StopMove();
  m_attackLock = true;
  m_attackCooldown = true;
  m_hopper.FaceHero();
  // The blow waits for this animation's attack event, which calls Punch; its completion ends the
  // attack.
  if (spine) spine->SetAnimation(0, ANIM_ATTACK, false);
}

void STMonsterKagoruChild::Punch() {
  if (m_hitCollider) m_hitCollider->object().SetActive(true);
  // The sound is not started again while the reference to the earlier one still holds.
  if (!m_soundAttack) {
    m_soundAttack =
        SoundManager::PlaySound3D(m_audioAttack, kPunchDistance, false, glm::vec2(transform().position()));
  }
  // Local x plus the signed distance: from 4 with a distance of 1.5, the lunge ends at 5.5 facing
  // right and at 2.5 facing left.
  const float to = transform().localPosition().x + m_attackForwardDistance * static_cast<float>(direction());
  engine::Ref<engine::Collider> fist = m_hitCollider;
  // The fist strikes for the length of the lunge. The callback captures its own reference rather
  // than the joey, and tests it in case the collider is gone.
  Tweens().LocalMoveX(transform(), to, kLunge).OnComplete([fist] {
    if (fist) fist->object().SetActive(false);
  });
}

void STMonsterKagoruChild::AttackComplete() {
  STObjectMonster::AttackComplete();
  m_attackLock = false;
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
  // The wait counts from the end of the punch, while the parent's counts from the start of its
  // release. The flag has been up since Attack, so no second punch slips in between.
  StartRoutine(IAttackCoolDown());
}

engine::Routine STMonsterKagoruChild::IAttackCoolDown() {
  m_attackCooldown = true;
  co_await engine::Seconds(m_attackCooldownTime);
  m_attackCooldown = false;
}

}  // namespace game
