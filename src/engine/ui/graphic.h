#pragma once
// What the interface draws: images and text labels that fill their rectangles. Sizes are canvas units; a
// sprite's own size there is its SVG size in user units (a 320x132 viewBox is 320x132 canvas units).

#include <string>

#include "engine/assets/asset.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"

namespace engine {

class RectTransform;
class TextCache;
struct TextImage;

/// SVG user units (and canvas units) per world unit of a sprite.
constexpr float kCanvasUnitsPerSpriteUnit = 100;

/// The base of the interface's renderers: a colour, and whether presses stop at it.
class UiGraphic : public Renderer {
 public:
  UiGraphic() { sortingLayer = SortingLayer::UI; }
  Color color;
  bool raycastTarget = true;  ///< False: presses go through it to what lies beneath.
  FIELDS(color, raycastTarget)
  METHODS(SetColor, SetAlpha)

  void SetColor(Color value) { color = value; }
  void SetAlpha(float alpha) { color.a = alpha; }
  /// Its rectangle in its own space, or false without a rectangle transform.
  bool Rect(glm::vec2& min, glm::vec2& max) const;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };

/// A sprite over its rectangle: stretched (Simple), with corners that keep their size (Sliced), or showing a
/// part of it (Filled): from one side (Horizontal, Vertical; with slice borders the part is drawn sliced, so
/// a rounded bar keeps its ends) or a turning sweep about the centre (Radial). Without a sprite it is a flat
/// colour.
class UiImage : public UiGraphic {
 public:
  Asset<Sprite> sprite;
  ImageType type = ImageType::Simple;
  /// Borders that keep their size when sliced, in the sprite's SVG units: left, bottom, right, top.
  glm::vec4 slice{0, 0, 0, 0};
  float sliceScale = 1;  ///< The corners are drawn at this factor of their size.
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial 0 bottom, 1 right,
  /// 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;  ///< 0 to 1.
  bool fillClockwise = true;
  bool preserveAspect = false;  ///< Simple: the art keeps its shape inside the rectangle.
  FIELDS(sprite, type, slice, sliceScale, fillCenter, fillMethod, fillOrigin, fillAmount, fillClockwise,
         preserveAspect)
  METHODS(SetNativeSize, SetFillAmount, SetSprite)

  /// The sprite's own size in canvas units (0 without one).
  glm::vec2 nativeSize() const;
  /// Sizes its rectangle to the sprite's own size.
  void SetNativeSize();
  void SetFillAmount(float amount) { fillAmount = amount; }
  void SetSprite(Asset<Sprite> art) { sprite = art; }

 protected:
  void Draw(DrawContext& context) override;

 private:
  void DrawSliced(DrawContext& context, glm::vec2 min, glm::vec2 max, const Color& tint);
};

/// Where a label's text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// A text label in the game's typeface, placed in its rectangle by `alignment`. Lines break at "\n", and
/// with `wordWrap` also between words where a line would be wider than the rectangle (less a fit's padding).
class UiText : public UiGraphic {
 public:
  std::string text;
  float size = 40;  ///< The typeface's size, in canvas units.
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float outline = 0;                              ///< Width of an outline around the letters, canvas units.
  Color outlineColor{0.106f, 0.078f, 0.188f, 1};  ///< Ink.
  /// Draws smaller, down to minSize, when the text is wider or taller than its rectangle.
  bool shrinkToFit = false;
  float minSize = 12;
  glm::vec2 offset{0, 0};  ///< Moves the text from where the alignment puts it (off a button's lip).
  bool wordWrap = false;
  FIELDS(text, size, bold, alignment, outline, outlineColor, shrinkToFit, minSize, offset, wordWrap)
  METHODS(SetText)

  void SetText(std::string value) { text = std::move(value); }
  /// The size of the text at `size`, in canvas units (0 for an empty text): its width on unbroken lines,
  /// its height as drawn (wrapped to the rectangle's width when it wraps), so that a fit to it widens a
  /// label to its text, or makes a wrapping one as tall as its lines.
  glm::vec2 preferredSize() const;

 protected:
  void Draw(DrawContext& context) override;

 private:
  /// Raster pixels per canvas unit: as sharp as its canvas is shown, in steps so that small changes of the
  /// output reuse the rasters.
  float RasterScale() const;
  const TextImage* Raster(float drawSize, float scale, TextCache& texts, int frame, bool wrap) const;
  /// The width that lines wrap to, in canvas units; 0 when they do not.
  float WrapWidth() const;
};

}  // namespace engine

ENUM_NAMES(engine::ImageType, Simple, Sliced, Filled);
ENUM_NAMES(engine::FillMethod, Horizontal, Vertical, Radial);
ENUM_NAMES(engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
           LowerLeft, LowerCenter, LowerRight);
