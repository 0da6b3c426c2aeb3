#pragma once
// A ground monster that patrols its platform, turning at walls and edges, follows a hero inside its follow
// box at its run speed, and stings him with a short forward lunge when he enters its attack box. It walks
// in its "idle" animation. Its wall ray runs a unit below its centre: its spiny back sits high over short
// legs, so only what reaches down to its legs stops it.

#include "engine/physics/collider.h"
#include "engine/scene/layer_mask.h"
#include "game/monsters/frame/loop_sound.h"
#include "game/monsters/frame/sting.h"
#include "game/monsters/frame/walker.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterThornspike : public STObjectMonster {
 public:
  static constexpr const char* ANIM_IDLE = "idle";  ///< Standing and walking alike.
  static constexpr const char* ANIM_ATTACK = "attack";
  static constexpr const char* EVENT_ATTACK = "attack";  ///< Inside "attack": the lunge.
  /// Beyond this many units to one side of the hero a following thornspike turns to him.
  static constexpr float kTurnDistance = 1;
  /// How far under the centre the wall ray starts.
  static constexpr float kWallRayDrop = 1;

  int m_bodyDamage = 10;
  float m_walkSpeed = 3;  ///< Units a second on patrol.
  float m_runSpeed = 3;   ///< Units a second following.
  engine::LayerMask m_groundLayer;
  engine::LayerMask m_wallLayer;
  glm::vec2 m_followRangeSize{1, 1};
  glm::vec2 m_followRangeOffset{0, 0};
  glm::vec2 m_attackRangeSize{1, 1};  ///< The attack box keeps the size its template gives it.
  glm::vec2 m_attackRangeOffset{0, 0};
  int m_attackDamage = 15;  ///< The sting's hit box.
  float m_attackForwardMomentum = 10;
  float m_attackColliderDuration = 0.1f;  ///< Seconds the sting's hit box is on.
  float m_attackCooldown = 1;             ///< Seconds after a sting before the next may start.
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  engine::Ref<engine::Object> m_body;    ///< Hidden at death.
  engine::Ref<engine::Object> m_attack;  ///< The sting's hit box, on only during a lunge.
  engine::Ref<engine::BoxCollider> m_followRangeCollider;
  engine::Ref<engine::BoxCollider> m_attackRangeCollider;
  engine::Asset<engine::AudioClip> m_audioWalk;
  engine::Asset<engine::AudioClip> m_audioAttack;
  engine::Asset<engine::AudioClip> m_audioDead;
  FIELDS(m_bodyDamage, m_walkSpeed, m_runSpeed, m_groundLayer, m_wallLayer, m_followRangeSize,
         m_followRangeOffset, m_attackRangeSize, m_attackRangeOffset, m_attackDamage, m_attackForwardMomentum,
         m_attackColliderDuration, m_attackCooldown, m_bodyDamageDealer, m_body, m_attack,
         m_followRangeCollider, m_attackRangeCollider, m_audioWalk, m_audioAttack, m_audioDead)
  METHODS(PlayerDetect, PlayerUndetect, Patrol, Follow)

  bool moving() const { return m_moving; }
  bool following() const { return m_follow; }
  bool playerDetect() const { return m_playerDetect; }
  bool attackIsCooldown() const { return m_sting.cooling(); }
  int direction() const { return m_walker.direction(); }

  void Patrol();
  void Follow();
  void PlayerDetect(const engine::Ref<engine::Collider>& other);
  void PlayerUndetect(const engine::Ref<engine::Collider>& other);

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
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFixedUpdate() override;

 private:
  void Move(bool follow);
  void OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
  void OnAnimComplete(engine::TrackEntry& entry);

  WalkerFrame m_walker;
  StingFrame m_sting;
  LoopSound m_soundMove;
  bool m_moving = false;
  bool m_follow = false;
  bool m_playerDetect = false;
};

}  // namespace game
