/*
 * Turns touches and key presses into the class's static actions. The pointer handlers only set
 * held flags, the left and right keys change the same two run flags, and OnUpdate reads them once
 * a frame to raise the run, jump and release actions. The fight and dash handlers raise theirs
 * directly. m_stop silences all of these raises, and GameController's events set and clear it.
 */
#include "game/player/input/input_controller.h"

#include "engine/base/static_state.h"
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "game/core/events/game_controller.h"

namespace game {

STATIC_STATE(InputController);

void InputController::Reset() {
  // A fold over the comma operator clears each event passed in. An event added to the class has to
  // join the list below as well, or its handlers survive a reset.
  auto clear = [](auto&... events) { (events.Clear(), ...); };
  clear(leftAction, rightAction, releaseMove, jumpAction, fightAction, fightExitAction, dashAction);
}

void InputController::OnCreate() {
  Listen(GameController::stopPlayerEvent, &InputController::Stop);
  Listen(GameController::resumePlayerEvent, &InputController::Resume);
  Listen(GameController::readyPlayEvent, &InputController::OnReadyPlay);
  Listen(GameController::activeInputEvent, &InputController::OnActive);
  Listen(GameController::activateInputTutorialEvent, &InputController::OnActivateTutorial);
  // The object hides itself only after the listeners are in place: readyPlayEvent or
  // activeInputEvent has to reach it while it is off to switch it back on.
  object().SetActive(false);
}

void InputController::OnStart() {
  if (m_buttonFight) m_buttonFight->SetActive(true);
  // Nothing grants the dash button yet: the dash comes from the dash orb.
  if (m_buttonDash)
    m_buttonDash->SetActive(engine::KeyValueStore::Game().GetInt("first-boss-killed", 0) != 0);
}

void InputController::OnEnable() {
  ClearFlags();
  if (m_buttonFight) m_buttonFight->SetActive(true);
}

void InputController::OnApplicationPause(bool) {
  ClearFlags();
  engine::UiLayout::Rebuild(object());
}

void InputController::ClearFlags() {
  m_leftEnter = false;
  m_rightEnter = false;
  m_jumpEnter = false;
}

void InputController::Stop(bool) {
  // Dropping the held flags here and in Resume keeps a direction held at the stop from running on
  // afterwards.
  m_stop = true;
  ClearFlags();
}

void InputController::Resume() {
  m_stop = false;
  ClearFlags();
}

void InputController::OnReadyPlay() {
  m_stop = false;
  object().SetActive(true);
}

void InputController::OnActive(bool active) {
  m_stop = !active;
  object().SetActive(active);
}

void InputController::FightOnclick() {
  if (!m_stop) fightAction.Raise();
}

void InputController::FightEnter() {
  // m_fightEnter pairs presses with releases: a second press before FightExit is dropped, and so
  // is a release without a press.
  if (m_stop || m_fightEnter) return;
  m_fightEnter = true;
  fightAction.Raise();
}

void InputController::FightExit() {
  if (m_stop || !m_fightEnter) return;
  m_fightEnter = false;
  fightExitAction.Raise();
}

void InputController::DashOnClick() {
  if (!m_stop) dashAction.Raise();
}

void InputController::OnUpdate() {
  using engine::Key;
  using engine::Input::GetKey;
  using engine::Input::GetKeyDown;
  using engine::Input::GetKeyUp;
  if (m_stop) return;
  if (GetKeyDown(Key::Left)) m_leftEnter = true;
  if (GetKeyDown(Key::Right)) m_rightEnter = true;
  // Releases are read after presses, so a key pressed and let go within one frame leaves its flag
  // false and raises no run.
  if (GetKeyUp(Key::Left)) m_leftEnter = false;
  if (GetKeyUp(Key::Right)) m_rightEnter = false;

  if (m_leftEnter) {
    leftAction.Raise();
  } else if (m_rightEnter) {
    rightAction.Raise();
  }
  if (m_jumpEnter || GetKeyDown(Key::Space) || GetKeyDown(Key::Up)) {
    jumpAction.Raise();
    m_jumpEnter = false;  // a held jump button jumps once a press
  }
  // The keys are asked as well as the flags: after ClearFlags a key still held down has a false
  // flag, yet the move does not count as released.
  if (!m_leftEnter && !m_rightEnter && !GetKey(Key::Left) && !GetKey(Key::Right)) releaseMove.Raise();

  if (GetKeyDown(Key::O)) GameController::DoTrigger("key-test", true);
  if (GetKeyDown(Key::P)) GameController::DoTrigger("key-test", false);
  if (GetKeyDown(Key::S)) fightAction.Raise();
  if (GetKeyUp(Key::S)) fightExitAction.Raise();
  if (GetKeyDown(Key::D)) dashAction.Raise();
}

}  // namespace game
