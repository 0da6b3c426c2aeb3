#pragma once
// A rock creature that rests until the hero comes within its range, then curls up and rolls along its
// facing. Rolling into a wall bounces it back and up, turns it round and shakes the camera near the hero;
// it uncurls when it lands and, while the hero is still in range, curls up and rolls at him again. With
// `hitStopAttack` a hit stops the roll. It hurts only by contact.

#include "engine/physics/collider.h"
#include "engine/scene/layer_mask.h"
#include "game/monsters/frame/loop_sound.h"
#include "game/monsters/frame/walker.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/hurt_flash_effect.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterRockBaldur : public STObjectMonster {
 public:
  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_ATTACK_1 = "attack1";  ///< Curling up.
  static constexpr const char* ANIM_ATTACK_2 = "attack2";  ///< Rolling.
  static constexpr const char* ANIM_ATTACK_3 = "attack3";  ///< Uncurling.
  /// The bounce off a wall leans this many degrees away from it.
  static constexpr float kBounceDegrees = 30;

  int m_bodyDamage = 10;
  float m_runSpeed = 3;  ///< Units a second rolling.
  engine::LayerMask m_groundLayer;
  engine::LayerMask m_wallLayer;
  glm::vec2 m_activeRangeSize{1, 1};
  glm::vec2 m_activeRangeOffset{0, 0};
  float m_shakeCameraDistance = 10;      ///< A wall bump this near the hero shakes the camera.
  float m_delayDetect = 0;               ///< Seconds after a roll before the hero is noticed again.
  float m_hitWallKnockbackStrength = 0;  ///< Impulse of the bounce at a wall.
  engine::Ref<HurtFlashEffect> m_flashEffect;
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  engine::Ref<engine::BoxCollider> m_activeRangeCollider;
  engine::Ref<engine::Object> m_body;
  engine::Asset<engine::AudioClip> m_audioRun;
  engine::Asset<engine::AudioClip> m_audioHitWall;
  engine::Asset<engine::AudioClip> m_audioDead;
  FIELDS(m_bodyDamage, m_runSpeed, m_groundLayer, m_wallLayer, m_activeRangeSize, m_activeRangeOffset,
         m_shakeCameraDistance, m_delayDetect, m_hitWallKnockbackStrength, m_flashEffect, m_bodyDamageDealer,
         m_activeRangeCollider, m_body, m_audioRun, m_audioHitWall, m_audioDead)
  METHODS(Idle)

  int direction() const { return m_walker.direction(); }
  bool moving() const { return m_moving; }
  bool canDetect() const { return m_canDetect; }

  void Idle();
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
  void Roll();
  void BumpWall();
  void OnAnimComplete(engine::TrackEntry& entry);
  engine::Routine IRearmDetect();

  WalkerFrame m_walker;
  LoopSound m_soundMove;
  bool m_canDetect = true;
  bool m_playerInRange = false;
  bool m_moving = false;
  bool m_hitWall = false;
  bool m_hitByWeapon = false;
};

}  // namespace game
