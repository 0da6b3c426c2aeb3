#pragma once
// Pointer presses for the interface: the mouse and every finger at once. Each press goes to the topmost
// interface renderer under it and from there to the nearest Pointable up its tree; a renderer with none
// above it swallows the press, so covered controls get nothing.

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
};

/// Delivers the pointers of each frame, before the first-frame steps.
class PointerSystem {
 public:
  PointerSystem(World& world, Display& display);
  ~PointerSystem();
  /// The control a press at this pixel would reach, or null.
  Pointable* TargetAt(glm::vec2 pixel) const;

 private:
  void Run();
  glm::vec2 ToOutput(glm::vec2 window) const;

  World& world_;
  Display& display_;
  std::map<int, Ref<Pointable>> hovered_, pressed_;  // by pointer
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
