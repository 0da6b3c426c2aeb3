#pragma once
// The interface's plane and its rectangles. A canvas is an object of the scene placed before its camera
// and scaled so that its rectangle fills that camera's view: everything under it is laid out in canvas
// units (a 1920x1080 reference, say), yet stays in the world's transform tree, so that fly-ins move between
// the interface and the world with plain world positions.
//
//   name: hud
//   Canvas: {referenceResolution: [1920, 1080], scaleMode: Expand}
//   children:
//     - name: pause
//       RectTransform: {anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], size: [120, 120]}
//       at: [-40, -40]                    # on an interface object, `at` is its place from its anchors
//
// Layout runs before every drawing (and at once through UiLayout::Rebuild): safe areas, fits to content and
// layout groups set rectangles, then every renderer under the canvas takes its place in the interface's
// order (the tree's order, depth first), its group's alpha and its scroll view's clipping.
//
// A child marked `worldRoot: true` leaves the interface: it and everything under it are placed, drawn,
// pressed and simulated in plain world units, as if at the scene's root, yet are switched on and off and
// destroyed with the canvas (the game's screen, camera included, lives under the persistent canvas so).
// A canvas under it is a canvas of its own, placed before its camera.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/world.h"

namespace engine {

class DrawPass;
class TextCache;
class TextField;

/// What a layout keeps about a rectangle between layouts: the point of the parent's rectangle that its
/// position is measured from. Copies carry it; content never writes it.
struct RectAnchorPoint {
  glm::vec2 at{0, 0};
};

template <>
struct TypeFor<RectAnchorPoint> : PlainType<RectAnchorPoint> {
  std::string Name() const override { return "layout state"; }
  void Read(const DataNode& n, void*, ReadContext& c) const override {
    c.Error(n, "is kept by the layout, not written in content");
  }
  std::string Print(const void* f) const override {
    return TypeOf<glm::vec2>().Print(&static_cast<const RectAnchorPoint*>(f)->at);
  }
};

/// A rectangle of the interface, in its parent's rectangle. Anchors are fractions of the parent's rectangle
/// (equal anchors pin a point, different ones stretch between them); the pivot is the fraction of its own
/// rectangle that sits at its position and about which it scales and turns. `size` is the rectangle's size
/// where the anchors pin it, and what it adds to the anchors' span where they stretch. The position (the
/// transform's local x and y) is measured from the anchors' point: when the parent's rectangle changes,
/// the object moves with its anchors.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 size{100, 100};
  FIELDS(anchorMin, anchorMax, pivot, size, anchorPoint)

  /// The pivot's offset from the anchors' point (as last laid out).
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  /// The rectangle's size now, from the parent's rectangle and the anchors.
  glm::vec2 rectSize() const;
  /// The rectangle in its own space (the pivot at the origin).
  glm::vec2 rectMin() const { return -pivot * rectSize(); }
  glm::vec2 rectMax() const { return (1.0f - pivot) * rectSize(); }
  /// Sets `size` so that the rectangle has this size with the present anchors.
  void SetRectSize(glm::vec2 actual);
  /// Pins it (anchors at the parent's top-left) over a rectangle of the parent's own space: layout groups.
  void PlaceIn(glm::vec2 min, glm::vec2 rectSize);
  /// Corners in world space: bottom-left, bottom-right, top-right, top-left.
  void WorldCorners(glm::vec2 (&corners)[4]) const;
  /// Whether a world point lies inside the rectangle.
  bool Contains(glm::vec2 world) const;

  /// The parent's rectangle in the parent's own space: a rectangle transform's, a canvas's, or a point.
  bool ParentRect(glm::vec2& min, glm::vec2& max) const;
  /// Moves the object with its anchors' point for the parent's rectangle now.
  void ApplyAnchors();

 private:
  RectAnchorPoint anchorPoint;  // a field so that copies carry it
};

/// How a canvas sizes itself against its reference resolution: Expand keeps all of the reference visible
/// (one side grows to the screen's shape), Shrink fills the screen with part of it, Match blends between
/// keeping its width (0) and its height (1) by `match`.
enum class CanvasScaleMode { Expand, Shrink, Match };

class Canvas : public Component {
 public:
  /// The camera it is placed before; unset (or off): the main camera, else any camera, else one of its own.
  Ref<Camera> camera;
  glm::vec2 referenceResolution{1920, 1080};
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
  float match = 0.5f;
  float planeDistance = 10;  ///< World units in front of its camera.
  SortingLayer sortingLayer = SortingLayer::UI;
  int sortingOrder = 0;
  /// On a canvas inside another: its subtree draws at its own layer and order.
  bool overrideSorting = false;
  FIELDS(camera, referenceResolution, scaleMode, match, planeDistance, sortingLayer, sortingOrder,
         overrideSorting)

  /// Its size in canvas units for an output of `pixels`.
  static glm::vec2 SizeFor(glm::vec2 reference, CanvasScaleMode mode, float match, glm::ivec2 pixels);

  /// The size in canvas units, as last laid out.
  glm::vec2 size() const { return size_; }
  /// World units per canvas unit.
  float unitScale() const { return unitScale_; }
  /// Output pixels per canvas unit.
  float pixelsPerUnit() const;
  /// The camera that it was last placed before (its own when there was none), or null.
  Camera* viewCamera() const { return view_.get(); }
  /// The output's size that it was last laid out for.
  glm::ivec2 output() const { return output_; }
  /// Between output pixels and world points on its plane.
  glm::vec2 PixelToWorld(glm::vec2 pixel) const;
  glm::vec2 WorldToPixel(glm::vec2 world) const;
  /// The canvas above an object (the nearest that is placed before a camera), or null.
  static Canvas* Of(const Object& object);
  bool isRoot() const;

 protected:
  void OnEnable() override;

 private:
  friend class UiSystem;
  void Place(glm::ivec2 output);
  Camera* FindCamera();

  glm::vec2 size_{1920, 1080};
  float unitScale_ = 14.0f / 1080;
  glm::ivec2 output_{1920, 1080};
  Ref<Camera> view_;
  Ref<Camera> own_;  // drawn through when the world has no camera
};

/// Fades its subtree (its alpha multiplies everything drawn under it). A subtree faded out (alpha 0), or not
/// blocking, lets presses through to what lies beneath; one that is not interactable swallows them.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  FIELDS(alpha, interactable, blocksRaycasts)
  METHODS(SetAlpha)
  void SetAlpha(float value) { alpha = value; }

  /// Whether presses reach controls under this object, and whether its renderers take them at all.
  static bool Interactable(const Object& object);
  static bool BlocksPresses(const Object& object);
};

/// Keeps its rectangle inside the screen's safe area (away from notches and rounded corners): its anchors
/// follow the area, its size and position are zero.
class SafeArea : public Component {
 public:
  /// Pixels that the screen loses on each side: left, bottom, right, top (0 on a desktop).
  static void SetInsets(glm::vec4 pixels);
  static glm::vec4 insets();
  static void Reset();
};

/// Clips its subtree to its rectangle (the viewport of a scroll view).
class RectMask : public Component {
 public:
  glm::vec2 softness{0, 0};  ///< Reserved: edges are hard.
  FIELDS(softness)
};

/// Components that set rectangles during layout, before their children are laid out.
class LayoutDriver {
 public:
  virtual ~LayoutDriver() = default;
  virtual void OnLayout() = 0;
};

/// The interface's per-world state: the canvases, the safe area, the focused text field, measuring text.
class UiSystem : public WorldSystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  /// What the draw pass runs before each build.
  static void Prepare(World& world, DrawPass& pass, glm::ivec2 output);
  /// Lays out every canvas now for the last output (for code that reads rectangles at once).
  void LayoutNow();
  /// The texts that measure labels: the pass's during a build, else one of its own.
  TextCache& texts();
  int frame() const;

  Ref<TextField> focused;

 private:
  friend class Canvas;
  void Run(DrawPass* pass, glm::ivec2 output);
  struct Scope;
  void Visit(Object& object, const Scope& scope, bool isRoot);

  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  glm::ivec2 output_{0, 0};
  DrawPass* pass_ = nullptr;  // during a build
  std::unique_ptr<TextCache> texts_;
  uint32_t index_ = 0;
  Canvas* canvas_ = nullptr;
  glm::mat3 worldToCanvas_{1};
  int frame_ = 0;
};

/// Layout at once, outside the drawing step.
namespace UiLayout {
/// Lays out the canvas above the object (or every canvas) now.
void Rebuild(const Object& object);
/// What an object would like to measure: set by a layout element, its layout group's content, its text or
/// its image's art, else its present size.
glm::vec2 Preferred(const Object& object);
}  // namespace UiLayout

}  // namespace engine

ENUM_NAMES(engine::CanvasScaleMode, Expand, Shrink, Match);
