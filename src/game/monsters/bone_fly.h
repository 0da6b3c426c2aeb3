#pragma once
// A flying monster that chases the hero, aiming a unit above him, for a few seconds, then pulls into its
// shell and hangs there: hits on the shell take nothing, throw sparks and push it less. After the pause it
// chases again while the hero stays in range. It hurts only by contact. Its two circles sense the hero:
// entering the smaller starts the chase, leaving the larger ends it.

#include <memory>

#include "engine/physics/collider.h"
#include "game/monsters/frame/loop_sound.h"
#include "game/monsters/frame/walker.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterBoneFly : public STObjectMonster {
 public:
  static constexpr const char* ANIM_FLY = "fly";
  static constexpr const char* ANIM_HIDE = "hide";
  static constexpr const char* ANIM_IDLE = "idle";
  /// Seconds a hit freezes the chase; seconds of rest between the shell and the next chase.
  static constexpr float kHitFreezeSeconds = 0.5f;
  static constexpr float kRestSeconds = 0.5f;
  /// Seconds a shell's spark lasts.
  static constexpr float kSparkSeconds = 3;
  /// Gravity of a dead fly: it drops.
  static constexpr float kDeadGravity = 5;

  float m_horizontalSpeed = 5;
  float m_verticalSpeed = 5;
  int m_bodyDamage = 10;
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  float m_flyTime = 2;   ///< Seconds of chase before it hides.
  float m_hideTime = 2;  ///< Seconds in the shell.
  float m_followRange = 10;
  glm::vec3 m_followRangeOffset{0, 0, 0};
  float m_unfollowRange = 20;
  engine::Ref<engine::CircleCollider> m_followArea;
  engine::Ref<engine::CircleCollider> m_unFollowArea;
  float m_shieldKnockbackStrenght = 50;  ///< Knockback while shielded.
  engine::Ref<engine::Object> m_fxHitWall;
  engine::Asset<engine::AudioClip> m_audioFly;
  engine::Asset<engine::AudioClip> m_audioDead;
  engine::Asset<engine::AudioClip> m_audioHitShiled;
  FIELDS(m_horizontalSpeed, m_verticalSpeed, m_bodyDamage, m_bodyDamageDealer, m_flyTime, m_hideTime,
         m_followRange, m_followRangeOffset, m_unfollowRange, m_followArea, m_unFollowArea,
         m_shieldKnockbackStrenght, m_fxHitWall, m_audioFly, m_audioDead, m_audioHitShiled)

  bool flying() const { return m_flying; }
  bool shielded() const { return m_shield; }
  bool hitting() const { return m_hitting; }
  int direction() const { return m_walker.direction(); }

  void FollowPlayer();
  void Idle();
  void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) override;
  void OnResumeAfterHit() override {}
  void Dead() override;
  void OnDeadFinish() override;
  void PlayerInRange(const engine::Ref<engine::Collider>& other) override;
  void PlayerOutRange(const engine::Ref<engine::Collider>& other) override;

 protected:
  void OnCreate() override;
  void OnFixedUpdate() override;

 private:
  static bool IsBody(const engine::Ref<engine::Collider>& other);
  void OnHitShield();
  void StopSequences();
  engine::Routine IHide();
  engine::Routine IHit();

  WalkerFrame m_walker;
  LoopSound m_soundFly;
  engine::RoutineHandle m_hide, m_hit;
  float m_baseKnockbackStrenght = 0;
  float m_flyTimer = 0;
  bool m_playerInRange = false;
  bool m_flying = false;
  bool m_shield = false;
  bool m_hitting = false;
};

}  // namespace game
