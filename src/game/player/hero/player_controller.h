#pragma once
// The hero's movement and its five states. It turns the input bus's actions and the messages of level
// objects into running, ground jumps (with a short grace after an edge), one air jump, a wall cling with a
// slowed slide, wall jumps that push away from the wall, a timed dash with a cooldown, spring bounces,
// knockbacks, teleports and the finish stop; and drives the weapon through Fight, the hurt and blink, the
// death into Lock and the revival. Other objects find the hero by this component.
//
// Messages it takes by name: "OnBounce" (glm::vec2 velocity), "RenewDash", "OnActivateDash" (bool), "OnFlip",
// "OnSlideStart", "OnWeaponHit", "OnWeaponRepeat", "OnHitStart", "WallKnockback".

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/kinds.h"
#include "game/core/state/run_records.h"

namespace game {

class STPlayerStats;

class STPlayerController : public engine::Component {
 public:
  static constexpr const char* M_EVENT_JUMP_VIEW = "OnJumpView";
  static constexpr int M_MAX_AIR_JUMP = 1;
  static constexpr int M_MAX_AIR_DASH = 1;
  /// Seconds after a ground or wall jump in which another one is refused.
  static constexpr float kGroundJumpLock = 0.167f;

  glm::vec2 M_FACE_BOX{0.1f, 0.6f};          ///< Size of the wall probe.
  glm::vec2 M_FACE_BOX_OFFSET{0.35f, 0.5f};  ///< Its offset from the body (x toward the probe).
  float m_timeSaveCombo = 1;                 ///< Seconds a combo stays alive after a fight ends.
  float m_moveSpeed = 10;                    ///< Run speed, units a second.
  float m_jumpSpeed = 10;                    ///< Vertical speed of every jump.
  float m_baseKnockbackStrength = 20;        ///< Knockback speed when hurt; 0 stops the hero instead.
  float m_baseKnockbackTime = 0.25f;         ///< Seconds the input is ignored after it.
  float m_fightMoveRatio = 0.2f;             ///< Run speed factor while fighting.
  float m_lastTimeJumpFromGround = 0.05f;    ///< Grace for a ground jump after leaving the ground.
  float m_lastTimeJumpFromWall = 0.05f;      ///< Grace for a wall jump after leaving a wall.
  bool m_activeWall = false;                 ///< Wall cling is possible only when set.
  float m_wallKnockbackStrength = 10;        ///< Bounce back when the weapon strikes a wall.
  float m_wallKnockbackTime = 0.1f;
  float m_wallKnockbackDrag = 1;
  /// Divides the wall slide at first contact; the slowdown wears off over (stick - 1) seconds.
  float m_wallStick = 1;
  float m_wallBreakStrength = 10;  ///< Push away from the wall of a wall jump with no direction held.
  float m_wallBackStrength = 20;   ///< ... with a direction held.
  float m_wallBackSpeed = 2;       ///< How fast a held direction bends the jump back toward the wall.
  float m_dashSpeed = 20;
  float m_dashTimeDuration = 0.5f;
  float m_dashTimeIdle = 1;  ///< Ground-dash cooldown after a dash ends.
  engine::ContactFilter m_groundLayer;
  engine::LayerMask m_wallLayer;
  engine::Ref<engine::Rigidbody> m_physicBody;
  engine::Ref<engine::Collider> m_botBox;  ///< The feet.
  FIELDS(M_FACE_BOX, M_FACE_BOX_OFFSET, m_timeSaveCombo, m_moveSpeed, m_jumpSpeed, m_baseKnockbackStrength,
         m_baseKnockbackTime, m_fightMoveRatio, m_lastTimeJumpFromGround, m_lastTimeJumpFromWall,
         m_activeWall, m_wallKnockbackStrength, m_wallKnockbackTime, m_wallKnockbackDrag, m_wallStick,
         m_wallBreakStrength, m_wallBackStrength, m_wallBackSpeed, m_dashSpeed, m_dashTimeDuration,
         m_dashTimeIdle, m_groundLayer, m_wallLayer, m_physicBody, m_botBox)
  METHODS(OnBounce, RenewDash, OnActivateDash, OnFlip, OnSlideStart, OnWeaponHit, OnWeaponRepeat, OnHitStart,
          WallKnockback)

  /// Restarts the window in which movement input is ignored; 0 ends a running one.
  void IgnoreVelocity(float time);
  /// Pushes the hero away from the source (up and sideways) and ignores input for `time` seconds.
  void Knockback(glm::vec2 sourcePosition, float knockbackStrength, float time);

  // Messages.
  void OnBounce(glm::vec2 velocity);
  void RenewDash();
  void OnActivateDash(bool active);
  void OnFlip();
  void OnSlideStart();
  void OnWeaponHit();
  void OnWeaponRepeat();
  void OnHitStart();
  void WallKnockback();

  // Input (the input bus's actions).
  void OnMoveLeft() { OnMove(MoveDirection::Left); }
  void OnMoveRight() { OnMove(MoveDirection::Right); }
  void OnMoveStop();
  void OnJump();
  void OnDash();
  void OnFight();
  void OnFightExit();

  // What others read.
  STPlayerState state() const;
  /// +1 facing right, -1 facing left.
  float facing() const;
  bool grounded() const;
  bool onWall() const;
  bool locked() const { return state() == STPlayerState::Lock; }
  bool activeDash() const { return m_activeDash; }
  int airJumps() const { return m_airJumpCounter; }
  bool ignoringVelocity() const { return m_ignoreVelocity; }
  STPlayerStats& stats() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnDestroy() override;

 private:
  void BuildStateMachine();
  void OnMove(MoveDirection direction);
  void UpdateMove(bool isFlip);
  void UpdateFaceDirection();
  bool hurting() const { return state() == STPlayerState::Hurt; }
  bool dashing() const { return state() == STPlayerState::Dash; }
  bool fighting() const { return state() == STPlayerState::Fight; }
  bool ProbeWall(float vy, bool wasOnWall) const;

  // States (player_fight.cpp holds Fight, Hurt, death, revival and finish).
  void EnterFight();
  void ExitFight();
  void EnterHurt();
  void ExitHurt();
  void EnterDash();
  void ExitDash();
  void Die();
  void OnHurt(std::shared_ptr<DamageDealerInfo> damage);
  void OnImmunity(bool active, bool fromHit);
  void OnEquipWeapon(std::string skin);
  void OnRevive(std::optional<glm::vec2> position);
  void OnFinish(glm::vec2 startFinishPoint, glm::vec2 finishPoint);
  void OnTeleport(glm::vec3 destination);
  void OnMaskTeleClosed(glm::vec3 destination);
  void OnActiveInput(bool active);

  engine::Routine IIgnoreVelocity(float time);
  engine::Routine IClimb();
  engine::Routine IBounce();
  engine::Routine IImmunity(bool fromHit);
  engine::Routine ISaveCombo();
  engine::Routine IDash();
  engine::Routine IGroundJumped();
  engine::Routine IDashCooldown();
  engine::Routine IRevive();
  engine::Routine IFinish();

  bool m_activeDash = false;
  glm::vec3 m_baseScale{1, 1, 1};
  MoveDirection m_moveDirection = MoveDirection::None;
  MoveDirection m_moveInput = MoveDirection::None;
  float m_baseVelocX = 0;
  float m_extendVelocityX = 0;
  float m_velocityXMultiplier = 1;
  int m_airJumpCounter = 0;
  int m_airDashCounter = 0;
  bool m_groundJumped = false;
  bool m_lockChangeFaceDirection = false;
  bool m_bonusFight = false;
  bool m_activeFightInput = false;
  bool m_canRepeatFight = false;
  bool m_canDash = true;
  bool m_ignoreVelocity = false;
  std::shared_ptr<DamageDealerInfo> m_hitCache;
  float m_firstTimeLeaveGround = 0;
  float m_firstTimeLeaveWall = 0;
  float m_firstTimeWall = 0;
  MoveDirection m_lastWallDirection = MoveDirection::None;
  engine::Ref<engine::Collider> m_groundHits[1];
  engine::Ref<STPlayerStats> m_stats;
  engine::RoutineHandle m_timerIgnoreVelocity, m_timerClimb, m_timerBounce, m_timerImmunity, m_timerCombo,
      m_timerDash, m_timerGroundJumped, m_timerDashIdle, m_timerRevive, m_timerFinish;
};

}  // namespace game
