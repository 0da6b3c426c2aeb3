#pragma once
// The interface's controls beyond the button: toggles (and groups of them: tabs), sliders, scroll views,
// a text field, and a relay that binds a control's pointer events to methods in content.

#include <string>

#include "engine/scene/binding.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

class ToggleGroup;

/// A button that is on or off. A click flips it (in a group: turns it on, and the others off) and calls
/// onValueChanged with the new state (a bool). The state shows through `on` and `off` (shown by it), the
/// image's art (onSprite while on), the colour of the label on its object (when the two colours differ),
/// and a knob that slides to the side of the state.
class Toggle : public Button {
 public:
  bool isOn = false;
  MethodBinding onValueChanged;
  Ref<Object> on;   ///< Shown while on (a checkmark, the selected look).
  Ref<Object> off;  ///< Shown while off.
  Asset<Sprite> onSprite;
  Color onTextColor{0.106f, 0.078f, 0.188f, 1};   ///< Of the label on its object while on (ink)...
  Color offTextColor{0.106f, 0.078f, 0.188f, 1};  ///< ...and while off.
  Ref<RectTransform> knob;
  float knobTravel = 0;    ///< Canvas units from the centre to each side.
  Ref<ToggleGroup> group;  ///< Unset: the group on its parent, if any.
  FIELDS(isOn, onValueChanged, on, off, onSprite, onTextColor, offTextColor, knob, knobTravel, group)
  METHODS(SetIsOn, SetIsOnWithoutNotify)

  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  ToggleGroup* Group() const;

 protected:
  void OnCreate() override;
  void OnPointerClick(const PointerEvent& e) override;
  Asset<Sprite> RestingSprite() const override;

 private:
  void Show(bool animate);
};

/// Keeps at most one of its toggles on (exactly one unless switching off is allowed): tabs.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  FIELDS(allowSwitchOff)

  /// Its toggles: those that name it, or sit right under it naming no group.
  std::vector<Toggle*> Toggles() const;
  Toggle* active() const;

 private:
  friend class Toggle;
  void TurnedOn(Toggle& toggle);
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between two ends, set by pressing or dragging along it. The fill stretches from the start to the
/// value inside its parent's rectangle and the handle stands at the value; onValueChanged hears the value
/// (a float).
class Slider : public Pointable, public LayoutDriver {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool interactable = true;
  Ref<RectTransform> fill;
  Ref<RectTransform> handle;
  MethodBinding onValueChanged;
  FIELDS(minValue, maxValue, value, wholeNumbers, direction, interactable, fill, handle, onValueChanged)
  METHODS(SetValue, SetValueWithoutNotify)

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as a fraction from the start to the end.
  float normalizedValue() const;
  void OnLayout() override;

 protected:
  bool TakesDrags() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  void SetFromPointer(glm::vec2 pixel);
};

/// A scrolled list: `content` moves inside `viewport` (which clips it with a RectMask) when dragged, goes on
/// with its speed after a release, slowing down, and springs back within its ends. A drag that starts on a
/// button of the list scrolls the list (the button's press is let go).
class ScrollView : public Pointable, public LayoutDriver {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  ///< Unset: its own rectangle.
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  /// The share of its speed that scrolling keeps after a second without drag.
  float decelerationRate = 0.135f;
  float elasticity = 0.1f;  ///< Seconds that springing back within the ends takes, about.
  MethodBinding onValueChanged;
  FIELDS(content, viewport, horizontal, vertical, inertia, decelerationRate, elasticity, onValueChanged)
  METHODS(SetNormalizedPosition, StopMovement)

  /// Where the content stands from its start (0: top or left) to its end (1), on each axis.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  void StopMovement() { velocity_ = glm::vec2(0); }
  glm::vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  void OnLayout() override { laidOut_ = true; }

 protected:
  bool TakesDrags() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnUpdate() override;

 private:
  RectTransform* View() const;
  /// How far the content stands outside its ends (0 inside), in the viewport's space.
  glm::vec2 Overshoot(glm::vec2 position) const;
  void Move(glm::vec2 position);

  glm::vec2 velocity_{0, 0};
  glm::vec2 lastPosition_{0, 0};
  bool dragging_ = false;
  bool laidOut_ = false;  // moves nothing before its content has a size
};

/// One line of text typed by the player: a click focuses it (one field at a time), typing adds to it,
/// Backspace removes the last letter, Enter or a press elsewhere ends the edit. The label shows the text
/// with a blinking caret while focused, the placeholder while empty.
class TextField : public Pointable {
 public:
  std::string text;
  Ref<UiText> label;
  Ref<Object> placeholder;
  int characterLimit = 0;  ///< 0: no limit; counts letters, not bytes.
  bool interactable = true;
  MethodBinding onValueChanged;  ///< With the text.
  MethodBinding onEndEdit;       ///< With the text.
  FIELDS(text, label, placeholder, characterLimit, interactable, onValueChanged, onEndEdit)
  METHODS(SetText, Focus, EndEdit)

  void SetText(std::string value);
  void Focus();
  void EndEdit();
  bool focused() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  void Show();
};

/// Calls methods bound in content on the pointer events of its control: the on-screen controls of the game
/// (held while a finger is on them, each finger on its own).
class PointerRelay : public Pointable {
 public:
  MethodBinding onEnter, onExit, onDown, onUp, onClick;
  FIELDS(onEnter, onExit, onDown, onUp, onClick)

  /// How many pointers are pressed on it now.
  int held() const { return held_; }

 protected:
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override { held_ = 0; }

 private:
  int held_ = 0;
};

}  // namespace engine

ENUM_NAMES(engine::SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
