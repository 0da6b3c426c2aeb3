#pragma once
// Terrain from a character map: which cells are solid, which piece of a world's tile set each quarter of a
// cell shows (from its neighbours, so that edges and corners appear by themselves), the few rectangles that
// cover the solid cells (what the level turns into colliders), and the renderer that draws it all.
//
// Cells: x to the right from 0, y up from 0 at the map's bottom row. Cell (x, y) is centred on
// (x, y) * cell in the map's local space and spans half a cell each way.
//
// A tile set is content/tilesets/NAME.yaml:
//
//   cell: 1                     # world units between cell centres
//   pieces:                     # sprites, one name or a list of variants each
//     fill: [tiles/dusk/fill-a, tiles/dusk/fill-b]
//     top: [tiles/dusk/top-a, tiles/dusk/top-b]
//     bottom: tiles/dusk/bottom
//     left: tiles/dusk/left
//     right: tiles/dusk/right
//     outer-top-left: tiles/dusk/outer-top-left      # and the three other outer corners
//     inner-top-left: tiles/dusk/inner-top-left      # and the three other inner corners
//   shade: {depth: 4, color: "#7a7fb5"}              # rock darkens toward this colour over 4 cells down
//
// Each piece is drawn centred on its cell by its pivot, at its own size (art may reach past the cell: grass
// over the top, an outline over the side). Only `fill` is required: a missing side falls back to fill, a
// missing outer corner to its top or bottom, a missing inner corner to fill.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/content_library.h"
#include "engine/render/renderers.h"

namespace engine {

class Content;
class SpriteLibrary;

/// Which cells of a map are solid.
class TileGrid {
 public:
  TileGrid() = default;
  TileGrid(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    cells_.assign(static_cast<size_t>(width_) * height_, 0);
  }
  /// Rows of text, the first on top (a final empty line is ignored); a cell is solid when its character is
  /// one of `solid`. Short rows end in empty cells.
  static TileGrid FromRows(std::string_view text, std::string_view solid = "#");

  int width() const { return width_; }
  int height() const { return height_; }
  /// Outside the map a cell is empty, unless the map is extended on that side: then it repeats the map's
  /// edge (ground that goes on below the bottom row, walls that go on past the sides).
  bool solid(int x, int y) const;
  void Set(int x, int y, bool solid);

  struct Extend {
    bool left = false, right = false, bottom = false, top = false;
  };
  Extend extend;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> cells_;  // row after row from the bottom
};

/// A block of solid cells: its bottom-left cell and its size in cells.
struct CellRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const CellRect&, const CellRect&) = default;
  /// Its centre and size in the map's local space, for cells `cell` units apart.
  glm::vec2 Center(float cell = 1) const {
    return glm::vec2(static_cast<float>(x) + static_cast<float>(width - 1) / 2,
                     static_cast<float>(y) + static_cast<float>(height - 1) / 2) *
           cell;
  }
  glm::vec2 Size(float cell = 1) const { return glm::vec2(width, height) * cell; }
};

/// Rectangles that cover exactly the solid cells of the map: each row's runs of solid cells, then runs of
/// the same start and width in consecutive rows merged into one. Ordered by bottom row, then x.
std::vector<CellRect> MergeSolidRects(const TileGrid& grid);

/// The pieces of a tile set. A quarter of a cell shows one of them.
enum class TilePiece {
  Fill,
  Top,
  Bottom,
  Left,
  Right,
  OuterTopLeft,
  OuterTopRight,
  OuterBottomLeft,
  OuterBottomRight,
  InnerTopLeft,
  InnerTopRight,
  InnerBottomLeft,
  InnerBottomRight,
};
constexpr int kTilePieces = 13;
/// Content names: "fill", "top", "outer-top-left", "inner-bottom-right" ...
std::string_view TilePieceName(TilePiece piece);

/// The quarters of a cell: top-left, top-right, bottom-left, bottom-right.
using CellPieces = std::array<TilePiece, 4>;
/// What each quarter of the solid cell (x, y) shows, from the two neighbours beside that quarter and the one
/// across its corner: both sides open is an outer corner, one open is that edge, both closed with the corner
/// open is an inner corner, all closed is fill.
CellPieces PickPieces(const TileGrid& grid, int x, int y);

struct TileSet {
  std::string name;
  float cell = 1;
  /// Variants of each piece (after the fallbacks, so none is empty).
  std::array<std::vector<const Sprite*>, kTilePieces> pieces;
  int shadeDepth = 0;  ///< Cells below the surface over which the art darkens to shadeColor; 0 for none.
  Color shadeColor;
};

/// Reads a tile set from its text; false with `error` set to "file:line: message".
bool ReadTileSet(std::string_view yaml, const std::string& file, SpriteLibrary& sprites, TileSet& out,
                 std::string& error);

/// The tile sets of one content source (content/tilesets/NAME.yaml).
class TileSetLibrary : public ContentLibrary<TileSet> {
 public:
  TileSetLibrary(const Content& content, SpriteLibrary& sprites);
  static TileSetLibrary& Game();
};

/// Draws a map of solid cells with a tile set: edges, corners and variants chosen from the neighbours, all
/// in as few draw calls as the set has atlas pages. The pieces are worked out again only when the map, the
/// solid characters, the edges or the tile set change.
class TileMap : public Renderer {
 public:
  Asset<TileSet> tileSet;
  std::string map;          ///< Rows of characters, the first on top.
  std::string solid = "#";  ///< Characters that are solid cells.
  Color color;
  /// Sides past which the terrain goes on (no edge is drawn there).
  bool extendLeft = false, extendRight = false, extendBottom = false, extendTop = false;
  FIELDS(tileSet, map, solid, color, extendLeft, extendRight, extendBottom, extendTop)

  /// The cells of `map`, as last drawn or measured.
  const TileGrid& grid() const;
  /// Cell centre in the map's local space.
  glm::vec2 CellCenter(int x, int y) const;

 protected:
  void Draw(DrawContext& context) override;
  bool LocalBounds(glm::vec2& min, glm::vec2& max) const override;

 private:
  struct Piece {
    const Image* image;
    glm::vec2 corners[4], uv[4];
    uint32_t colors[4];
  };
  /// Works the pieces out again when anything they come from has changed.
  void Refresh() const;
  mutable TileGrid grid_;
  mutable std::vector<Piece> pieces_;
  mutable std::string builtMap_, builtSolid_;
  mutable const TileSet* builtSet_ = nullptr;
  mutable uint32_t builtColor_ = 0;
  mutable int builtExtend_ = -1;
  mutable glm::vec2 min_{0, 0}, max_{0, 0};
};

}  // namespace engine
