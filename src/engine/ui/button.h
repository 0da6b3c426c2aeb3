#pragma once
// A button of the menu kit: pressed, it sinks a little (and shows its pressed art); let go, it springs back;
// released over itself, it calls the bound method. Its looks run on unscaled time, so that they work while
// the game is paused. A button that is not interactable (or under a group that is not) shows its disabled
// art, or is greyed, and takes no clicks.

#include "engine/render/renderers.h"
#include "engine/scene/binding.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {

class Button : public Pointable {
 public:
  MethodBinding onClick;
  bool interactable = true;
  float pressedScale = 0.92f;                      ///< Scale of the pressed look.
  Color disabledColor{0.62f, 0.6f, 0.66f, 0.85f};  ///< Tints its art while disabled, without disabled art.
  Asset<Sprite> pressedSprite;                     ///< Shown by `image` while pressed.
  Asset<Sprite> disabledSprite;                    ///< Shown by `image` while not interactable.
  Ref<UiImage> image;                              ///< Unset: the image on its own object.
  FIELDS(onClick, interactable, pressedScale, disabledColor, pressedSprite, disabledSprite, image)
  METHODS(SetInteractable)

  void SetInteractable(bool value);
  bool pressed() const { return pressed_; }
  /// Interactable itself and under no group that is not.
  bool IsInteractable() const;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  /// Shows the pressed or the resting look.
  void Press(bool down);
  /// The art that `image` shows when neither pressed nor disabled.
  virtual Asset<Sprite> RestingSprite() const { return normalSprite_; }
  void ApplyLook();

 private:
  glm::vec3 baseScale_{1, 1, 1};
  bool pressed_ = false;
  bool lookDisabled_ = false;
  Asset<Sprite> normalSprite_;
  Ref<Tween> tween_;
  struct Tint {
    Ref<Component> target;
    Color color;
  };
  std::vector<Tint> tints_;
};

}  // namespace engine
