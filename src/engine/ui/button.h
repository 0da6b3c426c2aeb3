#pragma once
// A button of the menu kit: pressed, it sinks a little; released over itself, it springs back and calls
// the bound method. A button that is not interactable is greyed and takes no presses.

#include "engine/render/renderers.h"
#include "engine/scene/binding.h"
#include "engine/ui/pointer.h"

namespace engine {

class Button : public Pointable {
 public:
  MethodBinding onClick;
  bool interactable = true;
  float pressedScale = 0.92f;  ///< Scale of the pressed look.
  Color disabledColor{0.62f, 0.6f, 0.66f, 0.85f};
  FIELDS(onClick, interactable, pressedScale, disabledColor)
  METHODS(SetInteractable)

  void SetInteractable(bool value);
  bool pressed() const { return pressed_; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  void ApplyLook();

  glm::vec3 baseScale_{1, 1, 1};
  float scale_ = 1;     // current factor of the look
  float velocity_ = 0;  // of the spring back
  bool pressed_ = false;
  std::vector<std::pair<Ref<SpriteRenderer>, Color>> tints_;
};

}  // namespace engine
