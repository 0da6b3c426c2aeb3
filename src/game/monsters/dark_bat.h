#pragma once
// A bat that sleeps until the hero comes near, wakes, then hovers about him at random points of an arc
// above his head. After some seconds of hovering it climbs to a closer arc and dives to a point just above
// him, stabbing down with its needle. Its wake and give-up circles are children that move with it; their
// contact relays send PlayerInRange and PlayerOutRange.

#include "engine/physics/collider.h"
#include "engine/scene/routine.h"
#include "game/monsters/frame/loop_sound.h"
#include "game/monsters/frame/walker.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterDarkBat : public STObjectMonster {
 public:
  static constexpr const char* ANIM_GET_UP = "get up";
  static constexpr const char* ANIM_FLY = "fly";
  static constexpr const char* ANIM_ATTACK = "attack";
  static constexpr const char* ANIM_IDLE = "idle";
  /// Seconds after a hit during which the bat does not move on.
  static constexpr float kHitFreeze = 0.5f;
  /// Within this distance of its destination the bat has arrived.
  static constexpr float kArrival = 0.2f;
  /// The dive point: this far to the bat's side of the hero and this high above him.
  static constexpr float kDiveSide = 0.5f;
  static constexpr float kDiveHeight = 4;

  glm::vec2 m_flySpeed{3, 3};          ///< Units a second per axis while hovering.
  glm::vec2 m_readyAttackSpeed{6, 6};  ///< Units a second per axis climbing to the attack arc and diving.
  float m_attackDuration = 5;          ///< Seconds of hovering before an attack.
  int m_bodyDamage = 10;
  int m_needleDamage = 10;
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  engine::Ref<STObjectDealDamage> m_needleDamageDealer;  ///< On only during the strike.
  float m_followRangeLower = 7;       ///< The hover arc: at least this high above the hero...
  float m_followRangeHigher = 10;     ///< ...on a circle of this radius around him.
  float m_readyAttackRangeLower = 4;  ///< The attack arc, likewise.
  float m_readyAttackRangeHigher = 6;
  engine::Ref<engine::CircleCollider> activeRangeCollider;    ///< Wakes it.
  engine::Ref<engine::CircleCollider> deactiveRangeCollider;  ///< Leaving it, the hero is out of range.
  engine::Asset<engine::AudioClip> m_audioFly;
  engine::Asset<engine::AudioClip> m_audioAttack;
  engine::Asset<engine::AudioClip> m_audioDead;
  FIELDS(m_flySpeed, m_readyAttackSpeed, m_attackDuration, m_bodyDamage, m_needleDamage, m_bodyDamageDealer,
         m_needleDamageDealer, m_followRangeLower, m_followRangeHigher, m_readyAttackRangeLower,
         m_readyAttackRangeHigher, activeRangeCollider, deactiveRangeCollider, m_audioFly, m_audioAttack,
         m_audioDead)
  METHODS(FollowPlayer, Idle, UpdateActiveAreaSize, UpdateDeactiveSize)

  int direction() const { return m_facing.direction(); }
  bool awake() const { return m_wakeUp; }
  bool moving() const { return m_moving; }
  bool readyAttack() const { return m_readyAttack; }
  bool playerInRange() const { return m_playerInRange; }
  glm::vec2 destinationOffset() const { return m_destinationOffset; }
  glm::vec3 destination() const { return m_destination; }

  void FollowPlayer();
  void Idle();
  void WakeUp();
  void UpdateDirection(int direction);
  void FindNewFollowPosition(float lower, float higher);
  void FindNewAttackPosition();
  void UpdateActiveAreaSize(float radius);
  void UpdateActiveAreaOffset(float x, float y);
  void UpdateDeactiveSize(float radius);

  /// The fly loop: one at a time, riding with the monster.
  void PlaySoundFly(engine::Asset<engine::AudioClip> clip) { m_soundFly.Play(*this, clip); }
  void StopSoundFly() { m_soundFly.Stop(); }

  void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) override;
  void OnResumeAfterHit() override {}
  void Dead() override;
  void OnDeadFinish() override;
  void Attack() override;
  void AttackComplete() override;
  void PlayerInRange(const engine::Ref<engine::Collider>& other) override;
  void PlayerOutRange(const engine::Ref<engine::Collider>& other) override;
  void StartBehaviour() override;
  void PauseBehaviour() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;

 private:
  void FaceHero();
  void SetRanges(bool on);
  void OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
  void OnAnimComplete(engine::TrackEntry& entry);
  engine::Routine IHit();

  WalkerFrame m_facing;  ///< Only its facing: a flyer has no ground sensors.
  bool m_playerInRange = false;
  bool m_wakeUp = false;
  bool m_moving = false;
  bool m_hitting = false;
  bool m_readyAttack = false;
  float m_attackTimer = 0;
  glm::vec3 m_destination{0};
  glm::vec2 m_destinationOffset{0};
  glm::vec2 m_currentSpeed{3, 3};
  engine::RoutineHandle m_hit;
  LoopSound m_soundFly;
};

}  // namespace game
