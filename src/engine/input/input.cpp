/*
 * Keeps one input state for the whole process, written by the feeding functions and read by the
 * queries. NewFrame drops the previous frame's changes, then SetKey, the pointer functions and
 * Type record events, which stay readable until the next NewFrame. While a hold is active the
 * queries outside Raw answer as if nothing were touched, yet the state beneath is still updated.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Indexed by Key's value, so the order must match the enum: Key::Left is 1 and entry 1 is "left".
// A name left out at the end would compile and give an empty entry.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "unknown", "left", "right", "up", "down", "space", "enter", "escape", "tab", "backspace", "shift", "a",
    "b",       "c",    "d",     "e",  "f",    "g",     "h",     "i",      "j",   "k",         "l",     "m",
    "n",       "o",    "p",     "q",  "r",    "s",     "t",     "u",      "v",   "w",         "x",     "y",
    "z",       "0",    "1",     "2",  "3",    "4",     "5",     "6",      "7",   "8",         "9"};

struct State {
  std::array<bool, static_cast<size_t>(Key::Count)> held{};
  std::array<bool, static_cast<size_t>(Key::Count)> down{};
  std::array<bool, static_cast<size_t>(Key::Count)> up{};
  std::vector<Pointer> pointers;
  std::string text;
  int holds = 0;
};

State& S() {
  static State state;
  return state;
}

// Adds the pointer when its id is new. The reference points into the vector, so use it before
// another pointer is added or erased.
Pointer& Find(int id) {
  auto& list = S().pointers;
  auto it = std::find_if(list.begin(), list.end(), [id](const Pointer& p) { return p.id == id; });
  if (it != list.end()) return *it;
  list.push_back(Pointer{id});
  return list.back();
}

size_t Index(Key k) { return static_cast<size_t>(k); }

}  // namespace

Key KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Key>(i);
  }
  return Key::Unknown;
}

std::string_view KeyName(Key key) { return kNames[Index(key)]; }

namespace Input {

bool GetKey(Key key) { return !held() && S().held[Index(key)]; }
bool GetKeyDown(Key key) { return !held() && S().down[Index(key)]; }
bool GetKeyUp(Key key) { return !held() && S().up[Index(key)]; }
bool AnyKey() {
  return !held() && std::any_of(S().held.begin(), S().held.end(), [](bool b) { return b; });
}
const std::vector<Pointer>& Pointers() {
  static const std::vector<Pointer> none;
  return held() ? none : S().pointers;
}
const std::string& Text() {
  static const std::string none;
  return held() ? none : S().text;
}

void Hold() { ++S().holds; }
void Unhold() {
  // An Unhold without a Hold is ignored; a negative count would swallow the next Hold.
  if (S().holds > 0) --S().holds;
}
bool held() { return S().holds > 0; }

namespace Raw {
bool GetKeyDown(Key key) { return S().down[Index(key)]; }
bool AnyKeyDown() {
  return std::any_of(S().down.begin(), S().down.end(), [](bool b) { return b; });
}
const std::vector<Pointer>& Pointers() { return S().pointers; }
}  // namespace Raw

void NewFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.text.clear();
  // A released pointer survives the frame of its release and goes here, one frame later. A mouse
  // that merely hovered goes too, and its next move adds it again.
  std::erase_if(s.pointers, [](const Pointer& p) { return !p.held; });
  for (Pointer& p : s.pointers) p.pressed = p.released = false;
}

void SetKey(Key key, bool down) {
  if (key == Key::Unknown) return;
  State& s = S();
  const size_t i = Index(key);
  // Edges are set on a change of state alone. A key pressed and released within one frame ends
  // with down and up both true and held false.
  if (down && !s.held[i]) s.down[i] = true;
  if (!down && s.held[i]) s.up[i] = true;
  s.held[i] = down;
}

void PointerDown(int id, glm::vec2 position) {
  Pointer& p = Find(id);
  p.position = position;
  p.held = true;
  p.pressed = true;
}

void PointerMove(int id, glm::vec2 position) {
  auto& list = S().pointers;
  auto it = std::find_if(list.begin(), list.end(), [id](const Pointer& p) { return p.id == id; });
  if (it != list.end()) {
    it->position = position;
  } else if (id == 0) {
    Find(0).position = position;  // the mouse is known even when no button is held
  }
}

void PointerUp(int id, glm::vec2 position) {
  Pointer& p = Find(id);
  p.position = position;
  p.held = false;
  p.released = true;
}

void Type(std::string_view text) { S().text += text; }

void ReleaseAll() {
  State& s = S();
  for (size_t i = 0; i < s.held.size(); ++i) {
    // Held keys get an up edge, so code waiting for a release still sees one.
    if (s.held[i]) s.up[i] = true;
    s.held[i] = false;
  }
  for (Pointer& p : s.pointers) {
    if (p.held) p.released = true;
    p.held = false;
  }
}

}  // namespace Input

}  // namespace engine
