#pragma once
// The game screen's on-screen controls, with the keyboard as a fallback: they raise seven class-wide input
// actions that the hero (and the cart, and the progress widget) listen to. It never moves the hero itself.
// It starts stopped and hidden; the level-run hub switches it on and off.
//
// Keys: left and right arrows run, space or the up arrow jumps, S fights (held: charges), D dashes; O and P
// fire the trigger key "key-test" on and off. The buttons bind FightEnter and FightExit (press and release),
// FightOnclick, DashOnClick, and the pointer enter and exit of left, right and jump.

#include <string>

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/kinds.h"

namespace game {

class InputController : public engine::Component {
 public:
  static inline engine::Event<> leftAction;       ///< Every frame while left is held (left wins).
  static inline engine::Event<> rightAction;      ///< Every frame while right is held and left is not.
  static inline engine::Event<> releaseMove;      ///< Every frame while neither is held.
  static inline engine::Event<> jumpAction;       ///< Once a jump press.
  static inline engine::Event<> fightAction;      ///< Once a fight press.
  static inline engine::Event<> fightExitAction;  ///< Once a fight release that follows a press.
  static inline engine::Event<> dashAction;       ///< Once a dash press; the dash orb raises it too.

  engine::Ref<engine::Object> m_buttonJump, m_buttonFight, m_buttonDash;
  engine::Ref<engine::Object> m_tutorialHand;  ///< The tutorial hand: a skeleton on the canvas.
  std::string m_ballSkin, m_skinInButton, m_tempSkin;
  FIELDS(m_buttonJump, m_buttonFight, m_buttonDash, m_tutorialHand, m_ballSkin, m_skinInButton, m_tempSkin)
  METHODS(OnLeftPointerEnter, OnLeftPointerExit, OnRightPointerEnter, OnRightPointerExit, OnJumpPointerEnter,
          OnJumpPointerExit, FightOnclick, FightEnter, FightExit, DashOnClick)

  void OnLeftPointerEnter() { m_leftEnter = true; }
  void OnLeftPointerExit() { m_leftEnter = false; }
  void OnRightPointerEnter() { m_rightEnter = true; }
  void OnRightPointerExit() { m_rightEnter = false; }
  void OnJumpPointerEnter() { m_jumpEnter = true; }
  void OnJumpPointerExit() { m_jumpEnter = false; }
  void FightOnclick();
  void FightEnter();
  void FightExit();
  void DashOnClick();

  bool stopped() const { return m_stop; }

  /// Clears the class-wide actions' handlers (static state).
  static void Reset();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Stop(bool isFinish);
  void Resume();
  void OnReadyPlay();
  void OnActive(bool active);
  void OnActivateTutorial(InputTutorialType tutorialType, InputTutorialTarget target, bool toActive);
  void ClearFlags();

  bool m_stop = true;
  bool m_leftEnter = false, m_rightEnter = false, m_jumpEnter = false;
  bool m_fightEnter = false;
};

}  // namespace game
