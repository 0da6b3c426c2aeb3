#pragma once
// The hero's animation parameters: every state of the hero that the animation must know, written to the
// hero's animator. The controller writes through it and reads the grounded and wall flags back, so the
// animator is the one store of those flags. It also holds the hero's state machine (built by the controller
// on its first frame), the equipped weapon and the hero's parent, which weapons put their effects under.

#include <string>

#include "engine/animator/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/state_machine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/state/kinds.h"

namespace game {

class Weapon;

class STPlayerStats : public engine::Component {
 public:
  // The animator's parameters.
  static constexpr const char* M_VARIABLE_FIGHT = "Fight";           ///< trigger
  static constexpr const char* M_VARIABLE_IS_FIGHT = "IsFight";      ///< bool
  static constexpr const char* M_VARIABLE_IS_GROUND = "IsGround";    ///< bool
  static constexpr const char* M_VARIABLE_SPEED_X = "SpeedX";        ///< float
  static constexpr const char* M_VARIABLE_SPEED_Y = "SpeedY";        ///< float
  static constexpr const char* M_VARIABLE_HURT = "Hurt";             ///< trigger
  static constexpr const char* M_VARIABLE_IS_HURT = "IsHurt";        ///< bool
  static constexpr const char* M_VARIABLE_HURT_INDEX = "HurtIndex";  ///< int
  static constexpr const char* M_VARIABLE_IS_DEAD = "IsDead";        ///< bool
  static constexpr const char* M_VARIABLE_JUMP = "Jump";             ///< trigger
  static constexpr const char* M_VARIABLE_JUMP_INDEX = "JumpIndex";  ///< int
  static constexpr const char* M_VARIABLE_DASH = "Dash";             ///< trigger
  static constexpr const char* M_VARIABLE_IS_DASH = "IsDash";        ///< bool
  static constexpr const char* M_VARIABLE_FLIP = "Flip";             ///< trigger
  static constexpr const char* M_VARIABLE_IS_WALL = "IsWall";        ///< bool
  static constexpr const char* M_VARIABLE_IS_FINISH = "IsFinish";    ///< bool
  static constexpr const char* M_VARIABLE_IS_BLINK = "IsBlink";      ///< bool
  static constexpr const char* M_VARIABLE_DEAD = "Dead";             ///< trigger
  static constexpr const char* M_VARIABLE_FINISH = "Finish";         ///< trigger

  engine::Ref<engine::Animator> m_animator;
  FIELDS(m_animator)

  engine::Ref<engine::Transform> parent;  ///< The hero's parent at creation (the level).
  /// The hero's five states; the controller configures and builds it on its first frame.
  engine::StateMachine<STPlayerState> fsm;
  engine::Ref<Weapon> weapon;  ///< The equipped weapon.
  bool isMove = false;         ///< The animator is in its "Run" state.

  // Read back from the animator; writing true to either re-arms the weapon's hover.
  bool isGround() const;
  void SetIsGround(bool value);
  bool isWall() const;
  void SetIsWall(bool value);
  void SetSpeedX(float value);
  void SetSpeedY(float value);
  bool isDash() const;
  void SetIsDash(bool value);
  bool isFight() const;
  void SetIsFight(bool value);
  bool isHurt() const;
  void SetIsHurt(bool value);
  void SetIsDead(bool value);
  void SetIsBlink(bool value);
  /// Writes "IsFinish" and sets the trigger "Finish".
  void SetIsFinish(bool value);
  /// Writes "JumpIndex" and sets the trigger "Jump".
  void SetJumpIndex(int index);

  void Fight();
  void Hurt();
  void Dash();
  void Dead();
  void Finish();
  /// 0 for a ground or wall jump and a bounce, 1 for an air jump.
  void Jump(int index);
  void Flip();
  void ResetFire();
  void ClearTriggerFire();
  /// Destroys the equipped weapon's object and initialises the weapon on the new one.
  void UpdateWeapon(engine::Object& weaponObject);

 protected:
  void OnCreate() override;
};

}  // namespace game
