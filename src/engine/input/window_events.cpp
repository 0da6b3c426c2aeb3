/*
 * Drains SDL's event queue once per frame and turns it into calls on Input, returning the quit and
 * pause news to the caller. PumpWindowEvents starts the input frame before the first event, so it
 * has to run before game code asks for input. The list of fingers lives across calls, which lets a
 * touch keep its pointer number from down to up.
 */
#include "engine/input/window_events.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace engine {

namespace {

// Letters and digits are mapped by distance, which relies on both being consecutive in Key: SDLK_c
// - SDLK_a is 2, and Key::A + 2 is Key::C.
Key FromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  switch (k) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    default: return Key::Unknown;
  }
}

// Fingers are pointers 1 and up, each taking the lowest free number; the mouse is pointer 0.
std::vector<SDL_FingerID>& Fingers() {
  static std::vector<SDL_FingerID> fingers;
  return fingers;
}

// A freed place holds -1 and is reused before the list grows. With fingers 1 and 2 down, lifting
// the first frees number 1 for the next touch while the other stays 2. Without add, an unknown
// finger gives -1.
int FingerPointer(SDL_FingerID finger, bool add) {
  std::vector<SDL_FingerID>& fingers = Fingers();
  for (size_t i = 0; i < fingers.size(); ++i) {
    if (fingers[i] == finger) return static_cast<int>(i) + 1;
  }
  if (!add) return -1;
  for (size_t i = 0; i < fingers.size(); ++i) {
    if (fingers[i] == -1) {
      fingers[i] = finger;
      return static_cast<int>(i) + 1;
    }
  }
  fingers.push_back(finger);
  return static_cast<int>(fingers.size());
}

void ReleaseFinger(int pointer) {
  if (pointer > 0 && pointer <= static_cast<int>(Fingers().size())) Fingers()[pointer - 1] = -1;
}

// SDL reports touches as fractions of the window: x 0.5 in a window 800 wide is pixel 400. If the
// window is not found, the result is (0, 0).
glm::vec2 FingerPixels(const SDL_TouchFingerEvent& e) {
  SDL_Window* window = SDL_GetWindowFromID(e.windowID);
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  return {e.x * static_cast<float>(w), e.y * static_cast<float>(h)};
}

}  // namespace

WindowEvents PumpWindowEvents() {
  WindowEvents out;
  Input::NewFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.quit = true; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Repeats are skipped because, after ReleaseAll, a repeat from a key still down would
        // count as a new press.
        if (!e.key.repeat) Input::SetKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT: Input::Type(e.text.text); break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can also report touches as mouse events; taking those would make one finger act as
        // pointer 0 too.
        if (e.button.which != SDL_TOUCH_MOUSEID) Input::PointerDown(0, {e.button.x, e.button.y});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) Input::PointerUp(0, {e.button.x, e.button.y});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) Input::PointerMove(0, {e.motion.x, e.motion.y});
        break;
      case SDL_FINGERDOWN:
        Input::PointerDown(FingerPointer(e.tfinger.fingerId, true), FingerPixels(e.tfinger));
        break;
      case SDL_FINGERMOTION: {
        const int p = FingerPointer(e.tfinger.fingerId, false);
        if (p > 0) Input::PointerMove(p, FingerPixels(e.tfinger));
        break;
      }
      case SDL_FINGERUP: {
        const int p = FingerPointer(e.tfinger.fingerId, false);
        if (p > 0) Input::PointerUp(p, FingerPixels(e.tfinger));
        // The number is freed after PointerUp has used it; -1 for an unknown finger is ignored.
        ReleaseFinger(p);
        break;
      }
      case SDL_WINDOWEVENT:
        // The last event of the batch wins: minimised and then restored reports false.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.paused = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) out.paused = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::ReleaseAll();
        break;
      default: break;
    }
  }
  return out;
}

}  // namespace engine
