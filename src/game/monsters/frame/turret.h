#pragma once
// What the standing turrets share: they never move, wake while the hero's body is inside their attack
// circle, count a shot timer each frame while he stays there, and then play their attack animation, whose
// events each fire; the timer stands still during that animation. A class gives only its aim and its shot.

#include <string_view>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterTurret : public STObjectMonster {
 public:
  static constexpr const char* ANIM_IDLE = "idle";

  int m_bodyDamage = 10;
  int m_bulletDamage = 10;
  float m_bulletSpeed = 10;
  float m_shotDuration = 3;  ///< Seconds of the hero in range between shots.
  float m_attackRange = 10;  ///< Radius of the attack circle.
  glm::vec3 m_attackAreaOffset{0};
  engine::Ref<engine::CircleCollider> m_attackRangeCollider;
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  engine::Ref<STObjectDealDamage> m_bulletDamageDealer;  ///< On the bullet template.
  engine::Ref<engine::Object> m_bullet;
  engine::Asset<engine::AudioClip> m_audioAttack;
  engine::Asset<engine::AudioClip> m_audioDead;
  FIELDS(m_bodyDamage, m_bulletDamage, m_bulletSpeed, m_shotDuration, m_attackRange, m_attackAreaOffset,
         m_attackRangeCollider, m_bodyDamageDealer, m_bulletDamageDealer, m_bullet, m_audioAttack,
         m_audioDead)

  float shotTimer() const { return m_shotTimer; }
  bool canAttack() const { return m_canAttack; }
  bool playerInRange() const { return m_playerInRange; }

  void Attack() override;
  void AttackComplete() override;
  void PlayerInRange(const engine::Ref<engine::Collider>& other) override;
  void PlayerOutRange(const engine::Ref<engine::Collider>& other) override;
  void OnDeadFinish() override;
  /// Plays the attack animation once; its completion ends the attack.
  void BeginShoot();
  /// Fires at once; each event of the attack animation calls it.
  virtual void Shoot() = 0;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  /// The name of the animation whose events fire.
  virtual std::string_view AttackAnimation() const = 0;
  /// Each frame the timer runs, before it counts.
  virtual void Aim() {}
  /// A bullet from `m_bullet` at `at`, turned along `direction`, under the turret's parent, launched.
  void Fire(glm::vec3 at, glm::vec2 direction);

 private:
  void OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
  void OnAnimComplete(engine::TrackEntry& entry);

  float m_shotTimer = 0;
  bool m_canAttack = false;
  bool m_playerInRange = false;
};

/// The signed angle in degrees from the left unit vector to `v`, counter-clockwise positive.
float AngleFromLeft(glm::vec2 v);

}  // namespace game
