#pragma once
// Keyboard, mouse and touch, as the frame sees them. The window's events (or a script) feed it before each
// frame; game code asks what is held and what changed this frame. The mouse is pointer 0, fingers 1 and up.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Key {
  Unknown,
  Left,
  Right,
  Up,
  Down,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  Shift,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Count
};

/// "left", "space", "s" ... as scripts name keys; Key::Unknown for anything else.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

struct Pointer {
  int id = 0;
  glm::vec2 position{0, 0};  ///< In window pixels, y down.
  bool held = false;
  bool pressed = false;   ///< Went down this frame.
  bool released = false;  ///< Went up this frame.
};

namespace Input {

bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
bool AnyKey();
/// Pointers that are down or changed this frame.
const std::vector<Pointer>& Pointers();
/// Text typed this frame.
const std::string& Text();

// Feeding, by the window or a script.
/// Clears what was "this frame" of the previous one; call before feeding a frame's events.
void NewFrame();
void SetKey(Key key, bool down);
void PointerDown(int id, glm::vec2 position);
void PointerMove(int id, glm::vec2 position);
void PointerUp(int id, glm::vec2 position);
void Type(std::string_view text);
/// Lets go of everything (the window lost focus).
void ReleaseAll();

/// Holding: while a full-screen card of an outside service is up, the game sees no keys, pointers or text, as
/// if nothing were touched. Holds nest; the card and the interface's hit testing read the real input through
/// Raw, so a press still reaches the card on top (which covers the game's controls).
void Hold();
void Unhold();
bool held();

namespace Raw {
bool GetKeyDown(Key key);
bool AnyKeyDown();
const std::vector<Pointer>& Pointers();
}  // namespace Raw

}  // namespace Input

}  // namespace engine
