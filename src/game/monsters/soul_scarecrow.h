#pragma once
// A scythe-wielding dasher that acts only once a summoner starts it. Its cycle: it dashes at the hero
// leaving afterimages, strikes with its scythe when he is within reach, dashes again for a second strike,
// rests facing him, and begins again. The scythe hurts whatever of the hero overlaps its area at the
// strike's event; the body hurts on contact. Hits never break the cycle.

#include <string_view>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterSoulScarecrow : public STObjectMonster {
 public:
  enum class BodyState { Idle = 0, Move = 1, Attack = 2 };

  static constexpr const char* ANIM_DASH = "dash";
  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_ATTACK = "attack";
  /// Strikes in one cycle before the rest.
  static constexpr int kStrikesPerCycle = 2;
  /// Beyond this many units to one side of the hero a dash turns to him.
  static constexpr float kTurnDistance = 1;
  /// Seconds between afterimages while dashing, and during a strike.
  static constexpr float kDashGhostInterval = 0.1f;
  static constexpr float kStrikeGhostInterval = 0.001f;

  float m_moveSpeed = 0;  ///< Units a second dashing.
  int m_scytheDamage = 20;
  int m_bodyDamage = 10;
  float m_idleTime = 2;                        ///< Seconds of rest after the second strike.
  engine::ContactFilter m_playerLayer;         ///< What the scythe's overlap finds.
  engine::Ref<engine::Collider> m_detectArea;  ///< Its relay calls ReachPlayer; on only while dashing.
  engine::Ref<engine::Collider> m_attackArea;  ///< The scythe's reach.
  engine::Ref<engine::Afterimage> m_skeletonGhost;
  engine::Ref<engine::Object> m_activeObject;  ///< Optional: destroyed when the behaviour starts.
  engine::Asset<engine::AudioClip> m_audioCut;
  FIELDS(m_moveSpeed, m_scytheDamage, m_bodyDamage, m_idleTime, m_playerLayer, m_detectArea, m_attackArea,
         m_skeletonGhost, m_activeObject, m_audioCut)
  METHODS(ReachPlayer, LookAtPlayer, StopMove, HitPlayer)

  BodyState currentState() const { return m_currentState; }
  int firstSkillCounter() const { return m_firstSkillCounter; }
  int direction() const { return m_direction; }

  /// The hero came within reach of a dash: strike, unless striking or resting.
  void ReachPlayer();
  /// Faces the hero: left when right of him, else right. The bar is not turned.
  void LookAtPlayer();
  void StopMove();
  /// Plays the animation looping and dashes, with the detect area on and afterimages.
  void Move(std::string_view animation);
  /// The scythe's hit on every "Player" collider in its area.
  void HitPlayer();

  void OnResumeAfterHit() override {}
  void Dead() override;
  void OnDeadFinish() override;
  void StartBehaviour() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void StartCycle();
  void Strike();
  void Ghosts(bool on, float interval = kDashGhostInterval);
  void OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
  void OnAnimComplete(engine::TrackEntry& entry);
  engine::Routine IDashNextFrame();
  engine::Routine IRest();

  engine::Ref<engine::Object> m_body;  ///< The child "body", hidden at death.
  engine::RoutineHandle m_cycle;
  BodyState m_currentState = BodyState::Idle;
  int m_firstSkillCounter = 0;
  int m_direction = 1;
  glm::vec2 m_baseScale{1, 1};
};

}  // namespace game
