#include "engine/ui/pointer.h"

#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/scene/world.h"

namespace engine {

PointerSystem::PointerSystem(World& world, Display& display) : world_(world), display_(display) {
  std::weak_ptr<int> alive = alive_;
  world.OnPhase(Phase::FrameStart, [this, alive] {
    if (!alive.expired()) Run();
  });
}

PointerSystem::~PointerSystem() = default;

glm::vec2 PointerSystem::ToOutput(glm::vec2 window) const {
  const glm::ivec2 output = display_.outputSize();
  const glm::ivec2 size = display_.windowSize();
  if (size.x <= 0 || size.y <= 0) return window;
  return window * glm::vec2(output) / glm::vec2(size);
}

Pointable* PointerSystem::TargetAt(glm::vec2 pixel) const {
  const std::vector<Renderer*> hits = display_.pass().InterfaceAt(pixel);
  for (Renderer* r : hits) {
    for (Object* o = &r->object(); o; o = o->parent()) {
      for (Pointable* p : o->GetComponents<Pointable>()) {
        if (p->isActiveAndEnabled() && p->raycastTarget) return p;
      }
    }
    return nullptr;  // the topmost renderer swallows the press
  }
  return nullptr;
}

void PointerSystem::Run() {
  for (const Pointer& p : Input::Raw::Pointers()) {  // a held game still lets presses reach the card on top
    PointerEvent e{p.id, ToOutput(p.position)};
    Ref<Pointable> now = TargetAt(e.pixel);
    Ref<Pointable>& hovered = hovered_[p.id];
    if (hovered != now) {
      if (Pointable* old = hovered.get()) world_.RunHook(*old, [&] { old->OnPointerExit(e); });
      hovered = now;
      if (Pointable* n = now.get()) world_.RunHook(*n, [&] { n->OnPointerEnter(e); });
    }
    if (p.pressed) {
      pressed_[p.id] = now;
      if (Pointable* n = now.get()) world_.RunHook(*n, [&] { n->OnPointerDown(e); });
    }
    if (p.released) {
      Ref<Pointable> down = pressed_[p.id];
      pressed_.erase(p.id);
      if (Pointable* d = down.get()) {
        world_.RunHook(*d, [&] { d->OnPointerUp(e); });
        if (down == now && d->isActiveAndEnabled()) world_.RunHook(*d, [&] { d->OnPointerClick(e); });
      }
      if (p.id != 0) hovered_.erase(p.id);  // a lifted finger hovers nothing
    }
  }
}

}  // namespace engine
