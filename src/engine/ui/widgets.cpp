/*
 * Gives toggles, sliders, scroll views, text fields and relays their behaviour. Pointer events
 * come in output pixels; sliders and scroll views turn them into world points on the canvas and
 * then into a rectangle's local space. Toggles and sliders have a silent setter that stores the
 * value and a loud one that calls it and then raises onValueChanged if something changed. Which
 * text field has the focus is stored in UiSystem, not in the field, so there is one at a time.
 */
#include "engine/ui/widgets.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

constexpr float kKnobSeconds = 0.12f;

// The world point under a pixel, on the plane of the canvas above an object.
bool WorldAt(const Object& o, glm::vec2 pixel, glm::vec2& world) {
  // Without a canvas or its camera `world` stays unset, so callers must test the result first.
  const Canvas* canvas = Canvas::Of(o);
  if (!canvas || !canvas->viewCamera()) return false;
  world = canvas->PixelToWorld(pixel);
  return true;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "a€" is 4
// bytes but 2 letters.
size_t Letters(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xc0) != 0x80;
  return n;
}

}  // namespace

// ---- Toggles -------------------------------------------------------------------------------------------

ToggleGroup* Toggle::Group() const {
  // A group set by hand wins over one on the parent; objects further up are not searched.
  if (ToggleGroup* g = group.get()) return g;
  const Object* parent = object().parent();
  return parent ? parent->GetComponent<ToggleGroup>() : nullptr;
}

Asset<Sprite> Toggle::RestingSprite() const { return isOn && onSprite ? onSprite : Button::RestingSprite(); }

// A toggle that starts on switches off the others in its group, and its knob is put in place
// without a tween.
void Toggle::OnCreate() {
  Button::OnCreate();
  if (isOn) {
    if (ToggleGroup* g = Group()) g->TurnedOn(*this);
  }
  Show(false);
}

void Toggle::OnPointerClick(const PointerEvent& e) {
  if (!IsInteractable()) return;
  // Runs before the state flips, and also when the group then refuses to let the lit toggle go
  // out.
  Button::OnPointerClick(e);
  ToggleGroup* g = Group();
  if (isOn && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn);
}

// Only this toggle stays silent: the ones that its group switches off go through SetIsOn and do
// announce it.
void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  if (value) {
    if (ToggleGroup* g = Group()) g->TurnedOn(*this);
  }
  Show(true);
}

// `isOn` changes before anyone is told. When B takes over from A, A's handlers hear false first,
// then B's hear true, and both already see B on.
void Toggle::SetIsOn(bool value) {
  if (value == isOn) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(std::any(value));
}

void Toggle::Show(bool animate) {
  if (Object* o = on.get()) o->SetActive(isOn);
  if (Object* o = off.get()) o->SetActive(!isOn);
  UiText* label = GetComponent<UiText>();
  // Equal on and off colours leave the label's own colour alone.
  if (label && interactable && !(onTextColor == offTextColor))
    label->color = isOn ? onTextColor : offTextColor;
  ApplyLook();
  RectTransform* k = knob.get();
  if (!k) return;
  const float x = isOn ? knobTravel : -knobTravel;
  // Stops a slide still running from an earlier change, which would pull against the new position.
  KillTweens(k->transform());
  if (!animate || !object().activeInHierarchy()) {
    k->SetAnchoredPosition({x, k->anchoredPosition().y});
    return;
  }
  Ref<RectTransform> ref = k;
  // Tied to the same transform that KillTweens is given above, and on unscaled time so that it
  // also runs while the game is paused.
  Tweens()
      .Float([ref] { return ref->anchoredPosition().x; },
             [ref](float v) {
               ref->SetAnchoredPosition({v, ref->anchoredPosition().y});
             },
             x, kKnobSeconds)
      .SetTarget(k->transform())
      .SetUnscaled(true);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  // Starts at the group's parent, so toggles may be its siblings as well as its children. The
  // Group() test drops those that belong to another group.
  const Object* root = object().parent() ? object().parent() : &object();
  for (Toggle* t : root->GetComponentsInChildren<Toggle>(true)) {
    if (t->Group() == this) out.push_back(t);
  }
  return out;
}

Toggle* ToggleGroup::active() const {
  for (Toggle* t : Toggles()) {
    if (t->isOn) return t;
  }
  return nullptr;
}

// Cannot loop: SetIsOn(false) never comes back here, as only switching on calls this.
void ToggleGroup::TurnedOn(Toggle& toggle) {
  for (Toggle* t : Toggles()) {
    if (t != &toggle && t->isOn) t->SetIsOn(false);
  }
}

// ---- Sliders -------------------------------------------------------------------------------------------

float Slider::normalizedValue() const {
  // Also holds for a range that runs backwards: min 10, max 0 and value 8 give -2 / -10 = 0.2. An
  // empty range gives 0 instead of dividing by zero.
  return maxValue != minValue ? std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f) : 0.0f;
}

void Slider::SetValueWithoutNotify(float v) {
  // std::clamp needs its bounds in order, and minValue may be the larger one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN and both infinities become the low end.
  v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
  if (wholeNumbers) v = std::round(v);
  value = v;
}

// Compares after clamping and rounding, so dragging a whole-number slider raises the event only
// when it reaches another step.
void Slider::SetValue(float v) {
  const float old = value;
  SetValueWithoutNotify(v);
  if (value != old) onValueChanged.Invoke(std::any(value));
}

// Moves anchors, not sizes, so the parts keep their share when the slider is resized. At 0.25 from
// right to left the fill spans 0.75 to 1 and the handle sits at 0.75.
void Slider::OnLayout() {
  const float t = normalizedValue();
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (RectTransform* f = fill.get()) {
    f->anchorMin[axis] = reverse ? 1 - t : 0;
    f->anchorMax[axis] = reverse ? 1 : t;
  }
  if (RectTransform* h = handle.get()) h->anchorMin[axis] = h->anchorMax[axis] = reverse ? 1 - t : t;
}

void Slider::SetFromPointer(glm::vec2 pixel) {
  if (!interactable || !CanvasGroup::Interactable(object())) return;
  // Along the area that the fill or the handle moves in.
  RectTransform* area = nullptr;
  // The fill's parent comes first, then the handle's; the slider's own rectangle is the last
  // resort.
  for (RectTransform* r : {fill.get(), handle.get()}) {
    if (!area && r && r->object().parent()) area = r->object().parent()->GetComponent<RectTransform>();
  }
  if (!area) area = GetComponent<RectTransform>();
  glm::vec2 world;
  if (!area || !WorldAt(object(), pixel, world)) return;
  const glm::vec2 local = area->transform().InverseTransformPoint(world);
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float length = area->rectSize()[axis];
  // Written this way round so that NaN is turned away too.
  if (!(length > 0)) return;
  // With a length of 200 starting at -100, a local 50 gives 0.75, or 0.25 when reversed; on a
  // range of 0 to 10 that is 7.5 or 2.5.
  float f = std::clamp((local[axis] - area->rectMin()[axis]) / length, 0.0f, 1.0f);
  if (reverse) f = 1 - f;
  SetValue(minValue + f * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.pixel); }
void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.pixel); }

// ---- Scroll views --------------------------------------------------------------------------------------

RectTransform* ScrollView::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// How far the content would be out of bounds at `position`, signed so that subtracting it brings
// the content back; nothing is moved. In a view from 0 to 100, content 300 wide whose left edge is
// at 20 gives 20, and at -220 its right edge is at 80, giving -20.
glm::vec2 ScrollView::Overshoot(glm::vec2 position) const {
  const RectTransform* c = content.get();
  const RectTransform* v = View();
  if (!c || !v) return glm::vec2(0);
  // The content's rectangle in the viewport's space (the content is its child).
  const glm::vec2 at = glm::vec2(c->transform().localPosition()) - c->anchoredPosition() + position;
  const glm::vec2 cmin = at + c->rectMin(), cmax = at + c->rectMax();
  const glm::vec2 vmin = v->rectMin(), vmax = v->rectMax();
  glm::vec2 out(0);
  // Horizontal: a short list stands at the left; a long one covers the view.
  if (cmax.x - cmin.x <= vmax.x - vmin.x) {
    // Content that fits has one resting place, so any offset from the left edge counts.
    out.x = cmin.x - vmin.x;
  } else if (cmin.x > vmin.x) {
    out.x = cmin.x - vmin.x;
  } else if (cmax.x < vmax.x) {
    out.x = cmax.x - vmax.x;
  }
  // Vertical: a short list stands at the top.
  if (cmax.y - cmin.y <= vmax.y - vmin.y) {
    out.y = cmax.y - vmax.y;
  } else if (cmax.y < vmax.y) {
    out.y = cmax.y - vmax.y;
  } else if (cmin.y > vmin.y) {
    out.y = cmin.y - vmin.y;
  }
  if (!horizontal) out.x = 0;
  if (!vertical) out.y = 0;
  return out;
}

// 0 is the left or top end and 1 the right or bottom one. With content of 300 in a view of 100 the
// range is 200, so scrolling 50 gives 0.25. Not clamped: past an end it leaves 0 to 1.
glm::vec2 ScrollView::normalizedPosition() const {
  const RectTransform* c = content.get();
  const RectTransform* v = View();
  if (!c || !v) return glm::vec2(0);
  const glm::vec2 at(c->transform().localPosition());
  const glm::vec2 cmin = at + c->rectMin(), cmax = at + c->rectMax();
  const glm::vec2 range = glm::max((cmax - cmin) - v->rectSize(), glm::vec2(0));
  return {range.x > 0 ? (v->rectMin().x - cmin.x) / range.x : 0,
          range.y > 0 ? (cmax.y - v->rectMax().y) / range.y : 0};
}

void ScrollView::SetNormalizedPosition(glm::vec2 t) {
  RectTransform* c = content.get();
  const RectTransform* v = View();
  if (!c || !v) return;
  const glm::vec2 at(c->transform().localPosition());
  const glm::vec2 cmin = at + c->rectMin(), cmax = at + c->rectMax();
  const glm::vec2 range = glm::max((cmax - cmin) - v->rectSize(), glm::vec2(0));
  glm::vec2 p = c->anchoredPosition();
  // Shifts by the gap between where the edge should be and where it is, which leaves the anchors
  // out of the sum.
  if (horizontal) p.x += (v->rectMin().x - t.x * range.x) - cmin.x;
  if (vertical) p.y += (v->rectMax().y + t.y * range.y) - cmax.y;
  // Otherwise a glide in progress would carry the content on from the new place.
  velocity_ = glm::vec2(0);
  Move(p);
}

// Scrolling by drag, glide or call ends here. A position that has not changed raises no event, so
// the call from each OnUpdate stays quiet while the list rests.
void ScrollView::Move(glm::vec2 position) {
  RectTransform* c = content.get();
  if (!c || c->anchoredPosition() == position) return;
  c->SetAnchoredPosition(position);
  if (onValueChanged) onValueChanged.Invoke(std::any(normalizedPosition()));
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = glm::vec2(0);
  if (RectTransform* c = content.get()) lastPosition_ = c->anchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& e) {
  RectTransform* c = content.get();
  if (!c || !c->object().parent()) return;
  glm::vec2 from, to;
  // Both ends of the movement are converted and then subtracted, so the scale of the canvas and of
  // the content's parent is accounted for.
  if (!WorldAt(object(), e.pixel - e.delta, from) || !WorldAt(object(), e.pixel, to)) return;
  const Transform& space = c->object().parent()->transform();
  glm::vec2 delta = space.InverseTransformPoint(to) - space.InverseTransformPoint(from);
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  glm::vec2 p = c->anchoredPosition();
  // Past an end the content follows the finger at half its speed.
  const glm::vec2 over = Overshoot(p);
  for (int axis = 0; axis < 2; ++axis) {
    // Equal signs mean moving further out: at 20 past the end a step of 10 becomes 5, while a step
    // of -10 back stays whole.
    if (over[axis] * delta[axis] > 0) delta[axis] *= 0.5f;
  }
  Move(p + delta);
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnUpdate() {
  RectTransform* c = content.get();
  if (!c || !laidOut_) return;
  const float dt = Time::unscaledDeltaTime();
  if (!(dt > 0)) return;
  glm::vec2 p = c->anchoredPosition();
  if (dragging_) {
    // The speed of the last frames, for the glide after the release.
    const glm::vec2 now = (p - lastPosition_) / dt;
    // A running average: a frame of 0.02 s counts for a fifth. Holding still before letting go
    // therefore wears the speed down. The cap stops a long frame from overshooting the new speed.
    velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10));
    lastPosition_ = p;
    return;
  }
  const glm::vec2 over = Overshoot(p);
  // The exponential makes the return take the same time at any frame rate. Elasticity 0.1 and a
  // frame of 0.02 s take back about 45% of the overshoot; the floor avoids dividing by zero.
  const float back = 1 - std::exp(-dt * 3 / std::max(elasticity, 1e-3f));
  for (int axis = 0; axis < 2; ++axis) {
    if (over[axis] != 0) {
      // The last half unit is taken in one step, since shares of a remainder would never reach the
      // end.
      p[axis] -= std::abs(over[axis]) < 0.5f ? over[axis] : over[axis] * back;
      velocity_[axis] = 0;
    } else if (inertia) {
      p[axis] += velocity_[axis] * dt;
      // The rate is the part of the speed left after one second; clamping it to 1 keeps a glide
      // from speeding up.
      velocity_[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
      if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
    } else {
      velocity_[axis] = 0;
    }
  }
  lastPosition_ = p;
  Move(p);
}

// ---- Text fields ---------------------------------------------------------------------------------------

bool TextField::focused() const {
  const UiSystem* ui = world().FindSystem<UiSystem>();
  return ui && ui->focused.get() == this;
}

// Raises no event and does not apply characterLimit.
void TextField::SetText(std::string value) {
  text = std::move(value);
  Show();
}

void TextField::Focus() {
  if (!interactable || !CanvasGroup::Interactable(object())) return;
  world().System<UiSystem>().focused = this;
  Show();
}

// The focus is cleared before the event, so a handler that disables the field comes back here
// through OnDisable and stops at the test.
void TextField::EndEdit() {
  if (!focused()) return;
  world().System<UiSystem>().focused = nullptr;
  Show();
  onEndEdit.Invoke(std::any(text));
}

void TextField::OnStart() { Show(); }

void TextField::OnDisable() { EndEdit(); }

void TextField::OnPointerClick(const PointerEvent&) { Focus(); }

void TextField::OnUpdate() {
  if (!focused()) return;
  bool changed = false;
  const std::string& typed = Input::Text();
  for (size_t i = 0; i < typed.size();) {
    size_t len = 1;
    // The first byte tells how many bytes a UTF-8 character has, so it is added whole or not at
    // all; 0xE2 starts one of 3.
    const auto lead = static_cast<unsigned char>(typed[i]);
    if (lead >= 0xf0) {
      len = 4;
    } else if (lead >= 0xe0) {
      len = 3;
    } else if (lead >= 0xc0) {
      len = 2;
    }
    // Tested for each character: of five typed with room for two, the first two stay. A limit of 0
    // or less means none.
    if (characterLimit <= 0 || Letters(text) < static_cast<size_t>(characterLimit)) {
      text += typed.substr(i, len);
      changed = true;
    }
    i += len;
  }
  if (Input::GetKeyDown(Key::Backspace) && !text.empty()) {
    // Steps back over continuation bytes to remove a whole character: in "a€" `cut` goes from 3 to
    // 1 and "a" is left.
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    text.erase(cut);
    changed = true;
  }
  if (changed) onValueChanged.Invoke(std::any(text));
  // Needed on every focused frame, changed or not, for the caret to blink.
  Show();
  // Last, so that onEndEdit carries what was typed in this same frame, after onValueChanged.
  if (Input::GetKeyDown(Key::Enter)) EndEdit();
}

void TextField::Show() {
  const bool editing = focused();
  if (UiText* l = label.get()) {
    // Shown for the first half of each second, and added only to the label, never to `text`.
    const bool caret = editing && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
    l->text = caret ? text + "|" : text;
  }
  if (Object* p = placeholder.get()) p->SetActive(text.empty() && !editing);
}

// ---- Relays --------------------------------------------------------------------------------------------

void PointerRelay::OnPointerEnter(const PointerEvent&) { onEnter.Invoke(); }
void PointerRelay::OnPointerExit(const PointerEvent&) { onExit.Invoke(); }
void PointerRelay::OnPointerDown(const PointerEvent&) {
  // A count and not a flag, since several fingers can hold one relay at once.
  ++held_;
  onDown.Invoke();
}
void PointerRelay::OnPointerUp(const PointerEvent&) {
  // A release without a counted press must not take the count below zero.
  held_ = std::max(0, held_ - 1);
  onUp.Invoke();
}
void PointerRelay::OnPointerClick(const PointerEvent&) { onClick.Invoke(); }

}  // namespace engine
