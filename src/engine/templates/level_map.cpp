/*
 * Turns a map drawn in characters into scene objects. The handlers from RegisterKeys store the map
 * text, tile set and legend on the object's LevelMap, in whatever order the keys come, and queue
 * BuildMap as a layout step. BuildMap then makes one terrain object from the solid cells and
 * places a template instance for the other characters that the legend names.
 */
#include "engine/templates/level_map.h"

#include "engine/base/log.h"
#include "engine/camera/confiner.h"
#include "engine/physics/collider.h"
#include "engine/render/tile_map.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/templates/builder.h"
#include "engine/templates/library.h"

namespace engine {

namespace {

constexpr const char* kSolid = "solid";

// Whichever key comes first adds the component; later ones reuse it. The search keeps BuildMap
// queued once, even when three keys call this.
LevelMap& MapOf(Object& object) {
  LevelMap* m = object.GetComponent<LevelMap>();
  if (!m) m = &object.AddComponent<LevelMap>();
  if (std::find(object.layoutOps.begin(), object.layoutOps.end(), "BuildMap") == object.layoutOps.end()) {
    object.layoutOps.push_back("BuildMap");
  }
  return *m;
}

// Rows as written, the first on top, without the final empty line of a YAML block.
std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    rows.push_back(text.substr(start, end - start));
    // Stepping past the newline ends the loop after a final one: "ab\n" gives one row. An empty
    // line in the middle stays as an empty row, so the rows above it keep their height.
    start = end + 1;
  }
  return rows;
}

}  // namespace

const std::string& LevelMap::Meaning(char symbol) const {
  static const std::string none;
  // Searched from the back, so a later entry for the same symbol overrides an earlier one.
  for (auto it = legend.rbegin(); it != legend.rend(); ++it) {
    if (it->symbol.size() == 1 && it->symbol[0] == symbol) return it->what;
  }
  return none;
}

void LevelMap::BuildMap() {
  Object& self = object();
  World& w = world();
  // A rebuild replaces the earlier result; the old child goes at once, before its successor of the
  // same name is created.
  if (Transform* old = transform().Find("map")) w.DestroyImmediate(old->object());
  Object& root = w.CreateObject("map", &transform());

  const std::vector<std::string> rows = Rows(map);
  // Each solid character once: if the legend makes both # and = solid and the map uses both, this
  // holds the two.
  std::string solid;
  for (const std::string& row : rows) {
    for (char c : row) {
      if (Meaning(c) == kSolid && solid.find(c) == std::string::npos) solid += c;
    }
  }
  if (!solid.empty()) {
    Object& terrain = w.CreateObject("terrain", &root.transform());
    terrain.SetTag(terrainTag);
    terrain.SetLayer(std::max(Layers::Find(terrainLayer), 0));
    TileMap& tiles = terrain.AddComponent<TileMap>();
    tiles.tileSet = tileSet;
    tiles.map = map;
    tiles.solid = solid;
    tiles.extendBottom = extendBottom;
    // One box for each merged rectangle, not for each cell.
    for (const CellRect& r : MergeSolidRects(TileGrid::FromRows(map, solid))) {
      BoxCollider& box = terrain.AddComponent<BoxCollider>();
      box.SetOffset(r.Center());
      box.SetSize(r.Size());
    }
  }

  TemplateLibrary* templates = TemplateLibrary::Current();
  const int height = static_cast<int>(rows.size());
  int width = 0;
  for (const std::string& row : rows) width = std::max(width, static_cast<int>(row.size()));
  // A confiner that names no outline of its own keeps the view over the map.
  for (CameraConfiner* confiner : self.GetComponentsInChildren<CameraConfiner>(true)) {
    if (!confiner->points.empty() || width == 0) continue;
    // Cells are centred on whole coordinates, so the edges lie half a unit further out: 20 columns
    // and 10 rows span -0.5 to 19.5 and -0.5 to 9.5.
    const float right = static_cast<float>(width) - 0.5f, top = static_cast<float>(height) - 0.5f;
    confiner->points = {{-0.5f, -0.5f}, {right, -0.5f}, {right, top}, {-0.5f, top}};
  }
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < static_cast<int>(rows[row].size()); ++x) {
      const char c = rows[row][x];
      if (c == '.' || c == ' ') continue;
      const std::string& what = Meaning(c);
      // Already part of the terrain built above.
      if (what == kSolid) continue;
      if (what.empty()) {
        LogError("'{}': the map's character '{}' (row {}, column {}) is not in the legend", self.Path(), c,
                 row + 1, x + 1);
        continue;
      }
      Object* proto = templates ? templates->Get(what) : nullptr;
      if (!proto) continue;
      Object& placed = w.Instantiate(*proto, &root.transform());
      // Row 0 is the top one while y grows upwards: with 5 rows, row 0 lands at y 4 and row 4 at y
      // 0. Depth stays as the template set it.
      placed.transform().SetLocalPosition(
          glm::vec3(x, height - 1 - row, placed.transform().localPosition().z));
    }
  }
}

void LevelMap::RegisterKeys() {
  TemplateLibrary::AddKey(
      "map", [](Object& o, const DataNode& value, TemplateBuilder& b) { MapOf(o).map = ReadText(value, b); });
  TemplateLibrary::AddKey("tileset", [](Object& o, const DataNode& value, TemplateBuilder& b) {
    MapOf(o).tileSet = Asset<TileSet>(static_cast<const TileSet*>(b.ResolveAsset(value, typeid(TileSet))));
  });
  TemplateLibrary::AddKey("legend", [](Object& o, const DataNode& value, TemplateBuilder& b) {
    LevelMap& m = MapOf(o);
    if (!value.IsMap()) {
      b.Error(value, "a legend maps characters to templates or solid: {p: monsters/bone_pig, \"#\": solid}");
      return;
    }
    for (const auto& [symbol, what] : value.entries) {
      // BuildMap skips . and space as empty cells before it looks at the legend. The size counts
      // bytes, so a character that takes several in UTF-8 is refused too.
      if (symbol.size() != 1 || symbol == "." || symbol == " ") {
        b.Error(what, "a legend's key is one character other than . and space, not \"" + symbol + "\"");
        continue;
      }
      const std::string meaning = ReadText(what, b);
      // A bad entry is reported at its own line and dropped, while the rest of the legend is still
      // read.
      if (meaning != kSolid && !b.library().Has(meaning)) {
        b.Error(what, "no template " + meaning + " (a legend names a template or solid)");
        continue;
      }
      // Appended even when the symbol is already there; Meaning lets the newest entry win.
      m.legend.push_back({symbol, meaning});
    }
  });
}

}  // namespace engine
