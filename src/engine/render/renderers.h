#pragma once
// The components that draw: the base of them all with its renderer-wide looks (grey, a fill toward a flat
// colour, masks, additive blending), sprites in their three draw modes, and world text with inline sprites.
// Drawing itself is the draw pass's (draw_pass.h), during the frame's drawing step.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

class DrawContext;

/// How a piece of art mixes with what is drawn under it.
enum class BlendMode {
  Normal,    ///< Covers by its alpha.
  Additive,  ///< Adds its colour times its alpha: glows, lights, sparks.
};

/// Named bands of drawing order, drawn first to last; inside one, sortingOrder, then depth decide.
enum class SortingLayer { Background, Default, Foreground, Effects, UI, Overlay };

enum class MaskShape { Rectangle, Ellipse };

/// An area that masked renderers are seen only inside, or only outside, of. It draws nothing itself. Its
/// area is its sprite's rectangle (or the ellipse inside it), or `size` about its origin without a sprite,
/// under its object's transform.
class SpriteMask : public Component {
 public:
  Asset<Sprite> sprite;
  glm::vec2 size{1, 1};  ///< World units, used when there is no sprite.
  MaskShape shape = MaskShape::Rectangle;
  FIELDS(sprite, size, shape)

  /// The area in world space: a convex polygon, counter-clockwise; empty when it collapses.
  std::vector<glm::vec2> WorldPolygon() const;
};

enum class MaskInteraction { None, VisibleInside, VisibleOutside };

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
///
/// The looks that every renderer has are applied by the draw pass to whatever it draws: `grey` shows it
/// without colour; `fill` moves it toward `fillColor` (1 is the flat colour, keeping the art's alpha: hit
/// flashes); a mask interaction clips it to the inside or outside of a sprite mask; `blend` mixes it.
class Renderer : public Component {
 public:
  SortingLayer sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;
  bool grey = false;
  float fill = 0;  ///< 0 to 1: how far the art goes toward fillColor.
  Color fillColor;
  MaskInteraction maskInteraction = MaskInteraction::None;
  /// The mask that clips it; unset, the nearest one: on its object, under it, then under each ancestor.
  Ref<SpriteMask> mask;
  BlendMode blend = BlendMode::Normal;
  FIELDS(sortingLayer, sortingOrder, grey, fill, fillColor, maskInteraction, mask, blend)

  /// Seen by some camera at the last drawing. Components of its object hear OnBecameVisible and
  /// OnBecameInvisible when that changes.
  bool isVisible() const { return visible_; }
  /// What it draws, as a box in world space, right at once (no drawing needed); false when it draws nothing.
  virtual bool Bounds(glm::vec2& min, glm::vec2& max) const;
  /// The mask that clips it now, or null.
  SpriteMask* ActiveMask() const;

 protected:
  /// Puts the renderer on the draw pass's list; a class that overrides it calls this one.
  void OnEnable() override;
  /// Adds this frame's shapes; nothing when there is nothing to draw.
  virtual void Draw(DrawContext& context) = 0;
  /// Its box in local space, for Bounds; false when it draws nothing.
  virtual bool LocalBounds(glm::vec2& /*min*/, glm::vec2& /*max*/) const { return false; }
  /// The world box of a local box under the object's matrix.
  bool WorldBoxOf(glm::vec2 min, glm::vec2 max, glm::vec2& outMin, glm::vec2& outMax) const;

 private:
  friend class DrawPass;
  bool listed_ = false;
  bool visible_ = false;
  bool seen_ = false;  // by a camera in the current build
  InterfacePlace place_;
  int placedAt_ = -1;  // the build that place_ is for
};

/// How a sprite covers its size: stretched as a whole, sliced (corners keep their size, borders and centre
/// stretch), or tiled (repeated at its own size; with slice borders the corners stay and the rest repeats).
enum class SpriteDrawMode { Simple, Sliced, Tiled };

/// One sprite, tinted, optionally mirrored about its pivot. Sliced and tiled sprites cover `size` around the
/// sprite's pivot; a tiled sprite's pattern can be shifted and can scroll.
class SpriteRenderer : public Renderer {
 public:
  Asset<Sprite> sprite;
  Color color;  ///< Multiplies the art's colour and alpha.
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// World units covered by a sliced or tiled sprite; 0 on an axis is the sprite's own size there.
  glm::vec2 size{0, 0};
  glm::vec2 tileOffset{0, 0};   ///< Shift of a tiled pattern, in world units.
  glm::vec2 scrollSpeed{0, 0};  ///< World units a second that a tiled pattern moves, in game time.
  FIELDS(sprite, color, flipX, flipY, drawMode, size, tileOffset, scrollSpeed)

  /// The size it covers: `size`, with the sprite's own on any axis where that is 0.
  glm::vec2 drawSize() const;

 protected:
  void Draw(DrawContext& context) override;
  bool LocalBounds(glm::vec2& min, glm::vec2& max) const override;
};

enum class TextAlignment { Left, Center, Right };

/// A line (or lines, split at "\n") of text in the world, in the game's typeface. The text is rasterised when
/// it or its style changes, at a resolution that stays sharp at 1080p.
///
/// Sprites listed in `sprites` can sit inside the text: "<sprite=0>" by index, or "<coin>" by the last part
/// of the sprite's name ("pickups/coin"). A tag that names none of them is shown as written.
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
  std::vector<Asset<Sprite>> sprites;             ///< What tags in the text can show.
  float spriteScale = 1.1f;                       ///< Height of an inline sprite, in ems.
  /// World units at which lines also break between words; 0: only at "\n", as with inline sprites.
  float wrapWidth = 0;
  FIELDS(text, size, color, alignment, bold, outline, outlineColor, sprites, spriteScale, wrapWidth)

 protected:
  void Draw(DrawContext& context) override;
};

}  // namespace engine

ENUM_NAMES(engine::BlendMode, Normal, Additive);
ENUM_NAMES(engine::SortingLayer, Background, Default, Foreground, Effects, UI, Overlay);
ENUM_NAMES(engine::TextAlignment, Left, Center, Right);
ENUM_NAMES(engine::MaskShape, Rectangle, Ellipse);
ENUM_NAMES(engine::MaskInteraction, None, VisibleInside, VisibleOutside);
ENUM_NAMES(engine::SpriteDrawMode, Simple, Sliced, Tiled);
