#include "engine/physics/tile_merge.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace engine {

std::vector<TileRect> MergeTiles(std::vector<glm::ivec2> cells) {
  std::sort(cells.begin(), cells.end(),
            [](glm::ivec2 a, glm::ivec2 b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());

  // Runs of each row, bottom row first; a run extends the rectangle below when it spans the same columns.
  std::vector<TileRect> out;
  std::map<std::pair<int, int>, size_t> open;  // (first column, width) -> rectangle ending on the last row
  int lastRow = 0;
  for (size_t i = 0; i < cells.size();) {
    const int row = cells[i].y;
    if (row != lastRow + 1) open.clear();
    std::map<std::pair<int, int>, size_t> next;
    while (i < cells.size() && cells[i].y == row) {
      size_t j = i + 1;
      while (j < cells.size() && cells[j].y == row && cells[j].x == cells[j - 1].x + 1) ++j;
      const std::pair<int, int> span{cells[i].x, static_cast<int>(j - i)};
      auto it = open.find(span);
      if (it != open.end()) {
        ++out[it->second].size.y;
        next[span] = it->second;
      } else {
        next[span] = out.size();
        out.push_back({{span.first, row}, {span.second, 1}});
      }
      i = j;
    }
    open.swap(next);
    lastRow = row;
  }
  std::sort(out.begin(), out.end(), [](const TileRect& a, const TileRect& b) {
    return std::tie(a.min.y, a.min.x) < std::tie(b.min.y, b.min.x);
  });
  return out;
}

}  // namespace engine
