#pragma once
// Pointer presses for the interface: the mouse and every finger at once, each with its own enter, exit,
// press, release and click. Each press goes to the topmost interface renderer under it that takes presses
// and from there to the nearest Pointable up its tree (and every other one on that object); a renderer with
// none above it swallows the press, so covered controls get nothing. Renderers that take no presses: an image
// or label with raycastTarget off, and everything under a group that is faded out or does not block. A group
// that is not interactable swallows presses. A pointer that moves far enough while pressed drags: the nearest
// Pointable above the press that takes drags (a scroll view, a slider) gets the drag, and a press of another
// control is let go.

#include <glm/glm.hpp>
#include <map>
#include <memory>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

class Display;
class DrawPass;

struct PointerEvent {
  int pointer = 0;        ///< 0 the mouse, 1 and up fingers.
  glm::vec2 pixel{0, 0};  ///< Where, in output pixels.
  glm::vec2 delta{0, 0};  ///< Moved since the last frame, in output pixels.
  glm::vec2 press{0, 0};  ///< Where it went down.
};

/// The base of components that take pointer presses.
class Pointable : public Component {
 public:
  bool raycastTarget = true;  ///< False: it takes no presses.
  FIELDS(raycastTarget)

 protected:
  friend class PointerSystem;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  /// Released over the same control that was pressed.
  virtual void OnPointerClick(const PointerEvent&) {}
  /// Whether it takes drags that start on it or under it.
  virtual bool TakesDrags() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

/// Delivers the pointers of each frame, before the first-frame steps.
class PointerSystem {
 public:
  PointerSystem(World& world, Display& display);
  ~PointerSystem();
  /// The control a press at this pixel would reach, or null.
  Pointable* TargetAt(glm::vec2 pixel) const;
  /// The object of the topmost renderer that takes a press at this pixel, or null.
  Object* HitAt(glm::vec2 pixel) const;
  /// Output pixels that a pressed pointer moves before it drags.
  float dragThreshold() const;

 private:
  struct State {
    Ref<Pointable> hovered, pressed, dragged;
    Ref<Object> hit;  // under the press
    glm::vec2 press{0, 0}, last{0, 0};
    bool down = false, dragging = false;
  };
  void Run();
  glm::vec2 ToOutput(glm::vec2 window) const;
  static Pointable* TargetFrom(Object* hit);
  static Pointable* DragTargetFrom(Object* hit);

  World& world_;
  Display& display_;
  std::map<int, State> pointers_;  // by pointer
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
