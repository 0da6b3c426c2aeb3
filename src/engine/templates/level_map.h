#pragma once
// Levels as character maps. A template may carry a map of its terrain and a legend of what each character
// places; when the template is built the map becomes a tile map drawn with the tile set, the few boxes that
// cover its solid cells (colliders on the "ground" layer), and a copy of the legend's template at every
// other marked cell. A level that starts from a base adds to its legend and tile set or replaces them. A
// `CameraConfiner` in the template that gives no points of its own gets the map's outline.
//
//   base: levels/dusk            # tile set, the usual legend, hero, camera, background
//   map: |
//     ..........ooo.......*.....
//     .@............p....###..F.
//     ########^^^###############
//   legend: {p: monsters/bone_pig, "#": solid}
//
// Cells are one unit apart; cell (x, y) is centred on (x, y) from the map's bottom-left cell, so a child's
// `at: [22, 1]` is the cell in column 22 of the second row from the bottom.

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/tile_map.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

/// What one character of a map stands for: "solid" terrain, or a template placed at each of its cells.
struct LegendEntry {
  std::string symbol;
  std::string what;
  FIELDS(symbol, what)
};

class LevelMap : public Component {
 public:
  Asset<TileSet> tileSet;
  std::string map;                    ///< Rows of characters, the first on top; "." and " " are empty.
  std::vector<LegendEntry> legend;    ///< Later entries for a symbol replace earlier ones.
  bool extendBottom = true;           ///< The ground goes on below the bottom row (no bottom edge is drawn).
  std::string terrainTag = "ground";  ///< Tag of the terrain's object.
  std::string terrainLayer =
      "ground";  ///< Layer of the terrain's colliders (Default when there is none such).
  FIELDS(tileSet, map, legend, extendBottom, terrainTag, terrainLayer)
  METHODS(BuildMap)

  /// Makes the terrain and the legend's objects under the child "map" (made again each time: a layout
  /// operation, which runs when the template is built).
  void BuildMap();
  /// The legend's meaning of a character, or "" when it has none.
  const std::string& Meaning(char symbol) const;

  /// Content keys `map`, `legend` and `tileset` on any template entry.
  static void RegisterKeys();
};

}  // namespace engine
