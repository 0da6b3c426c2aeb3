#pragma once
// The components that draw: sprites and world text, ordered by sorting layer and order. Drawing itself is the
// draw pass's (draw_pass.h), during the frame's drawing step.

#include <cstdint>
#include <string>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

class DrawContext;

/// Named bands of drawing order, drawn first to last; inside one, sortingOrder, then depth decide.
enum class SortingLayer { Background, Default, Foreground, Effects, UI, Overlay };

/// Where the interface puts a renderer for one build (DrawPass::Place): under a canvas, renderers draw at the
/// canvas's band and order, in the order of the tree, faded by the groups above them and clipped by the
/// scroll views above them. Any renderer joins that order by being under a canvas.
struct InterfacePlace {
  SortingLayer layer = SortingLayer::UI;
  int order = 0;
  uint32_t index = 0;  ///< Depth-first place under its canvas, from 1: later is drawn on top.
  float alpha = 1;     ///< Multiplies the alpha of everything that it draws.
  bool clip = false;   ///< Only the part inside [clipMin, clipMax] (in the clip's space) is drawn.
  glm::mat3 worldToClip{1};
  glm::vec2 clipMin{0, 0}, clipMax{0, 0};
};

/// The base of everything drawn. A renderer is drawn when it is enabled on an active object and meets a
/// camera's view. Renderers sort by layer, then order, then their place in the interface (renderers under a
/// canvas, see InterfacePlace), then world z (larger z is farther and drawn first), then creation (the older
/// first).
class Renderer : public Component {
 public:
  SortingLayer sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;
  FIELDS(sortingLayer, sortingOrder)

  /// Seen by some camera at the last drawing. Components of its object hear OnBecameVisible and
  /// OnBecameInvisible when that changes.
  bool isVisible() const { return visible_; }

 protected:
  /// Puts the renderer on the draw pass's list; a class that overrides it calls this one.
  void OnEnable() override;
  /// Adds this frame's quads in world space; nothing when there is nothing to draw.
  virtual void Draw(DrawContext& context) = 0;

 private:
  friend class DrawPass;
  bool listed_ = false;
  bool visible_ = false;
  bool seen_ = false;  // by a camera in the current build
  InterfacePlace place_;
  int placedAt_ = -1;  // the build that place_ is for
};

/// One sprite, tinted, optionally mirrored about its pivot.
class SpriteRenderer : public Renderer {
 public:
  Asset<Sprite> sprite;
  Color color;  ///< Multiplies the art's colour and alpha.
  bool flipX = false;
  bool flipY = false;
  FIELDS(sprite, color, flipX, flipY)

 protected:
  void Draw(DrawContext& context) override;
};

enum class TextAlignment { Left, Center, Right };

/// A line (or lines, split at "\n") of text in the world, in the game's typeface. The text is rasterised when
/// it or its style changes, at a resolution that stays sharp at 1080p.
class TextRenderer : public Renderer {
 public:
  std::string text;
  float size = 0.5f;  ///< The typeface's size (its em) in world units; a line is a little taller.
  Color color;
  /// How lines line up, and where the pivot sits: at the left end, the middle or the right end.
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;
  float outline = 0;                              ///< Width of an outline around the letters, in world units.
  Color outlineColor{0.106f, 0.078f, 0.188f, 1};  ///< Ink.
  FIELDS(text, size, color, alignment, bold, outline, outlineColor)

 protected:
  void Draw(DrawContext& context) override;
};

}  // namespace engine

ENUM_NAMES(engine::SortingLayer, Background, Default, Foreground, Effects, UI, Overlay);
ENUM_NAMES(engine::TextAlignment, Left, Center, Right);
