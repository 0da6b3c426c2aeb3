/*
 * Turns a map of text rows into autotiled ground. TileGrid::FromRows makes the cells, PickPieces
 * chooses a piece for each quarter of a cell from its neighbours, and ReadTileSet supplies the
 * sprites for those pieces. TileMap::Refresh joins them into coloured quads, which Draw submits
 * and LocalBounds measures; both call it first, as grid() does, and it rebuilds only when its
 * inputs have changed. MergeSolidRects needs a grid alone and covers its solid cells with
 * rectangles. In a grid y = 0 is the bottom row, though the text starts with the top one.
 */
#include "engine/render/tile_map.h"

#include <cmath>

#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/base/nearest.h"
#include "engine/render/draw_pass.h"
#include "engine/templates/data.h"

namespace engine {

// ---- The grid ------------------------------------------------------------------------------------------

TileGrid TileGrid::FromRows(std::string_view text, std::string_view solid) {
  // The loop also runs at from == text.size(), so a final newline yields one more, empty row,
  // which is dropped below; empty text ends up as a 0 x 0 grid. Only one such row goes: another
  // blank line at the end stays as a row of empty cells.
  std::vector<std::string_view> rows;
  for (size_t from = 0; from <= text.size();) {
    const size_t end = std::min(text.find('\n', from), text.size());
    std::string_view row = text.substr(from, end - from);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    rows.push_back(row);
    from = end + 1;
  }
  if (!rows.empty() && rows.back().empty()) rows.pop_back();
  size_t width = 0;
  for (std::string_view row : rows) width = std::max(width, row.size());
  TileGrid grid(static_cast<int>(width), static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    // The first line of text is the top: with 3 rows, row 0 goes to y = 2 and row 2 to y = 0.
    const int y = static_cast<int>(rows.size() - 1 - r);
    for (size_t x = 0; x < rows[r].size(); ++x) {
      if (solid.find(rows[r][x]) != std::string_view::npos) grid.Set(static_cast<int>(x), y, true);
    }
  }
  return grid;
}

// A cell outside the map copies the nearest edge cell if that side extends, and is empty
// otherwise. One beyond a corner needs both sides: (-1, -1) is read from (0, 0) only when left and
// bottom both extend.
bool TileGrid::solid(int x, int y) const {
  if (width_ == 0 || height_ == 0) return false;
  if (x < 0) {
    if (!extend.left) return false;
    x = 0;
  } else if (x >= width_) {
    if (!extend.right) return false;
    x = width_ - 1;
  }
  if (y < 0) {
    if (!extend.bottom) return false;
    y = 0;
  } else if (y >= height_) {
    if (!extend.top) return false;
    y = height_ - 1;
  }
  return cells_[static_cast<size_t>(y) * width_ + x] != 0;
}

void TileGrid::Set(int x, int y, bool solid) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cells_[static_cast<size_t>(y) * width_ + x] = solid ? 1 : 0;
}

// Each row is cut into runs of solid cells. A run with the same start and width as one in the row
// below makes that rectangle taller; any other starts a new one. Two full rows of 3 give one 3 x 2
// rectangle, while a row of 2 over a row of 3 gives two. The rectangles do not overlap and
// together cover the solid cells inside the map.
std::vector<CellRect> MergeSolidRects(const TileGrid& grid) {
  std::vector<CellRect> rects;
  // Rectangles still growing upward, by the start and width of their runs.
  std::map<std::pair<int, int>, size_t> open, next;
  for (int y = 0; y < grid.height(); ++y) {
    next.clear();
    for (int x = 0; x < grid.width();) {
      if (!grid.solid(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < grid.width() && grid.solid(x, y)) ++x;
      const std::pair<int, int> key(start, x - start);
      if (auto it = open.find(key); it != open.end()) {
        ++rects[it->second].height;
        next[key] = it->second;
      } else {
        next[key] = rects.size();
        rects.push_back(CellRect{start, y, x - start, 1});
      }
    }
    // Runs not met again in this row drop out here, so a rectangle cannot resume above a gap.
    open.swap(next);
  }
  std::sort(rects.begin(), rects.end(),
            [](const CellRect& a, const CellRect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return rects;
}

// ---- Pieces --------------------------------------------------------------------------------------------

namespace {

// In the order of TilePiece, whose values index both this table and the pieces of a tile set; the
// two must change together.
constexpr std::string_view kPieceNames[kTilePieces] = {"fill",
                                                       "top",
                                                       "bottom",
                                                       "left",
                                                       "right",
                                                       "outer-top-left",
                                                       "outer-top-right",
                                                       "outer-bottom-left",
                                                       "outer-bottom-right",
                                                       "inner-top-left",
                                                       "inner-top-right",
                                                       "inner-bottom-left",
                                                       "inner-bottom-right"};

TilePiece Outer(bool top, bool left) {
  return top ? (left ? TilePiece::OuterTopLeft : TilePiece::OuterTopRight)
             : (left ? TilePiece::OuterBottomLeft : TilePiece::OuterBottomRight);
}

TilePiece Inner(bool top, bool left) {
  return top ? (left ? TilePiece::InnerTopLeft : TilePiece::InnerTopRight)
             : (left ? TilePiece::InnerBottomLeft : TilePiece::InnerBottomRight);
}

}  // namespace

std::string_view TilePieceName(TilePiece piece) { return kPieceNames[static_cast<int>(piece)]; }

// The quarters come out as top-left, top-right, bottom-left, bottom-right, an order that Refresh
// relies on. Each looks at the neighbour above or below, the one beside it and the diagonal
// between, which matters only when the other two are solid. A cell with ground to the left and
// below, but none above or to the right, gets Top, OuterTopRight, then Fill or InnerBottomLeft
// depending on the diagonal, and Right.
CellPieces PickPieces(const TileGrid& grid, int x, int y) {
  CellPieces out{};
  int k = 0;
  for (bool top : {true, false}) {
    for (bool left : {true, false}) {
      const int dx = left ? -1 : 1, dy = top ? 1 : -1;
      const bool vertical = grid.solid(x, y + dy), side = grid.solid(x + dx, y),
                 corner = grid.solid(x + dx, y + dy);
      TilePiece piece = TilePiece::Fill;
      if (!vertical && !side) {
        piece = Outer(top, left);
      } else if (!vertical) {
        piece = top ? TilePiece::Top : TilePiece::Bottom;
      } else if (!side) {
        piece = left ? TilePiece::Left : TilePiece::Right;
      } else if (!corner) {
        piece = Inner(top, left);
      }
      out[k++] = piece;
    }
  }
  return out;
}

// ---- Tile sets -----------------------------------------------------------------------------------------

bool ReadTileSet(std::string_view yaml, const std::string& file, SpriteLibrary& sprites, TileSet& out,
                 std::string& error) {
  DataNode root;
  if (!ParseYaml(yaml, file, root, error)) return false;
  auto fail = [&error](const DataNode& at, const std::string& message) {
    error = fmt::format("{}: {}", at.Where(), message);
    return false;
  };
  if (!root.IsMap()) return fail(root, "a tile set is a map with cell, pieces and shade");
  const std::vector<std::string> keys = {"cell", "pieces", "shade"};
  const DataNode* pieces = nullptr;
  for (const auto& [key, node] : root.entries) {
    if (key == "cell") {
      char* end = nullptr;
      out.cell = node.IsScalar() ? std::strtof(node.scalar.c_str(), &end) : 0;
      // strtof stops at the first character it cannot use, so *end rejects "1.5x" and the
      // comparison with the start rejects text with no number. !(cell > 0) also holds for NaN.
      if (!node.IsScalar() || end == node.scalar.c_str() || *end || !(out.cell > 0) ||
          !std::isfinite(out.cell))
        return fail(node, "cell is the world units between cell centres, a number above 0");
    } else if (key == "pieces") {
      pieces = &node;
    } else if (key == "shade") {
      const DataNode* depth = node.Find("depth");
      const DataNode* color = node.Find("color");
      if (!node.IsMap() || !depth || !color || node.entries.size() != 2)
        return fail(node, "shade is {depth: cells, color: \"#rrggbb\"}");
      out.shadeDepth = std::atoi(depth->scalar.c_str());
      if (out.shadeDepth <= 0) return fail(*depth, "the shade's depth is a whole number of cells above 0");
      const std::string& c = color->scalar;
      unsigned value = 0;
      if (c.size() != 7 || c[0] != '#' || std::sscanf(c.c_str() + 1, "%6x", &value) != 1)
        return fail(*color, "the shade's colour is written like \"#7a7fb5\"");
      // "#7a7fb5" splits into 0x7a, 0x7f and 0xb5, that is 122, 127 and 181 of 255.
      out.shadeColor =
          Color(static_cast<float>(value >> 16) / 255, static_cast<float>((value >> 8) & 0xff) / 255,
                static_cast<float>(value & 0xff) / 255, 1);
    } else {
      return fail(node, fmt::format("a tile set has no {}{}", key, DidYouMean(key, keys)));
    }
  }
  if (!pieces || !pieces->IsMap()) return fail(root, "a tile set lists its pieces (at least fill)");
  const std::vector<std::string> names(std::begin(kPieceNames), std::end(kPieceNames));
  for (const auto& [key, node] : pieces->entries) {
    const auto it = std::find(std::begin(kPieceNames), std::end(kPieceNames), key);
    if (it == std::end(kPieceNames))
      return fail(node, fmt::format("there is no piece {}{}", key, DidYouMean(key, names)));
    auto& variants = out.pieces[static_cast<size_t>(it - std::begin(kPieceNames))];
    variants.clear();
    std::vector<const DataNode*> items;
    if (node.IsScalar()) {
      items.push_back(&node);
    } else if (node.IsSequence()) {
      for (const DataNode& item : node.items) items.push_back(&item);
    }
    if (items.empty()) return fail(node, "a piece is a sprite name or a list of them");
    for (const DataNode* item : items) {
      std::string why;
      const Sprite* sprite = item->IsScalar() ? sprites.Find(item->scalar, why) : nullptr;
      if (!sprite) return fail(*item, item->IsScalar() ? why : "expected a sprite name");
      variants.push_back(sprite);
    }
  }
  auto& p = out.pieces;
  auto fallback = [&p](TilePiece piece, TilePiece from) {
    if (p[static_cast<int>(piece)].empty()) p[static_cast<int>(piece)] = p[static_cast<int>(from)];
  };
  // The order of the fallbacks matters: the sides take from Fill first, so that the outer corners
  // can then take from a Top and Bottom already filled. After a successful read no piece is empty,
  // even in a set that lists only fill, and Refresh needs that because it takes a remainder by the
  // number of variants.
  if (p[static_cast<int>(TilePiece::Fill)].empty()) return fail(*pieces, "a tile set needs a fill piece");
  for (TilePiece side : {TilePiece::Top, TilePiece::Bottom, TilePiece::Left, TilePiece::Right})
    fallback(side, TilePiece::Fill);
  fallback(TilePiece::OuterTopLeft, TilePiece::Top);
  fallback(TilePiece::OuterTopRight, TilePiece::Top);
  fallback(TilePiece::OuterBottomLeft, TilePiece::Bottom);
  fallback(TilePiece::OuterBottomRight, TilePiece::Bottom);
  for (TilePiece inner : {TilePiece::InnerTopLeft, TilePiece::InnerTopRight, TilePiece::InnerBottomLeft,
                          TilePiece::InnerBottomRight})
    fallback(inner, TilePiece::Fill);
  return true;
}

// Sets keep plain pointers to sprites and the reader holds sprites by reference, so the sprite
// library must outlive this one. A set with an error is still returned, its message added to
// errors.
TileSetLibrary::TileSetLibrary(const Content& content, SpriteLibrary& sprites)
    : ContentLibrary(content, "tilesets", "tile set",
                     [&sprites](const std::string& name, const std::string& file, std::string_view text,
                                std::vector<std::string>& errors) {
                       auto set = std::make_unique<TileSet>();
                       set->name = name;
                       std::string error;
                       if (!ReadTileSet(text, file, sprites, *set, error)) errors.push_back(error);
                       return set;
                     }) {}

TileSetLibrary& TileSetLibrary::Game() {
  static TileSetLibrary library(Content::Game(), SpriteLibrary::Game());
  return library;
}

// ---- The renderer --------------------------------------------------------------------------------------

namespace {

// A fixed mix of its arguments instead of a random number, so a piece in a given cell keeps its
// variant from one rebuild to the next. The arithmetic is unsigned, where overflow simply wraps.
uint32_t Hash(int x, int y, int salt) {
  uint32_t h = static_cast<uint32_t>(x) * 0x9e3779b1u ^ static_cast<uint32_t>(y) * 0x85ebca77u ^
               static_cast<uint32_t>(salt) * 0xc2b2ae3du;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return h;
}

/// Cells of solid ground directly above a cell: 0 at the surface.
std::vector<int> Depths(const TileGrid& grid) {
  std::vector<int> depth(static_cast<size_t>(grid.width()) * grid.height(), 0);
  for (int x = 0; x < grid.width(); ++x) {
    int run = 0;
    // Ground that goes on above the map counts as deep.
    if (grid.extend.top && grid.solid(x, grid.height())) run = 1 << 20;
    // run counts the solid cells since the last gap: a column that reads solid, solid, empty,
    // solid from the top gets 0, 1, 0, 0, the empty cell keeping its initial 0.
    for (int y = grid.height() - 1; y >= 0; --y) {
      if (grid.solid(x, y)) {
        depth[static_cast<size_t>(y) * grid.width() + x] = run;
        ++run;
      } else {
        run = 0;
      }
    }
  }
  return depth;
}

}  // namespace

const TileGrid& TileMap::grid() const {
  Refresh();
  return grid_;
}

glm::vec2 TileMap::CellCenter(int x, int y) const {
  // Cell (0, 0) has its centre, not its corner, at the object's origin. Without a tile set a cell
  // counts as 1 unit.
  const float cell = tileSet ? tileSet->cell : 1.0f;
  return glm::vec2(x, y) * cell;
}

// Rebuilds the grid, the quads and the bounds when the map, solid characters, extended sides,
// colour or tile set differ from those of the last build. The tile set is compared by address, not
// by content. The results are kept in mutable members because const methods come through here too.
void TileMap::Refresh() const {
  const int extendBits =
      (extendLeft ? 1 : 0) | (extendRight ? 2 : 0) | (extendBottom ? 4 : 0) | (extendTop ? 8 : 0);
  const uint32_t packed = PackColor(color);
  if (builtSet_ == tileSet.get() && builtMap_ == map && builtSolid_ == solid && builtExtend_ == extendBits &&
      builtColor_ == packed)
    return;
  builtSet_ = tileSet.get();
  builtMap_ = map;
  builtSolid_ = solid;
  builtExtend_ = extendBits;
  builtColor_ = packed;
  grid_ = TileGrid::FromRows(map, solid);
  grid_.extend = {extendLeft, extendRight, extendBottom, extendTop};
  pieces_.clear();
  min_ = max_ = glm::vec2(0);
  // The grid is already built, so grid() works without a tile set; there is then nothing to draw
  // and LocalBounds returns false.
  if (!builtSet_) return;
  const TileSet& set = *builtSet_;
  const std::vector<int> depths = Depths(grid_);
  auto depthOf = [&](int x, int y) { return depths[static_cast<size_t>(y) * grid_.width() + x]; };
  // The shade at a corner of cells: the mean of the depths that the solid cells around it have there.
  auto cornerShade = [&](int cx, int cy) {
    float sum = 0;
    int n = 0;
    for (int x = cx - 1; x <= cx; ++x) {
      for (int y = cy - 1; y <= cy; ++y) {
        if (x < 0 || y < 0 || x >= grid_.width() || y >= grid_.height() || !grid_.solid(x, y)) continue;
        // A cell above the corner (y == cy) touches it with its bottom edge, one cell deeper than
        // its top. On flat ground, a corner one cell down gets 0 + 1 from the surface cells and 1
        // from those below, a mean of 1. Cells that share a corner thus agree on its shade. The
        // cap keeps the huge depth of extended ground small enough for exact float sums.
        sum += static_cast<float>(std::min(depthOf(x, y), 1 << 16) + (y == cy ? 1 : 0));
        ++n;
      }
    }
    const float depth = n ? sum / static_cast<float>(n) : 0;
    // With shadeDepth 4, a depth of 1 goes a quarter of the way to shadeColor and 4 or more goes
    // all the way; without a shade t stays 0.
    const float t = set.shadeDepth > 0 ? std::min(depth / static_cast<float>(set.shadeDepth), 1.0f) : 0.0f;
    const Color c = glm::mix(glm::vec4(1), glm::vec4(set.shadeColor), t) * glm::vec4(color);
    return glm::vec4(c);
  };
  bool any = false;
  // Inner corners are drawn after everything else: their ink joins a wall to the grass of both neighbours.
  std::vector<Piece> late;
  for (int y = 0; y < grid_.height(); ++y) {
    for (int x = 0; x < grid_.width(); ++x) {
      if (!grid_.solid(x, y)) continue;
      const CellPieces quarters = PickPieces(grid_, x, y);
      const glm::vec2 centre = glm::vec2(x, y) * set.cell;
      // Shades of the cell's corners: bottom-left, bottom-right, top-right, top-left.
      const glm::vec4 shade[4] = {cornerShade(x, y), cornerShade(x + 1, y), cornerShade(x + 1, y + 1),
                                  cornerShade(x, y + 1)};
      // Bilinear over the cell, and on beyond it for art that reaches past the cell, so that the colour at
      // the cell's edge is the same from whichever piece it is drawn.
      auto colorAt = [&](glm::vec2 local) {
        // Maps the cell to 0..1 on both axes: with cell 2 and centre (4, 0), the point (5, 1)
        // gives (1, 1), the top-right shade.
        const glm::vec2 f = (local - centre) / set.cell + 0.5f;
        return PackColor(
            Color(glm::mix(glm::mix(shade[0], shade[1], f.x), glm::mix(shade[3], shade[2], f.x), f.y)));
      };
      auto spriteOf = [&](TilePiece piece) {
        const auto& variants = set.pieces[static_cast<int>(piece)];
        // Only the cell and the piece enter the hash, so two quarters with the same piece get the
        // same variant and can be joined below.
        return variants[Hash(x, y, static_cast<int>(piece)) % variants.size()];
      };
      // A part of a piece's sprite, given as fractions of it from the bottom-left.
      auto add = [&](const Sprite* s, glm::vec2 f0, glm::vec2 f1, bool last = false) {
        Piece p;
        p.image = s->image;
        const glm::vec2 lo = centre + s->localMin() + f0 * s->size,
                        hi = centre + s->localMin() + f1 * s->size;
        // Texture rows run downward while the fractions run upward, so f.y = 0 is uvMax.y: between
        // uvMin.y 0.2 and uvMax.y 0.6, f.y = 0.25 gives 0.5.
        const glm::vec2 u0(s->uvMin.x + (s->uvMax.x - s->uvMin.x) * f0.x,
                           s->uvMax.y - (s->uvMax.y - s->uvMin.y) * f0.y);
        const glm::vec2 u1(s->uvMin.x + (s->uvMax.x - s->uvMin.x) * f1.x,
                           s->uvMax.y - (s->uvMax.y - s->uvMin.y) * f1.y);
        const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
        const glm::vec2 uv[4] = {{u0.x, u0.y}, {u1.x, u0.y}, {u1.x, u1.y}, {u0.x, u1.y}};
        for (int k = 0; k < 4; ++k) {
          p.corners[k] = corners[k];
          p.uv[k] = uv[k];
          p.colors[k] = colorAt(corners[k]);
          min_ = any ? glm::min(min_, corners[k]) : corners[k];
          max_ = any ? glm::max(max_, corners[k]) : corners[k];
          any = true;
        }
        (last ? late : pieces_).push_back(p);
      };
      auto inner = [&](int k) { return quarters[k] >= TilePiece::InnerTopLeft; };
      const Sprite* first = spriteOf(quarters[0]);
      bool whole = true;
      // Sprites are compared, not pieces: fallbacks can give different pieces one sprite, and a
      // single quad then does.
      for (TilePiece q : quarters) whole = whole && spriteOf(q) == first;
      if (whole) {
        add(first, {0, 0}, {1, 1});
        continue;
      }
      // Parts of pieces split at their pivot (the cell's centre): halves where two quarters side by side
      // share a sprite, else quarters.
      const Sprite* q[4] = {spriteOf(quarters[0]), spriteOf(quarters[1]), spriteOf(quarters[2]),
                            spriteOf(quarters[3])};
      if (q[0] == q[1] && q[2] == q[3]) {
        // Quarters 0 and 1 are the top pair. Fraction pivot.y falls on the cell's centre line
        // whatever the sprite's size, so this half and the one below meet there even when their
        // sprites differ.
        add(q[0], {0, q[0]->pivot.y}, {1, 1}, inner(0) || inner(1));
        add(q[2], {0, 0}, {1, q[2]->pivot.y}, inner(2) || inner(3));
      } else if (q[0] == q[2] && q[1] == q[3]) {
        add(q[0], {0, 0}, {q[0]->pivot.x, 1}, inner(0) || inner(2));
        add(q[1], {q[1]->pivot.x, 0}, {1, 1}, inner(1) || inner(3));
      } else {
        for (int k = 0; k < 4; ++k) {
          const Sprite* s = q[k];
          const bool top = k < 2, left = k % 2 == 0;
          add(s, {left ? 0 : s->pivot.x, top ? s->pivot.y : 0}, {left ? s->pivot.x : 1, top ? 1 : s->pivot.y},
              inner(k));
        }
      }
    }
  }
  // Quads are submitted in list order, so appending these puts them on top.
  pieces_.insert(pieces_.end(), late.begin(), late.end());
}

void TileMap::Draw(DrawContext& context) {
  Refresh();
  for (const Piece& p : pieces_) context.AddQuad(p.image, p.corners, p.uv, p.colors);
}

bool TileMap::LocalBounds(glm::vec2& min, glm::vec2& max) const {
  Refresh();
  if (pieces_.empty()) return false;
  min = min_;
  max = max_;
  return true;
}

}  // namespace engine
