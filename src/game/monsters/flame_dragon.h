#pragma once
// A flying dragon that, while the hero is in its range, moves between random points of an arc above him
// along curved flights, a new one every `m_changeFollowPositionDuration`, and every `m_shootDuration` stops
// to breathe an aimed fire bullet at him. Its two circles (the range it wakes in and the wider one it gives
// up at) are children whose contact relays send PlayerInRange and PlayerOutRange.

#include "engine/physics/collider.h"
#include "engine/scene/routine.h"
#include "game/monsters/frame/loop_sound.h"
#include "game/monsters/frame/walker.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterFlameDragon : public STObjectMonster {
 public:
  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_ATTACK = "attack";
  /// How far below the midpoint of a flight its arc bends about.
  static constexpr float kFlightPivotDrop = 2;

  glm::vec2 m_flySpeed{3, 3};  ///< Units a second per axis; its x sets how long a flight takes.
  float m_activeRange = 10;    ///< Radius of the circle it starts following in.
  float m_deactiveRange = 15;  ///< Radius of the circle it gives up at.
  engine::Ref<engine::CircleCollider> activeRangeCollider;
  engine::Ref<engine::CircleCollider> deactiveRangeCollider;
  float m_outerFollowRange = 5;  ///< The flight points: on a circle of this radius around the hero...
  float m_heightFromPlayer = 3;  ///< ...at least this high above him.
  float m_innerFollowRange = 2;
  int m_bodyDamage = 10;
  int m_bulletDamage = 10;
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  engine::Ref<STObjectDealDamage> m_bulletDamageDealer;  ///< On the bullet template.
  float m_shootDuration = 3;                             ///< Seconds between shots.
  float m_bulletSpeed = 10;
  float m_changeFollowPositionDuration = 1;  ///< Seconds between flights.
  engine::Ref<engine::Object> m_bullet;
  engine::Ref<engine::Transform> m_shotPoint;
  engine::Asset<engine::AudioClip> m_audioFly;
  engine::Asset<engine::AudioClip> m_audioShoot;
  engine::Asset<engine::AudioClip> m_audioDead;
  FIELDS(m_flySpeed, m_activeRange, m_deactiveRange, activeRangeCollider, deactiveRangeCollider,
         m_outerFollowRange, m_heightFromPlayer, m_innerFollowRange, m_bodyDamage, m_bulletDamage,
         m_bodyDamageDealer, m_bulletDamageDealer, m_shootDuration, m_bulletSpeed,
         m_changeFollowPositionDuration, m_bullet, m_shotPoint, m_audioFly, m_audioShoot, m_audioDead)
  METHODS(FollowPlayer, Idle)

  int direction() const { return m_facing.direction(); }
  bool moving() const { return m_moving; }
  bool playerInRange() const { return m_playerInRange; }
  bool flying() const { return static_cast<bool>(m_moveRoutine); }
  float slerpTime() const { return slerpTime_; }
  glm::vec2 destinationOffset() const { return m_destinationOffset; }
  engine::Object* lastBullet() const { return m_lastBullet.get(); }

  void FollowPlayer();
  void Idle();
  void BeginShoot();
  void Shoot();
  void FindNewFollowPosition(bool resetFollowTimer);
  void UpdateDirection(int direction) { m_facing.UpdateDirection(direction); }

  /// The fly loop: one at a time, riding with the monster.
  void PlaySoundFly(engine::Asset<engine::AudioClip> clip) { m_soundFly.Play(*this, clip); }
  void StopSoundFly() { m_soundFly.Stop(); }

  void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) override;
  void OnResumeAfterHit() override {}
  void Dead() override;
  void OnDeadFinish() override;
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
  void SetRanges(bool on);
  void StopFlight();
  void OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
  void OnAnimComplete(engine::TrackEntry& entry);
  engine::Routine IFly();

  WalkerFrame m_facing;  ///< Only its facing.
  float m_attackTimer = 0;
  float m_followTimer = 0;
  bool m_playerInRange = false;
  bool m_moving = false;
  glm::vec3 m_destination{0};
  glm::vec2 m_destinationOffset{0};
  float slerpTime_ = 0;
  engine::RoutineHandle m_moveRoutine;
  engine::Ref<engine::Object> m_lastBullet;
  LoopSound m_soundFly;
};

}  // namespace game
