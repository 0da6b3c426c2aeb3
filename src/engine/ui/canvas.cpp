/*
 * Lays out and places the interface of a world. UiSystem::Run fits each active root canvas to its
 * camera, then Visit walks the objects from parent to child, resolving anchors, running layout
 * drivers and handing renderers to the draw pass with their order, alpha and clip. The walk goes
 * down because a child's rectangle is derived from its parent's. LayoutNow takes the same path
 * without a pass, so it lays out but places nothing for drawing.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/base/static_state.h"
#include "engine/render/draw_pass.h"
#include "engine/render/text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"

namespace engine {

// ---- Rectangles ----------------------------------------------------------------------------------------

bool RectTransform::ParentRect(glm::vec2& min, glm::vec2& max) const {
  // Callers use the corners without checking the result, so a missing parent rectangle must read
  // as zero. Anchors then add nothing, and the rectangle's size is just its size field.
  min = max = glm::vec2(0);
  const Object* parent = object().parent();
  if (!parent) return false;
  if (const auto* rect = parent->GetComponent<RectTransform>()) {
    min = rect->rectMin();
    max = rect->rectMax();
    return true;
  }
  if (const auto* canvas = parent->GetComponent<Canvas>()) {
    // A canvas is centred on its origin: 1920 by 1080 runs from (-960, -540) to (960, 540).
    max = canvas->size() * 0.5f;
    min = -max;
    return true;
  }
  return false;
}

// Size is added to the span between the anchors. In a parent 800 wide, anchors 0 to 1 with a size
// of -20 give 780; equal anchors give the size alone.
glm::vec2 RectTransform::rectSize() const {
  glm::vec2 min, max;
  ParentRect(min, max);
  return (max - min) * (anchorMax - anchorMin) + size;
}

void RectTransform::SetRectSize(glm::vec2 actual) {
  glm::vec2 min, max;
  ParentRect(min, max);
  size = actual - (max - min) * (anchorMax - anchorMin);
}

// Measured from the stored anchor point, which follows the parent only when ApplyAnchors runs.
glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(transform().localPosition()) - anchorPoint.at;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  transform().SetLocalPosition(anchorPoint.at + position);
}

void RectTransform::ApplyAnchors() {
  glm::vec2 min, max;
  ParentRect(min, max);
  const glm::vec2 low = min + (max - min) * anchorMin;
  const glm::vec2 high = min + (max - min) * anchorMax;
  // In a parent from -400 to 400, anchors 0.5 to 1 reach from 0 to 400, and a pivot of 0.5 puts
  // the point at 200.
  const glm::vec2 at = low + (high - low) * pivot;
  if (at != anchorPoint.at) {
    // The offset must be read against the old point before the new one is stored. Writing it back
    // then moves the object along with its anchor and leaves anchoredPosition unchanged.
    const glm::vec2 position = anchoredPosition();
    anchorPoint.at = at;
    SetAnchoredPosition(position);
  }
}

// Takes the lower left corner in the parent's space. The anchors go to the parent's top left, and
// the anchor point is set to what ApplyAnchors would find there, so a later call doesn't shift the
// object.
void RectTransform::PlaceIn(glm::vec2 min, glm::vec2 placed) {
  glm::vec2 parentMin, parentMax;
  ParentRect(parentMin, parentMax);
  anchorMin = anchorMax = glm::vec2(0, 1);
  size = placed;
  anchorPoint.at = glm::vec2(parentMin.x, parentMax.y);
  // The local position is that of the pivot: a 100 by 40 box at (10, 20) with a centred pivot
  // stands at (60, 40).
  transform().SetLocalPosition(min + pivot * placed);
}

// Counter-clockwise in local space, from the lower left.
void RectTransform::WorldCorners(glm::vec2 (&corners)[4]) const {
  const glm::vec2 lo = rectMin(), hi = rectMax();
  const Transform& t = transform();
  corners[0] = t.TransformPoint(lo);
  corners[1] = t.TransformPoint({hi.x, lo.y});
  corners[2] = t.TransformPoint(hi);
  corners[3] = t.TransformPoint({lo.x, hi.y});
}

// Tested in local space, so rotation and scale are accounted for; the edges count as inside.
bool RectTransform::Contains(glm::vec2 world) const {
  const glm::vec2 local = transform().InverseTransformPoint(world);
  const glm::vec2 lo = rectMin(), hi = rectMax();
  return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

// ---- Canvas --------------------------------------------------------------------------------------------

glm::vec2 Canvas::SizeFor(glm::vec2 reference, CanvasScaleMode mode, float match, glm::ivec2 pixels) {
  // Both sizes are raised to at least 1, as they serve as divisors below.
  const glm::vec2 screen(std::max(pixels.x, 1), std::max(pixels.y, 1));
  reference = glm::max(reference, glm::vec2(1));
  // Keeping the width or the height gives that side exactly.
  const glm::vec2 keepWidth(reference.x, screen.y * reference.x / screen.x);
  const glm::vec2 keepHeight(screen.x * reference.y / screen.y, reference.y);
  // Compares the aspect ratios by cross-multiplying. For a 1920 by 1080 reference, a 2000 by 1000
  // screen is wider: Expand gives 2160 by 1080, Shrink 1920 by 960.
  const bool wider = screen.x * reference.y > screen.y * reference.x;  // than the reference
  switch (mode) {
    case CanvasScaleMode::Expand: return wider ? keepHeight : keepWidth;
    case CanvasScaleMode::Shrink: return wider ? keepWidth : keepHeight;
    case CanvasScaleMode::Match: break;
  }
  // Blended as logarithms, so doubling one side and halving the other cancel out. Ratios of 2 and
  // 0.5 at a match of 0.5 give a scale of 1, where a plain average would give 1.25.
  const glm::vec2 ratio = screen / reference;  // pixels per canvas unit keeping each side
  const float m = std::clamp(match, 0.0f, 1.0f);
  return screen / std::exp2((1 - m) * std::log2(ratio.x) + m * std::log2(ratio.y));
}

float Canvas::pixelsPerUnit() const { return static_cast<float>(output_.y) / std::max(size_.y, 1e-3f); }

// Until Place has chosen a camera, or once that camera is gone, points pass through unchanged.
glm::vec2 Canvas::PixelToWorld(glm::vec2 pixel) const {
  if (Camera* c = view_.get()) return c->PixelsToWorld(pixel, output_);
  return pixel;
}

glm::vec2 Canvas::WorldToPixel(glm::vec2 world) const {
  if (Camera* c = view_.get()) return glm::vec2(c->WorldToPixels(output_) * glm::vec3(world, 1));
  return world;
}

// Keeps climbing after a hit, so the outermost canvas wins. A canvas on the world root itself
// still counts, as it is looked at before the break.
Canvas* Canvas::Of(const Object& object) {
  Canvas* found = nullptr;
  for (const Object* o = &object; o; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    if (o->transform().worldRoot()) break;  // what lies under a world root is not the canvas's
  }
  return found;
}

bool Canvas::isRoot() const {
  if (transform().worldRoot()) return true;
  for (const Object* o = object().parent(); o; o = o->parent()) {
    if (o->GetComponent<Canvas>()) return false;
    if (o->transform().worldRoot()) return true;
  }
  return true;
}

void Canvas::OnEnable() {
  UiSystem& ui = world().System<UiSystem>();
  // Disabling doesn't take a canvas off the list, so enabling it again must not add it twice. Run
  // skips disabled canvases and drops the dead ones.
  for (const Ref<Canvas>& c : ui.canvases_) {
    if (c.get() == this) return;
  }
  ui.canvases_.emplace_back(this);
}

// Prefers the assigned camera, then the main one, then the one with the lowest depth. The canvas's
// own camera is ruled out, or it would keep being chosen after another becomes usable.
Camera* Canvas::FindCamera() {
  auto usable = [this](Camera* c) { return c && c != own_.get() && c->isActiveAndEnabled(); };
  if (usable(camera.get())) return camera.get();
  if (Camera* main = Camera::Main(); usable(main)) return main;
  Camera* best = nullptr;
  for (Camera* c : world().FindComponents<Camera>()) {
    if (usable(c) && (!best || c->depth < best->depth)) best = c;
  }
  return best;
}

void Canvas::Place(glm::ivec2 output) {
  output_ = output;
  size_ = SizeFor(referenceResolution, scaleMode, match, output);
  Camera* cam = FindCamera();
  if (cam) {
    // The fallback camera is switched off, not removed, so it can be used again.
    if (Camera* own = own_.get(); own && own->enabled()) own->SetEnabled(false);
  } else {
    // No camera anywhere: the canvas draws through one of its own, where it stands.
    Camera* own = own_.get();
    if (!own) {
      own = &object().AddComponent<Camera>();
      own_ = own;
      own->depth = 1000;
    }
    if (!own->enabled()) own->SetEnabled(true);
    cam = own;
  }
  view_ = cam;
  // World units per canvas unit: a camera size of 5 and a canvas 1080 high give 10 / 1080, about
  // 0.0093.
  unitScale_ = 2 * std::max(cam->size, 1e-4f) / std::max(size_.y, 1e-3f);
  Transform& t = transform();
  // With the camera on this same object, moving the canvas would move the camera too, by
  // planeDistance further at every layout.
  if (&cam->object() != &object()) {
    const glm::vec3 at = cam->transform().position();
    t.SetPosition(glm::vec3(at.x, at.y, at.z + planeDistance));
    t.SetRotation(cam->transform().rotation());
  }
  // The local scale is multiplied by the parent's, so that is divided out first: 0.01 under a
  // parent scaled by 2 becomes 0.005. A parent scale near zero counts as 1 to avoid the division.
  glm::vec3 parentScale(1);
  if (const Transform* p = t.spaceParent()) parentScale = p->lossyScale();
  auto safe = [](float s) { return std::abs(s) > 1e-9f ? s : 1.0f; };
  t.SetLocalScale(glm::vec3(unitScale_ / safe(parentScale.x), unitScale_ / safe(parentScale.y), 1));
}

// ---- Groups, safe area ---------------------------------------------------------------------------------

// Groups reach down to a world root and no further, as their alpha does.
bool CanvasGroup::Interactable(const Object& object) {
  // Starts at the object itself, and the world root's own groups are still asked. A single enabled
  // group that is not interactable decides for all below it.
  for (const Object* o = &object; o; o = o->transform().worldRoot() ? nullptr : o->parent()) {
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (g->enabled() && !g->interactable) return false;
    }
  }
  return true;
}

bool CanvasGroup::BlocksPresses(const Object& object) {
  for (const Object* o = &object; o; o = o->transform().worldRoot() ? nullptr : o->parent()) {
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      // Written as a negated comparison so that an alpha that is not a number also counts as
      // invisible.
      if (g->enabled() && (!g->blocksRaycasts || !(g->alpha > 0.001f))) return false;
    }
  }
  return true;
}

namespace {
struct SafeInsets {
  glm::vec4 pixels{0, 0, 0, 0};
};
// As a local static, the insets are built on first use, whatever the order in which other statics
// start up.
SafeInsets& Insets() {
  static SafeInsets insets;
  return insets;
}
}  // namespace

STATIC_STATE(SafeArea);

void SafeArea::SetInsets(glm::vec4 pixels) { Insets().pixels = glm::max(pixels, glm::vec4(0)); }
glm::vec4 SafeArea::insets() { return Insets().pixels; }
void SafeArea::Reset() { Insets() = {}; }

// ---- The layout pass -----------------------------------------------------------------------------------

struct UiSystem::Scope {
  SortingLayer layer;
  int order;
  float alpha;
  bool clip;
  glm::vec2 clipMin, clipMax;  // in the canvas's space
};

UiSystem::UiSystem(World& world) : world_(world) { DrawPass::AddPreparer(&UiSystem::Prepare); }

UiSystem::~UiSystem() = default;

void UiSystem::Prepare(World& world, DrawPass& pass, glm::ivec2 output) {
  if (UiSystem* ui = world.FindSystem<UiSystem>()) ui->Run(&pass, output);
}

// Within a pass the pass's cache is used; outside one, a cache of its own is made when first
// needed.
TextCache& UiSystem::texts() {
  if (pass_) return pass_->texts();
  if (!texts_) texts_ = std::make_unique<TextCache>();
  return *texts_;
}

int UiSystem::frame() const { return pass_ ? pass_->frame() : frame_; }

void UiSystem::LayoutNow() { Run(nullptr, output_); }

void UiSystem::Run(DrawPass* pass, glm::ivec2 output) {
  if (output.x <= 0 || output.y <= 0) output = DrawPass::kDefaultOutput;
  output_ = output;
  pass_ = pass;
  ++frame_;
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  // Hooks run in the loop may enable a canvas and so grow canvases_; the copy keeps the iteration
  // valid, and a newcomer waits for the next run.
  const std::vector<Ref<Canvas>> canvases = canvases_;
  for (const Ref<Canvas>& ref : canvases) {
    Canvas* canvas = ref.get();
    // Nested canvases are left out here, as Visit reaches them through their root.
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRoot()) continue;
    world_.RunHook(*canvas, [&] {
      canvas->Place(output);
      canvas_ = canvas;
      // Taken after Place, which moves and scales the canvas.
      worldToCanvas_ = glm::inverse(canvas->transform().worldMatrix());
      index_ = 0;
      Scope scope{canvas->sortingLayer, canvas->sortingOrder, 1, false, {}, {}};
      Visit(canvas->object(), scope, true);
    });
  }
  canvas_ = nullptr;
  // Cleared so that texts() and frame() fall back to the system's own once the pass is no longer
  // at hand.
  pass_ = nullptr;
}

void UiSystem::Visit(Object& object, const Scope& outer, bool isRoot) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot && object.transform().worldRoot()) return;  // the world under the canvas draws as world
  Scope scope = outer;
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (rect) {
    if (object.GetComponent<SafeArea>()) {
      // Insets are pixels in the order left, bottom, right, top. On an output 2000 high, a bottom
      // inset of 100 puts the lower anchor at 0.05; a zero size then fills the span between the
      // anchors.
      const glm::vec4 in = SafeArea::insets();
      const glm::vec2 out(output_);
      rect->anchorMin = glm::vec2(in.x, in.y) / out;
      rect->anchorMax = glm::vec2(1) - glm::vec2(in.z, in.w) / out;
      rect->size = glm::vec2(0);
      // The anchor point must be current before the offset from it is set to zero.
      rect->ApplyAnchors();
      rect->SetAnchoredPosition(glm::vec2(0));
    }
    if (ContentFit* fit = object.GetComponent<ContentFit>(); fit && fit->enabled()) {
      const glm::vec2 want = UiLayout::Preferred(object) + fit->padding;
      glm::vec2 now = rect->rectSize();
      if (fit->horizontal == FitMode::Preferred) now.x = want.x;
      if (fit->vertical == FitMode::Preferred) now.y = want.y;
      rect->SetRectSize(now);
    }
    rect->ApplyAnchors();
  }
  if (!isRoot) {
    if (Canvas* nested = object.GetComponent<Canvas>();
        nested && nested->enabled() && nested->overrideSorting) {
      scope.layer = nested->sortingLayer;
      scope.order = nested->sortingOrder;
    }
  }
  for (const CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
    // Alpha multiplies on the way down: 0.5 within 0.5 draws at 0.25.
    if (g->enabled()) scope.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
  }
  // Drivers run before the children are visited, so rectangles they set on children are taken up
  // in this same walk.
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* driver = dynamic_cast<LayoutDriver*>(c.get()))
      world_.RunHook(*c, [driver] { driver->OnLayout(); });
  }
  if (pass_) {
    for (const auto& c : object.components()) {
      auto* r = dynamic_cast<Renderer*>(c.get());
      if (!r) continue;
      InterfacePlace place;
      place.layer = scope.layer;
      place.order = scope.order;
      // Counts up in visiting order, so a parent's renderers come before its children's and
      // earlier siblings before later ones.
      place.index = ++index_;
      place.alpha = scope.alpha;
      place.clip = scope.clip;
      place.worldToClip = worldToCanvas_;
      place.clipMin = scope.clipMin;
      place.clipMax = scope.clipMax;
      pass_->Place(*r, place);
    }
  }
  // The mask enters the scope after this object's renderers were placed, so it clips the children
  // and not the object itself.
  if (rect) {
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
      glm::vec2 corners[4];
      rect->WorldCorners(corners);
      // Clipping uses an upright box in canvas space, so a rotated mask clips to its bounding box.
      glm::vec2 lo(INFINITY), hi(-INFINITY);
      for (const glm::vec2& c : corners) {
        const glm::vec2 p(worldToCanvas_ * glm::vec3(c, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      if (scope.clip) {
        lo = glm::max(lo, scope.clipMin);
        // Nested masks intersect. Where they don't overlap, the box shrinks to nothing instead of
        // turning inside out: 150 to 200 within 0 to 100 becomes 150 to 150.
        hi = glm::max(glm::min(hi, scope.clipMax), lo);
      }
      scope.clip = true;
      scope.clipMin = lo;
      scope.clipMax = hi;
    }
  }
  // The size is read at each step, so a child added by a hook during the walk is visited too.
  for (size_t i = 0; i < object.children().size(); ++i) Visit(*object.children()[i], scope, false);
}

namespace UiLayout {

// The object is not looked at: every active root canvas of the current world is laid out again.
void Rebuild(const Object&) {
  if (!World::Exists()) return;
  if (UiSystem* ui = World::Current().FindSystem<UiSystem>()) ui->LayoutNow();
}

// The first source found wins: layout group, then text, then an image with a sprite, else the
// current rectangle. A LayoutElement then overrides each axis that is not negative: (-1, 40) on a
// text of 120 by 18 gives 120 by 40.
glm::vec2 Preferred(const Object& object) {
  const auto* rect = object.GetComponent<RectTransform>();
  glm::vec2 own = rect ? rect->rectSize() : glm::vec2(0);
  glm::vec2 want = own;
  bool found = false;
  if (const auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) {
    want = group->PreferredSize();
    found = true;
  }
  if (!found) {
    if (const auto* text = object.GetComponent<UiText>(); text && text->enabled()) {
      want = text->preferredSize();
      found = true;
    }
  }
  if (!found) {
    if (const auto* image = object.GetComponent<UiImage>(); image && image->enabled() && image->sprite) {
      want = image->nativeSize();
    }
  }
  if (const auto* e = object.GetComponent<LayoutElement>(); e && e->enabled()) {
    if (e->preferredSize.x >= 0) want.x = e->preferredSize.x;
    if (e->preferredSize.y >= 0) want.y = e->preferredSize.y;
  }
  return want;
}

}  // namespace UiLayout

}  // namespace engine
