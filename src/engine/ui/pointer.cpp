/*
 * Turns each frame's raw pointers into enter, exit, press, drag, release and click calls on
 * Pointables. For each pointer Run converts the position to output pixels, finds the object hit,
 * climbs to its target and compares that with the State stored under the pointer's id. Hover
 * changes go out first, then press or drag, then release and click. Controls are remembered
 * through Ref handles, since a handler may destroy what it was called on.
 */
#include "engine/ui/pointer.h"

#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"

namespace engine {

PointerSystem::PointerSystem(World& world, Display& display) : world_(world), display_(display) {
  // The world may still hold this callback after the system is gone; `alive_` dies with the
  // system, so the callback tests it before touching `this`.
  std::weak_ptr<int> alive = alive_;
  world.OnPhase(Phase::FrameStart, [this, alive] {
    if (!alive.expired()) Run();
  });
}

PointerSystem::~PointerSystem() = default;

glm::vec2 PointerSystem::ToOutput(glm::vec2 window) const {
  const glm::ivec2 output = display_.outputSize();
  const glm::ivec2 size = display_.windowSize();
  // A window without an area would make the scale divide by zero.
  if (size.x <= 0 || size.y <= 0) return window;
  return window * glm::vec2(output) / glm::vec2(size);
}

float PointerSystem::dragThreshold() const {
  // 12.96 pixels on an output 1080 high; below a height of 500 the floor of 6 applies.
  return std::max(6.0f, 0.012f * static_cast<float>(display_.outputSize().y));
}

Object* PointerSystem::HitAt(glm::vec2 pixel) const {
  for (Renderer* r : display_.pass().InterfaceAt(pixel)) {
    if (auto* g = dynamic_cast<UiGraphic*>(r); g && !g->raycastTarget) continue;
    if (!CanvasGroup::BlocksPresses(r->object())) continue;
    return &r->object();
  }
  return nullptr;
}

// The nearest enabled Pointable decides alone. If its group is not interactable the search ends
// with null instead of passing the press on to a parent.
Pointable* PointerSystem::TargetFrom(Object* hit) {
  for (Object* o = hit; o; o = o->parent()) {
    for (Pointable* p : o->GetComponents<Pointable>()) {
      if (p->isActiveAndEnabled() && p->raycastTarget) return CanvasGroup::Interactable(*o) ? p : nullptr;
    }
  }
  return nullptr;  // the topmost renderer swallows the press
}

// Climbs past controls that take no drags, so a drag begun on a button can scroll the list around
// it.
Pointable* PointerSystem::DragTargetFrom(Object* hit) {
  for (Object* o = hit; o; o = o->parent()) {
    for (Pointable* p : o->GetComponents<Pointable>()) {
      if (p->isActiveAndEnabled() && p->raycastTarget && p->TakesDrags()) return p;
    }
  }
  return nullptr;
}

Pointable* PointerSystem::TargetAt(glm::vec2 pixel) const { return TargetFrom(HitAt(pixel)); }

void PointerSystem::Run() {
  std::vector<int> lifted;
  // An event goes to every control on the target's object (a button and a relay side by side).
  auto call = [this](Pointable* target, auto&& fn) {
    if (!target) return;
    // Gathered before any call, because a handler may remove components or destroy objects. The
    // target is included even if it was switched off, so it still gets its exit or release.
    std::vector<Ref<Pointable>> all;
    for (Pointable* p : target->object().GetComponents<Pointable>()) {
      if (p == target || (p->isActiveAndEnabled() && p->raycastTarget)) all.emplace_back(p);
    }
    for (const Ref<Pointable>& ref : all) {
      if (Pointable* p = ref.get()) world_.RunHook(*p, [&] { fn(*p); });
    }
  };
  for (const Pointer& pointer :
       Input::Raw::Pointers()) {  // a held game still lets presses reach a card on top
    State& s = pointers_[pointer.id];
    PointerEvent e{pointer.id, ToOutput(pointer.position)};
    // Setting `last` too makes the delta zero on the frame of the press.
    if (pointer.pressed) s.press = s.last = e.pixel;
    e.delta = s.down || pointer.pressed ? e.pixel - s.last : glm::vec2(0);
    e.press = s.press;
    Object* hit = HitAt(e.pixel);
    const Ref<Pointable> now = TargetFrom(hit);
    if (s.hovered != now) {
      Pointable* old = s.hovered.get();
      s.hovered = now;
      call(old, [&](Pointable& p) { p.OnPointerExit(e); });
      call(now.get(), [&](Pointable& p) { p.OnPointerEnter(e); });
    }
    if (pointer.pressed) {
      s.down = true;
      s.dragging = false;
      s.dragged = nullptr;
      s.pressed = now;
      // Kept so that a later drag looks for its taker where the press began, not where the pointer
      // has moved to.
      s.hit = hit;
      // A press anywhere but on the focused text field ends its edit.
      if (UiSystem* ui = world_.FindSystem<UiSystem>()) {
        if (TextField* f = ui->focused.get(); f && static_cast<Pointable*>(f) != now.get()) {
          world_.RunHook(*f, [f] { f->EndEdit(); });
        }
      }
      call(now.get(), [&](Pointable& p) { p.OnPointerDown(e); });
    } else if (pointer.held && s.down) {
      if (!s.dragging && glm::length(e.pixel - s.press) > dragThreshold()) {
        if (Pointable* d = DragTargetFrom(s.hit.get())) {
          s.dragging = true;
          s.dragged = d;
          if (Pointable* let = s.pressed.get(); let && let != d) {
            // Clearing `pressed` here means that the coming release gives the control no click.
            s.pressed = nullptr;
            call(let, [&](Pointable& p) { p.OnPointerUp(e); });
          }
          call(s.dragged.get(), [&](Pointable& p) { p.OnBeginDrag(e); });
        }
      }
      if (s.dragging && e.delta != glm::vec2(0)) call(s.dragged.get(), [&](Pointable& p) { p.OnDrag(e); });
    }
    // Not an else branch: a pointer pressed and released within one frame gets both calls.
    if (pointer.released && s.down) {
      if (s.dragging) call(s.dragged.get(), [&](Pointable& p) { p.OnEndDrag(e); });
      Pointable* down = s.pressed.get();
      // Decided, and the state cleared, before any release handler runs.
      const bool over = down && down == now.get();
      s.pressed = s.dragged = nullptr;
      s.down = s.dragging = false;
      call(down, [&](Pointable& p) { p.OnPointerUp(e); });
      // The release may have switched it off or destroyed it (the handle tests that).
      if (over && now && now->isActiveAndEnabled())
        call(now.get(), [&](Pointable& p) { p.OnPointerClick(e); });
    }
    if (pointer.released && pointer.id != 0) {
      // A lifted finger hovers nothing.
      Pointable* old = s.hovered.get();
      s.hovered = nullptr;
      call(old, [&](Pointable& p) { p.OnPointerExit(e); });
      lifted.push_back(pointer.id);
    }
    s.last = e.pixel;
  }
  // Erased only after the loop, since `s` refers into the map until the end of each pass.
  for (int id : lifted) pointers_.erase(id);
}

}  // namespace engine
