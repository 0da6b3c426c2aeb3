#pragma once
// A burrowing monster. It waits above ground; when the hero enters its range it burrows, follows him
// underground with a spring-like pursuit for a while, stops, and bursts out with a jump that throws up
// earth. Underground it cannot be hurt. Its range stays where it began: it is moved out from under the
// mole when created, so that the mole is triggered only when the hero comes to that place.

#include "engine/physics/collider.h"
#include "engine/scene/layer_mask.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/monsters/frame/walker.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterStonewardenMole : public STObjectMonster {
 public:
  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_MOVE = "move";
  static constexpr const char* ANIM_BURROW = "skill_chuidat";
  static constexpr const char* ANIM_BURST = "skill_2_2";
  static constexpr const char* EVENT_READY = "ready";
  /// How far below its centre the mole looks for ground to throw earth from.
  static constexpr float kEarthReach = 10;
  /// Within this many units of the hero the pursuit slows by 15 % a step.
  static constexpr float kNearDistance = 0.5f;
  static constexpr float kNearDamping = 0.85f;

  int m_bodyDamage = 10;
  engine::LayerMask m_groundLayer;
  engine::LayerMask m_wallLayer;
  glm::vec2 m_activeRangeSize{1, 1};
  glm::vec2 m_activeRangeOffset{0, 0};
  float m_detectDelay = 0;      ///< Seconds after landing before the hero is noticed again.
  float m_trackTime = 0;        ///< Seconds of pursuit underground.
  float m_attackDelay = 0;      ///< Seconds between the end of the pursuit and the burst.
  float m_maxTrackSpeed = 0;    ///< Cap of the pursuit speed.
  float m_trackAccel = 0;       ///< Pursuit acceleration per unit of distance.
  float m_attackJumpForce = 0;  ///< Upward impulse of the burst.
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  engine::Ref<engine::BoxCollider> m_activeRangeCollider;
  engine::Ref<engine::Object> m_body;         ///< Hidden underground and at death.
  engine::Ref<engine::Object> m_boxHitter;    ///< Active only above ground.
  engine::Ref<engine::Object> m_objectEarth;  ///< The earth thrown up (a template with its own skeleton).
  engine::Ref<engine::SkeletonAnimation> m_earthSpine;
  engine::Asset<engine::AudioClip> m_audioBurrow;
  engine::Asset<engine::AudioClip> m_audioAttack;
  engine::Asset<engine::AudioClip> m_audioDead;
  FIELDS(m_bodyDamage, m_groundLayer, m_wallLayer, m_activeRangeSize, m_activeRangeOffset, m_detectDelay,
         m_trackTime, m_attackDelay, m_maxTrackSpeed, m_trackAccel, m_attackJumpForce, m_bodyDamageDealer,
         m_activeRangeCollider, m_body, m_boxHitter, m_objectEarth, m_earthSpine, m_audioBurrow,
         m_audioAttack, m_audioDead)

  bool isUnderground() const { return m_isUnderground; }
  bool moving() const { return m_moving; }
  bool canDetect() const { return m_canDetect; }
  float currentSpeed() const { return m_currentSpeed; }
  int direction() const { return m_walker.direction(); }
  engine::Object* effect() const { return m_effect.get(); }

  void UpdateDirection(int direction) { m_walker.UpdateDirection(direction); }
  void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) override;
  void OnResumeAfterHit() override {}
  void Dead() override;
  void OnDeadFinish() override;
  void Attack() override;
  void AttackComplete() override;
  void PlayerInRange(const engine::Ref<engine::Collider>& other) override;
  void StartBehaviour() override;
  void PauseBehaviour() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedUpdate() override;

 private:
  void TurnToHero();
  void OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
  void OnAnimComplete(engine::TrackEntry& entry);
  void Earth(const char* animation);
  void EndEarth();
  engine::Routine ITrack();
  engine::Routine IRearm();

  WalkerFrame m_walker;
  engine::Ref<engine::Object> m_effect;
  engine::RoutineHandle m_track;
  bool m_canDetect = true;
  bool m_moving = false;
  bool m_isUnderground = false;
  float m_currentSpeed = 0;
};

}  // namespace game
