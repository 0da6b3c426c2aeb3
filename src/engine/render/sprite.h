#pragma once
// Sprites: SVG art rasterised once, when first asked for, and packed into atlas pages so that drawing
// batches.
//
// A sprite named "hero/body" is the file art/hero/body.svg. 100 SVG user units are 1 world unit (a 200x200
// viewBox is 2x2 units). The pivot is the viewBox centre unless the root <svg> element says otherwise with
// data-pivot="x y": fractions of the width and height from the bottom-left ("0.5 0" stands on its feet).
// A sprite that stretches without distorting its corners names its slice borders with data-slice="l t r b",
// in user units from the left, top, right and bottom edges.

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/image.h"

namespace engine {

class Content;

struct Sprite {
  std::string name;
  glm::vec2 size{0, 0};          ///< World units.
  glm::vec2 pivot{0.5f, 0.5f};   ///< Fractions of the size, from the bottom-left.
  const Image* image = nullptr;  ///< The atlas page that holds it.
  glm::vec2 uvMin{0, 0};         ///< Texture coordinates of the top-left corner on the page...
  glm::vec2 uvMax{0, 0};         ///< ...and of the bottom-right one.
  glm::ivec2 pixelSize{0, 0};    ///< Size of the raster.
  /// Slice borders in world units: left, top, right, bottom. Zero for a sprite that is not sliced.
  glm::vec4 border{0, 0, 0, 0};

  /// The corners in the sprite's own space, the pivot at the origin, in world units.
  glm::vec2 localMin() const { return -pivot * size; }
  glm::vec2 localMax() const { return (1.0f - pivot) * size; }
};

/// What the root <svg> element of a file says about its placement.
struct SvgFrame {
  glm::vec2 size{0, 0};  ///< In user units: the viewBox, or width and height without one.
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 slice{0, 0, 0, 0};  ///< Left, top, right, bottom, in user units.
};
/// Reads the root element; false with `error` set when there is none or its numbers cannot be read.
bool ReadSvgFrame(std::string_view svg, SvgFrame& frame, std::string& error);

/// The sprites of one content source. Entries stay until the library goes, which for the game's own
/// (Game()) is the end of the process, so Asset<Sprite> handles never dangle.
class SpriteLibrary {
 public:
  static constexpr int kPadding = 2;  ///< Pixels between sprites on a page.
  static constexpr int kMaxSide = 8192;

  explicit SpriteLibrary(const Content& content, float pixelsPerUnit = kRasterPixelsPerUnit,
                         int pageSize = 2048);
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;
  ~SpriteLibrary();

  /// The library over Content::Game(); the resolver of Asset<Sprite> fields in content.
  static SpriteLibrary& Game();

  /// The sprite, rasterised and packed on first request; null with `error` set (naming the nearest known
  /// sprite) when there is no such file or it cannot be read.
  const Sprite* Find(std::string_view name, std::string& error);
  /// Like Find, logging the error.
  Asset<Sprite> Get(std::string_view name);
  /// The names of every sprite that content holds, sorted.
  std::vector<std::string> Names() const;

  const std::vector<std::unique_ptr<Image>>& pages() const { return pages_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  /// A free place for a w x h block (padding included): a page index and the block's top-left corner.
  bool Place(int w, int h, size_t& page, glm::ivec2& at);
  bool Rasterise(std::string_view svg, Sprite& sprite, std::string& error);

  const Content& content_;
  float pixelsPerUnit_;
  int pageSize_;
  std::vector<std::unique_ptr<Image>> pages_;
  std::vector<Page> layout_;  // beside pages_; an oversized sprite's own page has no shelves
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
