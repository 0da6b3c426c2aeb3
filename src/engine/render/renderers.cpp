#include "engine/render/renderers.h"

#include <cmath>

#include "engine/render/draw_pass.h"

namespace engine {

void Renderer::OnEnable() { DrawPass::Enlist(*this); }

void SpriteRenderer::Draw(DrawContext& context) {
  if (!sprite) return;
  const Sprite& s = *sprite;
  context.AddQuad(s.image, s.localMin(), s.localMax(), s.uvMin, s.uvMax, color, flipX, flipY);
}

void TextRenderer::Draw(DrawContext& context) {
  if (text.empty() || !(size > 0)) return;
  TextStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(size * kRasterPixelsPerUnit)));
  style.bold = bold;
  style.alignment = static_cast<int>(alignment);
  style.outline =
      outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * kRasterPixelsPerUnit))) : 0;
  Color tint = color;
  if (style.outline) {
    // Both colours are in the raster; the quad only fades it.
    auto pack = [](const Color& c) {
      auto byte = [](float x) { return static_cast<uint32_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); };
      return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
    };
    style.fill = pack(Color(color.r, color.g, color.b, 1));
    style.outlineColor = pack(Color(outlineColor.r, outlineColor.g, outlineColor.b, 1));
    tint = Color(1, 1, 1, color.a);
  }
  const TextImage* raster = context.texts().Get(text, style, context.frame());
  if (!raster || !raster->image) return;
  const glm::vec2 size = raster->size / kRasterPixelsPerUnit;
  const float pivotX = alignment == TextAlignment::Left    ? 0.0f
                       : alignment == TextAlignment::Right ? 1.0f
                                                           : 0.5f;
  const glm::vec2 min(-pivotX * size.x, -0.5f * size.y);
  context.AddQuad(raster->image.get(), min, min + size, {0, 0}, {1, 1}, tint);
}

}  // namespace engine
