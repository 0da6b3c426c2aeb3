#include "engine/render/renderers.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/render/draw_pass.h"
#include "engine/scene/time.h"

namespace engine {

// ---- Masks ---------------------------------------------------------------------------------------------

std::vector<glm::vec2> SpriteMask::WorldPolygon() const {
  glm::vec2 min = -0.5f * size, max = 0.5f * size;
  if (sprite) {
    min = sprite->localMin();
    max = sprite->localMax();
  }
  std::vector<glm::vec2> local;
  if (shape == MaskShape::Ellipse) {
    constexpr int kSides = 32;
    const glm::vec2 centre = 0.5f * (min + max), radius = 0.5f * (max - min);
    for (int i = 0; i < kSides; ++i) {
      const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
      local.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
  } else {
    local = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  }
  const glm::mat3& m = transform().worldMatrix();
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  if (!(std::abs(det) > 1e-12f) || !(max.x > min.x) || !(max.y > min.y)) return {};
  std::vector<glm::vec2> world;
  for (glm::vec2 p : local) world.push_back(glm::vec2(m * glm::vec3(p, 1)));
  if (det < 0) std::reverse(world.begin(), world.end());  // mirrored: keep it counter-clockwise
  return world;
}

namespace {

SpriteMask* EnabledMaskUnder(const Object& o) {
  if (!o.activeInHierarchy()) return nullptr;
  for (const auto& c : o.components()) {
    if (auto* m = dynamic_cast<SpriteMask*>(c.get()); m && m->enabled()) return m;
  }
  for (const auto& child : o.children()) {
    if (SpriteMask* m = EnabledMaskUnder(*child)) return m;
  }
  return nullptr;
}

}  // namespace

// ---- Renderer ------------------------------------------------------------------------------------------

void Renderer::OnEnable() { DrawPass::Enlist(*this); }

SpriteMask* Renderer::ActiveMask() const {
  if (!mask.unset()) {
    SpriteMask* m = mask.get();
    return m && m->isActiveAndEnabled() ? m : nullptr;
  }
  for (const Object* o = &object(); o; o = o->parent()) {
    if (SpriteMask* m = EnabledMaskUnder(*o)) return m;
  }
  return nullptr;
}

bool Renderer::WorldBoxOf(glm::vec2 min, glm::vec2 max, glm::vec2& outMin, glm::vec2& outMax) const {
  const glm::mat3& m = transform().worldMatrix();
  const glm::vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p(m * glm::vec3(corners[i], 1));
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    outMin = i ? glm::min(outMin, p) : p;
    outMax = i ? glm::max(outMax, p) : p;
  }
  return true;
}

bool Renderer::Bounds(glm::vec2& min, glm::vec2& max) const {
  glm::vec2 lo, hi;
  return LocalBounds(lo, hi) && WorldBoxOf(lo, hi, min, max);
}

// ---- Sprites -------------------------------------------------------------------------------------------

namespace {

/// A stretch of one axis: world coordinates a..b show the art from fraction f0 to f1 of its extent (from
/// the left, or from the bottom).
struct Span {
  float a, b, f0, f1;
};

constexpr int kMaxTiles = 16384;  ///< Beyond this many tiles a tiled sprite is stretched instead.

/// The spans of a band [a, b] of the art's fractions [fs, fe]: one stretched span, or tiles of `unit`
/// shifted by `offset`. Tiles leave out half a texel at each end (`inset`) so that filtering never reads
/// the transparent padding around the art, which would show as seams between tiles.
void BandSpans(float a, float b, float fs, float fe, bool tile, float unit, float offset, float inset,
               std::vector<Span>& out) {
  if (!(b > a)) return;
  if (!tile || !(unit > 0) || (b - a) / unit > kMaxTiles) {
    out.push_back({a, b, fs, fe});
    return;
  }
  const float s0 = fs + inset, s1 = fe - inset;
  float phase = std::fmod(offset, unit);
  if (phase < 0) phase += unit;
  if (!std::isfinite(phase)) phase = 0;
  float t = a + phase - (phase > 0 ? unit : 0);
  for (int guard = 0; t < b && guard <= kMaxTiles + 2; ++guard, t += unit) {
    const float x0 = std::max(t, a), x1 = std::min(t + unit, b);
    if (!(x1 > x0)) continue;
    out.push_back({x0, x1, s0 + (s1 - s0) * (x0 - t) / unit, s0 + (s1 - s0) * (x1 - t) / unit});
  }
}

/// The spans of one axis of a sliced or tiled sprite: its two borders keep their size (shrunk together
/// when they do not fit) and the middle stretches or repeats.
void AxisSpans(float min, float length, float art, float lo, float hi, bool tile, float offset, float inset,
               std::vector<Span>& out) {
  out.clear();
  const float flo = art > 0 ? lo / art : 0, fhi = art > 0 ? hi / art : 0;
  if (lo + hi > length && lo + hi > 0) {
    const float k = length / (lo + hi);
    lo *= k;
    hi *= k;
  }
  BandSpans(min, min + lo, 0, flo, false, 0, 0, 0, out);
  BandSpans(min + lo, min + length - hi, flo, 1 - fhi, tile, art * (1 - flo - fhi), offset, inset, out);
  BandSpans(min + length - hi, min + length, 1 - fhi, 1, false, 0, 0, 0, out);
}

}  // namespace

glm::vec2 SpriteRenderer::drawSize() const {
  const glm::vec2 own = sprite ? sprite->size : glm::vec2(0);
  return {size.x != 0 ? size.x : own.x, size.y != 0 ? size.y : own.y};
}

bool SpriteRenderer::LocalBounds(glm::vec2& min, glm::vec2& max) const {
  if (!sprite) return false;
  if (drawMode == SpriteDrawMode::Simple) {
    min = sprite->localMin();
    max = sprite->localMax();
  } else {
    const glm::vec2 s = drawSize();
    if (!(s.x > 0 && s.y > 0)) return false;
    min = -sprite->pivot * s;
    max = min + s;
  }
  // A flip mirrors about the pivot.
  if (flipX) min.x = -std::exchange(max.x, -min.x);
  if (flipY) min.y = -std::exchange(max.y, -min.y);
  return true;
}

void SpriteRenderer::Draw(DrawContext& context) {
  if (!sprite) return;
  const Sprite& s = *sprite;
  if (drawMode == SpriteDrawMode::Simple) {
    context.AddQuad(s.image, s.localMin(), s.localMax(), s.uvMin, s.uvMax, color, flipX, flipY);
    return;
  }
  const glm::vec2 extent = drawSize();
  if (!(extent.x > 0 && extent.y > 0) || !std::isfinite(extent.x) || !std::isfinite(extent.y)) return;
  const glm::vec2 min = -s.pivot * extent;
  const bool tile = drawMode == SpriteDrawMode::Tiled;
  const glm::vec2 offset = tileOffset + scrollSpeed * Time::time();
  const glm::vec2 inset = 0.5f / glm::max(glm::vec2(s.pixelSize), glm::vec2(1));
  thread_local std::vector<Span> xs, ys;
  // Fractions along y count from the bottom of the art; its top border is border.y, its bottom border.w.
  AxisSpans(min.x, extent.x, s.size.x, s.border.x, s.border.z, tile, offset.x, inset.x, xs);
  AxisSpans(min.y, extent.y, s.size.y, s.border.w, s.border.y, tile, offset.y, inset.y, ys);
  const glm::vec2 du = s.uvMax - s.uvMin;
  for (const Span& y : ys) {
    for (const Span& x : xs) {
      // Texture coordinates run down from the top: the top of the piece is fraction f1 from the bottom.
      const glm::vec2 uvMin(s.uvMin.x + du.x * x.f0, s.uvMax.y - du.y * y.f1);
      const glm::vec2 uvMax(s.uvMin.x + du.x * x.f1, s.uvMax.y - du.y * y.f0);
      context.AddQuad(s.image, {x.a, y.a}, {x.b, y.b}, uvMin, uvMax, color, flipX, flipY);
    }
  }
}

// ---- Text ----------------------------------------------------------------------------------------------

namespace {

/// A piece of one line: text, or an inline sprite.
struct Run {
  std::string_view text;
  const Sprite* sprite = nullptr;
};

const Sprite* InlineSprite(std::string_view tag, const std::vector<Asset<Sprite>>& sprites) {
  if (tag.starts_with("sprite=")) {
    size_t index = 0;
    const std::string_view digits = tag.substr(7);
    if (digits.empty() || digits.size() > 4) return nullptr;
    for (char c : digits) {
      if (c < '0' || c > '9') return nullptr;
      index = index * 10 + static_cast<size_t>(c - '0');
    }
    return index < sprites.size() && sprites[index] ? sprites[index].get() : nullptr;
  }
  for (const Asset<Sprite>& s : sprites) {
    if (!s) continue;
    const std::string_view name = s.name();
    const size_t slash = name.rfind('/');
    if (name == tag || (slash != std::string_view::npos && name.substr(slash + 1) == tag)) return s.get();
  }
  return nullptr;
}

/// Splits one line into text and sprite runs; tags that name no listed sprite stay text.
void SplitRuns(std::string_view line, const std::vector<Asset<Sprite>>& sprites, std::vector<Run>& out) {
  out.clear();
  size_t start = 0, at = 0;
  while ((at = line.find('<', at)) != std::string_view::npos) {
    const size_t close = line.find('>', at);
    if (close == std::string_view::npos) break;
    if (const Sprite* s = InlineSprite(line.substr(at + 1, close - at - 1), sprites)) {
      if (at > start) out.push_back({line.substr(start, at - start)});
      out.push_back({{}, s});
      start = at = close + 1;
    } else {
      ++at;
    }
  }
  if (start < line.size()) out.push_back({line.substr(start)});
}

}  // namespace

void TextRenderer::Draw(DrawContext& context) {
  if (text.empty() || !(size > 0) || !std::isfinite(size)) return;
  TextStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(std::min(size, 100.0f) * kRasterPixelsPerUnit)));
  style.bold = bold;
  style.alignment = static_cast<int>(alignment);
  style.outline =
      outline > 0
          ? std::max(1, static_cast<int>(std::lround(std::min(outline, 10.0f) * kRasterPixelsPerUnit)))
          : 0;
  Color tint = color;
  if (style.outline) {
    // Both colours are in the raster; the quad only fades it.
    style.fill = PackColor(Color(color.r, color.g, color.b, 1));
    style.outlineColor = PackColor(Color(outlineColor.r, outlineColor.g, outlineColor.b, 1));
    tint = Color(1, 1, 1, color.a);
  }
  const float pivotX = alignment == TextAlignment::Left    ? 0.0f
                       : alignment == TextAlignment::Right ? 1.0f
                                                           : 0.5f;
  if (sprites.empty() || text.find('<') == std::string::npos) {
    if (wrapWidth > 0 && std::isfinite(wrapWidth)) {
      const float width = std::min(wrapWidth, 1000.0f) * kRasterPixelsPerUnit;
      style.wrapWidth = std::max(1, static_cast<int>(width) - 2 * style.outline);
    }
    const TextImage* raster = context.texts().Get(text, style, context.frame());
    if (!raster || !raster->image) return;
    const glm::vec2 extent = raster->size / kRasterPixelsPerUnit;
    const glm::vec2 min(-pivotX * extent.x, -0.5f * extent.y);
    context.AddQuad(raster->image.get(), min, min + extent, {0, 0}, {1, 1}, tint);
    return;
  }

  // Lines of runs laid out by hand: each text run is its own raster, each sprite sits on the line's middle.
  style.alignment = 0;
  struct Placed {
    const Image* image;
    glm::vec2 size, uvMin, uvMax;
    bool sprite;
  };
  struct Line {
    std::vector<Placed> runs;
    float width = 0, height = 0;
  };
  std::vector<Line> lines;
  std::vector<Run> runs;
  const float spriteHeight = size * spriteScale;
  std::string_view all = text;
  for (size_t from = 0; from <= all.size();) {
    const size_t end = std::min(all.find('\n', from), all.size());
    SplitRuns(all.substr(from, end - from), sprites, runs);
    Line line;
    line.height = size * 1.25f;
    for (const Run& run : runs) {
      if (run.sprite) {
        const Sprite& s = *run.sprite;
        const float w = s.size.y > 0 ? spriteHeight * s.size.x / s.size.y : 0;
        line.runs.push_back({s.image, {w, spriteHeight}, s.uvMin, s.uvMax, true});
        line.width += w;
        line.height = std::max(line.height, spriteHeight);
      } else {
        const TextImage* raster = context.texts().Get(run.text, style, context.frame());
        if (!raster || !raster->image) continue;
        const glm::vec2 extent = raster->size / kRasterPixelsPerUnit;
        line.runs.push_back({raster->image.get(), extent, {0, 0}, {1, 1}, false});
        line.width += extent.x;
        line.height = std::max(line.height, extent.y);
      }
    }
    lines.push_back(std::move(line));
    from = end + 1;
  }
  float total = 0;
  for (const Line& line : lines) total += line.height;
  float top = total / 2;
  const Color spriteTint(1, 1, 1, color.a);
  for (const Line& line : lines) {
    const float middle = top - line.height / 2;
    float x = -pivotX * line.width;
    for (const Placed& p : line.runs) {
      const glm::vec2 min(x, middle - p.size.y / 2);
      context.AddQuad(p.image, min, min + p.size, p.uvMin, p.uvMax, p.sprite ? spriteTint : tint);
      x += p.size.x;
    }
    top -= line.height;
  }
}

}  // namespace engine
