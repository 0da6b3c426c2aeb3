#pragma once
// Rendered texts: each distinct text and style is rasterised once in the game's typeface and kept while it
// is drawn, then dropped after a while unused. Rasters are white unless they have an outline, so that a
// change of colour alone costs nothing.

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/image.h"

struct _TTF_Font;

namespace engine {

struct TextStyle {
  int pixelSize = 50;  ///< Height of a line in raster pixels.
  bool bold = false;
  int alignment = 1;           ///< 0 left, 1 centre, 2 right: how lines of different widths line up.
  int outline = 0;             ///< Pixels; the fill and outline colours are then part of the raster.
  uint32_t fill = 0xffffffff;  ///< RGBA, used only with an outline.
  uint32_t outlineColor = 0;   ///< RGBA.
  int wrapWidth = 0;           ///< Raster pixels at which lines break between words; 0: only at "\n".
};

struct TextImage {
  std::unique_ptr<Image> image;  ///< Null for an empty text.
  glm::vec2 size{0, 0};          ///< In raster pixels.
  int lastUsed = 0;
};

class TextCache {
 public:
  /// The folder with Quicksand-Medium.ttf and Quicksand-Bold.ttf.
  static std::filesystem::path DefaultFontFolder();

  explicit TextCache(std::filesystem::path fontFolder = DefaultFontFolder());
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  /// The raster of a text, made now when new. Its image is null for an empty text, and when the typeface
  /// cannot be opened or the text rendered (logged once).
  const TextImage* Get(std::string_view text, const TextStyle& style, int frame);
  /// Drops the rasters unused for `frames` frames.
  void Sweep(int frame, int frames = 120);
  size_t size() const { return entries_.size(); }

 private:
  _TTF_Font* Font(bool bold);

  std::filesystem::path folder_;
  bool initialised_ = false;
  _TTF_Font* fonts_[2] = {nullptr, nullptr};
  bool failed_[2] = {false, false};
  std::unordered_map<std::string, TextImage> entries_;
  std::string key_;  // reused, so that a lookup allocates nothing once warm
};

}  // namespace engine
