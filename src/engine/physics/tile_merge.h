#pragma once
// Merging solid tiles into few boxes, so that the ground of a level has no seams for bodies to catch on:
// every row's run of tiles becomes one box, and runs that match the row below join it.

#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct TileRect {
  glm::ivec2 min{0, 0};   ///< Lowest cell (column, row).
  glm::ivec2 size{0, 0};  ///< In cells.
};

/// Rectangles covering exactly the given cells (duplicates allowed), ordered by row then column. The top
/// surface of every run of cells belongs to a single rectangle.
std::vector<TileRect> MergeTiles(std::vector<glm::ivec2> cells);

}  // namespace engine
