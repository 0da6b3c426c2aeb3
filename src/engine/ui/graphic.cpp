/*
 * Turns images and labels into quads and convex wedges for a DrawContext, in each object's own
 * space with y pointing up. Both start from the rectangle that the object's RectTransform gives:
 * an image cuts or slices its sprite's art over it, while a label asks a TextCache for a raster
 * and places that inside it. A label's measuring and drawing go through the same raster, scale and
 * wrap helpers, so that a fit made from the one agrees with the other. Rasters are counted in
 * pixels, and their sizes are divided by the raster scale to come back to canvas units.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/render/draw_pass.h"
#include "engine/render/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {

// Red lands in the highest byte and alpha in the lowest; channels outside 0 to 1 are clamped
// first. (1, 0.5, 0, 1) gives 0xFF8000FF, as 127.5 rounds up to 128.
uint32_t Pack(const Color& c) {
  auto byte = [](float x) { return static_cast<uint32_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); };
  return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}

// Where a point of the rectangle [min, max] falls on the art from uv0 (top-left) to uv1 (bottom-right).
glm::vec2 UvAt(glm::vec2 p, glm::vec2 min, glm::vec2 max, glm::vec2 uv0, glm::vec2 uv1) {
  // The floor on the divisor keeps a rectangle without width or height from dividing by zero.
  const glm::vec2 f = (p - min) / glm::max(max - min, glm::vec2(1e-6f));
  // The rectangle's y runs up and the art's v runs down, hence 1 - f.y: a point on the top edge
  // has f.y = 1 and gets uv0.y.
  return {uv0.x + f.x * (uv1.x - uv0.x), uv0.y + (1 - f.y) * (uv1.y - uv0.y)};
}

// Where a ray from the centre of a rectangle of half size `half` leaves it.
glm::vec2 Edge(glm::vec2 centre, glm::vec2 half, float radians) {
  const glm::vec2 d(std::cos(radians), std::sin(radians));
  // The nearer of the two side crossings is where the ray leaves. A ray along an axis never meets
  // the sides parallel to it, so that distance is infinite: with half (50, 20) and angle 0, tx is
  // 50, ty is infinite, and the point is the middle of the right side.
  const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
  const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
  return centre + d * std::min(tx, ty);
}

}  // namespace

// On false, min and max are left as they were, so callers must supply their own.
bool UiGraphic::Rect(glm::vec2& min, glm::vec2& max) const {
  const auto* rect = GetComponent<RectTransform>();
  if (!rect) return false;
  min = rect->rectMin();
  max = rect->rectMax();
  return true;
}

// ---- Images --------------------------------------------------------------------------------------------

glm::vec2 UiImage::nativeSize() const {
  return sprite ? sprite->size * kCanvasUnitsPerSpriteUnit : glm::vec2(0);
}

void UiImage::SetNativeSize() {
  if (auto* rect = GetComponent<RectTransform>(); rect && sprite) rect->SetRectSize(nativeSize());
}

void UiImage::Draw(DrawContext& context) {
  glm::vec2 min, max;
  if (!Rect(min, max)) {
    if (!sprite) return;
    min = sprite->localMin() * kCanvasUnitsPerSpriteUnit;
    max = sprite->localMax() * kCanvasUnitsPerSpriteUnit;
  }
  // Written as a negated test so that a NaN size is turned away along with empty and reversed
  // rectangles.
  if (!(max.x > min.x && max.y > min.y)) return;
  const Image* image = sprite ? sprite->image : nullptr;
  const glm::vec2 uv0 = sprite ? sprite->uvMin : glm::vec2(0), uv1 = sprite ? sprite->uvMax : glm::vec2(1);
  const bool sliced = slice != glm::vec4(0) && sprite;
  switch (type) {
    case ImageType::Simple: {
      if (preserveAspect && sprite) {
        const glm::vec2 art = nativeSize(), room = max - min;
        // The smaller ratio fits both sides: 100x100 art in a 200x100 room gets s = min(2, 1) = 1
        // and sits centred, 50 units free on either side.
        const float s = std::min(room.x / art.x, room.y / art.y);
        const glm::vec2 centre = (min + max) * 0.5f;
        min = centre - art * s * 0.5f;
        max = centre + art * s * 0.5f;
      }
      context.AddQuad(image, min, max, uv0, uv1, color);
      return;
    }
    case ImageType::Sliced:
      if (sliced) {
        DrawSliced(context, min, max, color);
      } else {
        context.AddQuad(image, min, max, uv0, uv1, color);
      }
      return;
    case ImageType::Filled: break;
  }
  // A NaN would pass through clamp unchanged, so a non-finite amount counts as 0 and draws
  // nothing.
  const float amount = std::clamp(std::isfinite(fillAmount) ? fillAmount : 0.0f, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    glm::vec2 lo = min, hi = max;
    const float length = (max[axis] - min[axis]) * amount;
    if (fillOrigin == 1) {
      lo[axis] = max[axis] - length;
    } else {
      hi[axis] = min[axis] + length;
    }
    if (sliced) {
      DrawSliced(context, lo, hi, color);  // the part keeps the art's ends
    } else {
      // The part's top-left and bottom-right are mapped through the whole rectangle, so the art is
      // cut, not squeezed: a quarter fill from the left of a 200 wide bar draws 50 units showing
      // the first quarter of the art.
      const glm::vec2 a = UvAt({lo.x, hi.y}, min, max, uv0, uv1), b = UvAt({hi.x, lo.y}, min, max, uv0, uv1);
      context.AddQuad(image, lo, hi, a, b, color);
    }
    return;
  }
  // Radial: pieces of at most a quarter turn, each a convex wedge of the rectangle.
  const glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  constexpr float kPi = 3.14159265f;
  // Angles run counter-clockwise from the right, so a clockwise fill goes through them downwards.
  const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
  const float start = starts[std::clamp(fillOrigin, 0, 3)];
  const float dir = fillClockwise ? -1.0f : 1.0f;
  const float sweep = amount * 2 * kPi;
  const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                 std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
  // An amount of 0.625 sweeps 225 degrees, in pieces of 90, 90 and 45. The tolerance stops a
  // rounding remainder from adding a sliver.
  for (float done = 0; done < sweep - 1e-5f;) {
    const float piece = std::min(kPi / 2, sweep - done);
    const float a = start + dir * done;
    DrawVertex v[7];
    size_t n = 0;
    v[n++].position = centre;
    v[n++].position = Edge(centre, half, a);
    // The corners that the wedge passes, in the order it meets them.
    std::pair<float, glm::vec2> met[4];
    size_t count = 0;
    for (int k = 0; k < 4; ++k) {
      // How far the sweep turns from this piece's start to the corner, brought into 0 to 2 pi. On
      // a square filled clockwise from the bottom (-90 degrees), the bottom-left corner at -135 is
      // 45 on and belongs to the first piece; the bottom-right at -45 comes out as 315 and does
      // not.
      float rel = std::fmod((cornerAngles[k] - a) * dir, 2 * kPi);
      if (rel < 0) rel += 2 * kPi;
      // A corner right at either end of the piece is left out, since Edge already gives that
      // point.
      if (rel > 1e-5f && rel < piece - 1e-5f) {
        const glm::vec2 corner =
            centre + glm::vec2(k == 0 || k == 3 ? half.x : -half.x, k < 2 ? half.y : -half.y);
        met[count++] = {rel, corner};
      }
    }
    // Sorted by turn from the start, so that the outline goes round in order, as a convex shape
    // needs.
    for (size_t i = 1; i < count; ++i) {
      for (size_t j = i; j > 0 && met[j].first < met[j - 1].first; --j) std::swap(met[j], met[j - 1]);
    }
    for (size_t k = 0; k < count; ++k) v[n++].position = met[k].second;
    v[n++].position = Edge(centre, half, a + dir * piece);
    for (size_t k = 0; k < n; ++k) {
      v[k].uv = UvAt(v[k].position, min, max, uv0, uv1);
      v[k].color = color;
    }
    context.AddConvex(image, v, n);
    done += piece;
  }
}

// Draws a three by three grid, and needs a sprite: Draw comes here only when there is one. Borders
// are kept twice: `b` is their drawn size, with sliceScale, and `s` their extent in the art,
// without it. A left border of 30 at scale 0.5 on art 100 wide is drawn 15 units wide from the
// art's first 30 percent.
void UiImage::DrawSliced(DrawContext& context, glm::vec2 min, glm::vec2 max, const Color& tint) {
  const Image* image = sprite->image;
  const glm::vec2 uv0 = sprite->uvMin, uv1 = sprite->uvMax;
  const glm::vec2 art = glm::max(nativeSize(), glm::vec2(1e-3f));
  glm::vec4 b = glm::max(slice, glm::vec4(0)) * std::max(sliceScale, 0.0f);  // left, bottom, right, top
  const glm::vec2 room = max - min;
  // Borders wider than the rectangle shrink together, so that a short part of a bar stays round.
  if (b.x + b.z > room.x && b.x + b.z > 0) {
    const float f = room.x / (b.x + b.z);
    b.x *= f;
    b.z *= f;
  }
  if (b.y + b.w > room.y && b.y + b.w > 0) {
    const float f = room.y / (b.y + b.w);
    b.y *= f;
    b.w *= f;
  }
  const glm::vec4 s = glm::min(glm::max(slice, glm::vec4(0)), glm::vec4(art.x, art.y, art.x, art.y));
  const float xs[4] = {min.x, min.x + b.x, max.x - b.z, max.x};
  const float ys[4] = {min.y, min.y + b.y, max.y - b.w, max.y};
  const float du = uv1.x - uv0.x, dv = uv1.y - uv0.y;
  const float us[4] = {uv0.x, uv0.x + du * s.x / art.x, uv1.x - du * s.z / art.x, uv1.x};
  // v runs down the art: the bottom row is at uv1.y.
  const float vs[4] = {uv1.y, uv1.y - dv * s.y / art.y, uv0.y + dv * s.w / art.y, uv0.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // Cells without width or height, such as those of a zero border or a used-up middle, are
      // skipped.
      if (!(xs[i + 1] > xs[i]) || !(ys[j + 1] > ys[j])) continue;
      context.AddQuad(image, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]},
                      tint);
    }
  }
}

// ---- Labels --------------------------------------------------------------------------------------------

float UiText::RasterScale() const {
  const Canvas* canvas = Canvas::Of(object());
  const float ppu = canvas ? canvas->pixelsPerUnit() : 1.0f;
  // Rounds up to the next half, within 1 to 4: 1.3 pixels per unit gives 1.5, so the raster is not
  // coarser than the output until the cap at 4.
  return std::clamp(std::ceil(ppu * 2) / 2, 1.0f, 4.0f);
}

float UiText::WrapWidth() const {
  glm::vec2 min, max;
  if (!wordWrap || !Rect(min, max)) return 0;
  float width = max.x - min.x;
  if (const auto* fit = GetComponent<ContentFit>(); fit && fit->enabled()) width -= fit->padding.x;
  // Never below 1, because 0 tells callers that lines do not wrap.
  return std::max(width, 1.0f);
}

const TextImage* UiText::Raster(float drawSize, float scale, TextCache& texts, int frame, bool wrap) const {
  TextStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(drawSize * scale)));
  style.bold = bold;
  const int column = static_cast<int>(alignment) % 3;
  style.alignment = column;
  // The outline shrinks with the letters but keeps at least one pixel: 4 units at scale 1.5, drawn
  // at 20 of size 40, make 3 pixels. Dividing by `size` relies on callers having turned away sizes
  // that are not positive.
  style.outline =
      outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * scale * drawSize / size))) : 0;
  // Two colours cannot come from one tint, so an outlined text has both baked into its raster,
  // opaque; Draw then applies only the alpha.
  if (style.outline) {
    style.fill = Pack(Color(color.r, color.g, color.b, 1));
    style.outlineColor = Pack(Color(outlineColor.r, outlineColor.g, outlineColor.b, 1));
  }
  if (const float width = wrap ? WrapWidth() : 0; width > 0) {
    // The raster's outline lies around the lines: the letters keep within the width.
    style.wrapWidth = std::max(1, static_cast<int>(width * scale) - 2 * style.outline);
  }
  return texts.Get(text, style, frame);
}

glm::vec2 UiText::preferredSize() const {
  if (text.empty() || !(size > 0)) return glm::vec2(0);
  UiSystem& ui = world().System<UiSystem>();
  const float scale = RasterScale();
  const TextImage* raster = Raster(size, scale, ui.texts(), ui.frame(), false);
  if (!raster || !raster->image) return glm::vec2(0);
  glm::vec2 want = raster->size / scale;
  // Only the height is taken from the wrapped raster; if that one fails, the unbroken height
  // stays.
  if (WrapWidth() > 0) {
    const TextImage* wrapped = Raster(size, scale, ui.texts(), ui.frame(), true);
    if (wrapped && wrapped->image) want.y = wrapped->size.y / scale;
  }
  return want;
}

void UiText::Draw(DrawContext& context) {
  if (text.empty() || !(size > 0)) return;
  const float scale = RasterScale();
  float drawSize = size;
  const TextImage* raster = Raster(drawSize, scale, context.texts(), context.frame(), true);
  if (!raster || !raster->image) return;
  glm::vec2 extent = raster->size / scale;
  glm::vec2 min, max;
  const bool hasRect = Rect(min, max);
  if (shrinkToFit && hasRect) {
    // Unwrapped, the text shrinks with its size, so one step fits it; wrapped lines re-break as they
    // shrink, so it takes a few (by the square root: the lines' area goes with the size squared).
    const glm::vec2 room = max - min;
    // A minSize above `size` must not enlarge the text, hence the smaller of the two.
    const float smallest = std::min(minSize, size);
    const bool wraps = WrapWidth() > 0;
    for (int tries = 0; tries < 8 && drawSize > smallest; ++tries) {
      const float f = std::min(room.x / std::max(extent.x, 1e-3f), room.y / std::max(extent.y, 1e-3f));
      if (f >= 1) break;
      // Unwrapped text 200 wide in a room of 100 goes from 40 to 20 at once. Wrapped text twice
      // too tall goes to about 28 and is measured again; the 0.97 cap makes each try shrink by at
      // least 3 percent, down to the smallest size, even when the root is near 1. Text still too
      // large at the end is drawn overflowing.
      drawSize = std::max(smallest, drawSize * (wraps ? std::min(std::sqrt(f), 0.97f) : f));
      raster = Raster(drawSize, scale, context.texts(), context.frame(), true);
      if (!raster || !raster->image) return;
      extent = raster->size / scale;
      if (!wraps) break;
    }
  }
  // With no rectangle the alignment works about the origin: left-aligned text starts there,
  // right-aligned text ends there.
  if (!hasRect) min = max = glm::vec2(0);
  // The enum lists its anchors row by row, three to a row: MiddleRight is 5, so column 2, row 1.
  // Reordering it would break this.
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  glm::vec2 at;
  at.x = column == 0 ? min.x : column == 2 ? max.x - extent.x : (min.x + max.x - extent.x) * 0.5f;
  at.y = row == 0 ? max.y - extent.y : row == 2 ? min.y : (min.y + max.y - extent.y) * 0.5f;
  // The raster's box runs from the ascent to below the descent: letters look centred a little lower.
  if (row == 1) at.y -= drawSize * 0.04f;
  at += offset;
  const Color tint = outline > 0 ? Color(1, 1, 1, color.a) : color;
  context.AddQuad(raster->image.get(), at, at + extent, {0, 0}, {1, 1}, tint);
}

}  // namespace engine
