#pragma once
// A ground fighter that changes stance on a clock. In its attack stance it walks at a hero inside its
// follow box and stings him with a short forward lunge when he enters its attack box; in its defence stance
// it stands, faces him and hops backward when he comes into its defence box. It takes one action, a sting
// or a dodge, in each stance period, and the clock stands still while it acts. It never walks, lunges or
// dodges over an edge. After its first sting it stays in the attacking body state, so that hits never
// replace its animations.

#include "engine/physics/collider.h"
#include "engine/scene/layer_mask.h"
#include "game/monsters/frame/sting.h"
#include "game/monsters/frame/walker.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterScorpion : public STObjectMonster {
 public:
  enum class Stance { Defense = 0, Attack = 1 };

  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_WALK = "walk";
  static constexpr const char* ANIM_ATTACK = "attack";
  static constexpr const char* ANIM_DODGE = "dodge";      ///< The hop backward.
  static constexpr const char* ANIM_DODGE_2 = "dodge_2";  ///< The landing.
  static constexpr const char* EVENT_ATTACK = "attack";   ///< Inside "attack": the lunge.
  /// Beyond this many units to one side of the hero it turns to him.
  static constexpr float kTurnDistance = 1;

  int m_bodyDamage = 10;
  float m_moveSpeed = 3;  ///< Units a second walking.
  engine::LayerMask m_groundLayer;
  glm::vec2 m_followRangeSize{1, 1};
  glm::vec2 m_followRangeOffset{0, 0};
  glm::vec2 m_attackRangeSize{1, 1};  ///< The attack box keeps the size its template gives it.
  glm::vec2 m_attackRangeOffset{0, 0};
  glm::vec2 m_defenseRangeSize{1, 1};  ///< The defence box keeps the size its template gives it.
  glm::vec2 m_defenseRangeOffset{0, 0};
  float m_stanceDuration = 3;  ///< Seconds of one stance period.
  int m_attackDamage = 15;     ///< The sting's hit box.
  float m_attackForwardMomentum = 30;
  float m_attackColliderDuration = 0.1f;  ///< Seconds the sting's hit box is on.
  float m_attackCooldown = 1;             ///< Seconds after a sting before the next may start.
  float m_dodgeCooldown = 0.5f;           ///< Seconds after a dodge before the next may start.
  float m_dodgeForce = 30;                ///< Backward impulse of the dodge.
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  engine::Ref<engine::Object> m_body;    ///< Hidden at death.
  engine::Ref<engine::Object> m_attack;  ///< The sting's hit box, on only during a lunge.
  engine::Ref<engine::BoxCollider> m_followRangeCollider;
  engine::Ref<engine::BoxCollider> m_attackRangeCollider;
  engine::Ref<engine::BoxCollider> m_defenseRangeCollider;
  engine::Asset<engine::AudioClip> m_audioAttack;
  engine::Asset<engine::AudioClip> m_audioDodge;
  engine::Asset<engine::AudioClip> m_audioDead;
  FIELDS(m_bodyDamage, m_moveSpeed, m_groundLayer, m_followRangeSize, m_followRangeOffset, m_attackRangeSize,
         m_attackRangeOffset, m_defenseRangeSize, m_defenseRangeOffset, m_stanceDuration, m_attackDamage,
         m_attackForwardMomentum, m_attackColliderDuration, m_attackCooldown, m_dodgeCooldown, m_dodgeForce,
         m_bodyDamageDealer, m_body, m_attack, m_followRangeCollider, m_attackRangeCollider,
         m_defenseRangeCollider, m_audioAttack, m_audioDodge, m_audioDead)
  METHODS(PlayerDetect, PlayerUndetect, PlayerInDefenseRange, Follow, Idle)

  Stance currentStance() const { return m_currentStance; }
  float stanceTimer() const { return m_stanceTimer; }
  bool inAction() const { return m_inAction; }
  bool didStanceAction() const { return m_didStanceAction; }
  bool moving() const { return m_moving; }
  bool playerDetect() const { return m_playerDetect; }
  bool attackIsCooldown() const { return m_sting.cooling(); }
  bool dodgeIsCooldown() const { return m_dodgeRest.active(); }
  int direction() const { return m_walker.direction(); }

  void PlayerDetect(const engine::Ref<engine::Collider>& other);
  void PlayerUndetect(const engine::Ref<engine::Collider>& other);
  void PlayerInDefenseRange(const engine::Ref<engine::Collider>& other);
  void Follow();
  void Idle();
  void UpdateStance(Stance stance);
  void Dodge();

  void OnResumeAfterHit() override {}
  void Dead() override;
  void OnDeadFinish() override;
  void Attack() override;
  void PlayerInRange(const engine::Ref<engine::Collider>& other) override;
  void StartBehaviour() override;
  void PauseBehaviour() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;

 private:
  void TurnToHeroBeyondReach();
  void OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
  void OnAnimComplete(engine::TrackEntry& entry);

  WalkerFrame m_walker;
  StingFrame m_sting;
  Cooldown m_dodgeRest;
  Stance m_currentStance = Stance::Attack;
  float m_stanceTimer = 0;
  bool m_inAction = false;
  bool m_didStanceAction = false;
  bool m_moving = false;
  bool m_playerDetect = false;
};

}  // namespace game
