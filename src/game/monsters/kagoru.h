#pragma once
// The kagoru: a pouched monster that hops along its ground. When the hero comes within its attack box it
// releases a joey from its pouch, at most `m_maxChildCount` in its life, one a cool-down; it waits facing
// him while he stays there. When the first of its joeys dies it flies into a rage: another skin, hops about
// twice as fast, and it no longer waits. A joey hops on its own and punches the hero at close range.
// Neither sets `Attacking` for a release or a punch, so a hit then plays the base's pause and no more.

#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/event.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "game/monsters/frame/hopper.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

/// What the two share: the hop, its sensors and the hero's sighting by the follow box.
class STMonsterKagoruBase : public STObjectMonster {
 public:
  float m_moveSpeed = 5;  ///< Units of one hop, and how far ahead the sensors look.
  float m_jumpDuration = 0;
  float m_jumpDelay = 0;  ///< Seconds of crouch before the hop moves.
  float m_jumpHeight = 0;
  int m_bodyDamage = 10;
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  engine::LayerMask m_groundLayer;
  engine::LayerMask m_wallLayer;
  glm::vec2 m_attackAreaSize{5, 2};
  glm::vec2 m_followAreaSize{15, 2};
  engine::Ref<engine::BoxCollider> m_attackRange;
  engine::Ref<engine::BoxCollider> m_followRange;
  FIELDS(m_moveSpeed, m_jumpDuration, m_jumpDelay, m_jumpHeight, m_bodyDamage, m_bodyDamageDealer,
         m_groundLayer, m_wallLayer, m_attackAreaSize, m_followAreaSize, m_attackRange, m_followRange)
  METHODS(FollowPlayer, UnFollowPlayer, OnBounce)

  /// Raised at its death.
  engine::Event<> deadEvent;

  int direction() const { return m_hopper.direction(); }
  bool lookAtPlayer() const { return m_lookAtPlayer; }
  bool playerInAttackRange() const { return m_playerInAttackRange; }
  bool attackLock() const { return m_attackLock; }
  bool attackCooldown() const { return m_attackCooldown; }
  bool hopping() const { return static_cast<bool>(m_jumpSeq); }

  bool IsGrounded() { return m_hopper.IsGrounded(m_groundLayer); }
  void UpdateDirection(int direction) { m_hopper.UpdateDirection(direction); }
  /// Starts the hop tween (once the hop animation starts, grounded).
  void Jump();
  void FollowPlayer() { m_lookAtPlayer = true; }
  void UnFollowPlayer();
  void OnBounce(glm::vec2 velocity);

  void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) override;
  void OnResumeAfterHit() override {}
  void Dead() override;
  void OnDeadFinish() override;
  void PlayerInRange(const engine::Ref<engine::Collider>& other) override;
  void PlayerOutRange(const engine::Ref<engine::Collider>& other) override;
  /// Holds it where it is, its animation unchanged.
  void PauseBehaviour() override;

 protected:
  void OnCreate() override;
  virtual bool CheckWall() const = 0;
  bool CheckAbyss() const { return m_hopper.AbyssAhead(m_groundLayer, m_moveSpeed); }
  virtual void OnAnimStart(engine::TrackEntry& entry) = 0;
  virtual void OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) = 0;
  virtual void OnAnimComplete(engine::TrackEntry& entry) = 0;
  /// The landing of a hop.
  virtual void OnHopDone() {}
  /// The track's current animation ("" for none).
  std::string Current() const;

  HopperFrame m_hopper;
  engine::Ref<engine::Tween> m_jumpSeq;
  bool m_attackLock = false;
  bool m_lookAtPlayer = false;
  bool m_playerInAttackRange = false;
  bool m_attackCooldown = false;
};

class STMonsterKagoruChild;

class STMonsterKagoruParent : public STMonsterKagoruBase {
 public:
  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_RUN = "jump";
  static constexpr const char* ANIM_RUN_FAST = "jump_fast";
  static constexpr const char* ANIM_ANGRY = "angry";
  static constexpr const char* ANIM_SPAWN_CHILD = "tha_con";
  static constexpr const char* SKIN_CALM = "1";
  static constexpr const char* SKIN_ENRAGED = "2";
  /// What a rage makes of the hop's duration and delay.
  static constexpr float kRageHop = 0.48866665f;
  /// Hearing distance of the landing.
  static constexpr float kLandingDistance = 10;

  float m_attackCooldownTime = 2;                  ///< Seconds between releases.
  int m_maxChildCount = 3;                         ///< Joeys released over its whole life.
  engine::Ref<engine::Object> m_childPrefab;       ///< The joey.
  engine::Ref<engine::Transform> m_childStartPos;  ///< Where a released joey jumps out to.
  std::string m_childSkin = "3";                   ///< The joey in the pouch, worn over the body's skin.
  engine::Asset<engine::AudioClip> m_audioWalk;    ///< Each landing.
  FIELDS(m_attackCooldownTime, m_maxChildCount, m_childPrefab, m_childStartPos, m_childSkin, m_audioWalk)

  bool enraged() const { return m_enrage; }
  int childCount() const { return m_childCount; }
  const char* currentSkin() const { return m_enrage ? SKIN_ENRAGED : SKIN_CALM; }

  void Move();
  void StopMove();
  /// The release: not an `Attacking` attack.
  void Attack() override;
  void AttackComplete() override;
  void SpawnChild();
  void OnChildDied();
  void StartBehaviour() override;

 protected:
  void OnCreate() override;
  void OnFixedUpdate() override;
  bool CheckWall() const override;
  void OnAnimStart(engine::TrackEntry& entry) override;
  void OnAnimEvent(engine::TrackEntry& /*entry*/, const engine::SkeletonEvent& /*event*/) override {}
  void OnAnimComplete(engine::TrackEntry& entry) override;
  void OnHopDone() override;

 private:
  const char* HopAnimation() const { return m_enrage ? ANIM_RUN_FAST : ANIM_RUN; }
  void WearPouch(bool withJoey);
  engine::Routine IAttackCoolDown();

  bool m_enrage = false;
  bool m_angryQueued = false;  ///< A rage waits behind the release.
  engine::Ref<engine::TrackEntry> m_queuedHop;
  int m_childCount = 0;
};

class STMonsterKagoruChild : public STMonsterKagoruBase {
 public:
  static constexpr const char* ANIM_IDLE = "idle_con";
  static constexpr const char* ANIM_RUN = "jump_con";
  static constexpr const char* ANIM_ATTACK = "con_attack";
  static constexpr const char* ANIM_SPAWN = "tha_con";
  static constexpr const char* ANIM_ATTACK_EVENT = "attack";
  static constexpr const char* ANIM_SPAWN_EVENT = "spawn";
  static constexpr const char* ANIM_READY_EVENT = "ready";
  /// Seconds of the slide out of the pouch, and of the lunge.
  static constexpr float kSpawnSlide = 0.15f;
  static constexpr float kLunge = 0.05f;
  static constexpr float kPunchDistance = 10;  ///< Hearing distance of the punch.

  int m_punchDamage = 10;
  engine::Ref<STObjectDealDamage> m_fistDamageDealer;
  float m_attackCooldownTime = 0;               ///< Seconds between punches.
  float m_attackForwardDistance = 2;            ///< Units of the lunge.
  engine::Ref<engine::Collider> m_hitCollider;  ///< The fist: on only during the lunge.
  engine::Asset<engine::AudioClip> m_audioAttack;
  FIELDS(m_punchDamage, m_fistDamageDealer, m_attackCooldownTime, m_attackForwardDistance, m_hitCollider,
         m_audioAttack)

  /// Placed by its parent: where it jumps out to, its facing and its drawing order; paused until "ready".
  void SetUp(glm::vec3 startPos, int direction, int layerOrder);
  void Move();
  void StopMove() { m_hopper.StopMove(m_jumpSeq); }
  void Attack() override;
  void AttackComplete() override;
  void Punch();

 protected:
  void OnCreate() override;
  void OnFixedUpdate() override;
  bool CheckWall() const override { return m_hopper.WallAhead(m_wallLayer, m_moveSpeed); }
  void OnAnimStart(engine::TrackEntry& entry) override;
  void OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;
  void OnAnimComplete(engine::TrackEntry& entry) override;

 private:
  engine::Routine IAttackCoolDown();

  glm::vec3 m_startPos{0};
  engine::Ref<engine::Object> m_soundAttack;
};

}  // namespace game
