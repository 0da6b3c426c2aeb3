#pragma once
// A walking monster that patrols its ground and, when the hero enters its range, winds up and charges in a
// straight line until it crashes into a wall; the crash stuns it and shakes the camera when the hero is
// near. It charges again at once while the hero stays in range. A charging pig runs off edges and falls.

#include "engine/physics/collider.h"
#include "engine/scene/layer_mask.h"
#include "game/monsters/frame/loop_sound.h"
#include "game/monsters/frame/walker.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterBonePig : public STObjectMonster {
 public:
  static constexpr const char* ANIM_WALK = "walk";
  static constexpr const char* ANIM_ATTACK = "attack";  ///< The wind-up.
  static constexpr const char* ANIM_RUN = "run";        ///< The charge.
  static constexpr const char* ANIM_HIT = "hit";        ///< The crash.

  int m_bodyDamage = 10;
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  float m_walkSpeed = 3;  ///< Units a second on patrol.
  float m_runSpeed = 3;   ///< Units a second charging.
  engine::LayerMask m_groundLayer;
  engine::LayerMask m_wallLayer;
  glm::vec2 m_activeRangeSize{1, 1};
  glm::vec2 m_activeRangeOffset{0, 0};
  engine::Ref<engine::BoxCollider> m_activeRangeCollider;
  float m_shakeCameraDistance = 10;  ///< A crash this near the hero shakes the camera.
  engine::Ref<engine::Object> m_body;
  engine::Asset<engine::AudioClip> m_audioWalk;
  engine::Asset<engine::AudioClip> m_audioRun;
  engine::Asset<engine::AudioClip> m_audioHitWall;
  engine::Asset<engine::AudioClip> m_audioDead;
  FIELDS(m_bodyDamage, m_bodyDamageDealer, m_walkSpeed, m_runSpeed, m_groundLayer, m_wallLayer,
         m_activeRangeSize, m_activeRangeOffset, m_activeRangeCollider, m_shakeCameraDistance, m_body,
         m_audioWalk, m_audioRun, m_audioHitWall, m_audioDead)

  int direction() const { return m_walker.direction(); }
  bool moving() const { return m_moving; }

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
  void Patrol();
  void Charge();
  void Crash();
  void OnAnimComplete(engine::TrackEntry& entry);

  WalkerFrame m_walker;
  LoopSound m_soundMove;
  bool m_moving = false;
  bool m_playerInRange = false;
};

}  // namespace game
