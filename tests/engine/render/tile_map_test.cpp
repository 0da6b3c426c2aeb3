// Terrain from character maps: the piece each quarter of a cell shows, the merged solid rectangles, tile
// sets from content, and the first world's ground drawn from content into tile-check.png (in the test's
// working folder) for a person to look at.

#include <gtest/gtest.h>

#include "engine/render/tile_map.h"
#include "render_fixture.h"

namespace engine {
namespace {

using P = TilePiece;

TEST(TileGrid, RowsReadTopDownWithYUpFromTheBottomRow) {
  const TileGrid grid = TileGrid::FromRows("..#\n#=\n###\n", "#=");
  EXPECT_EQ(grid.width(), 3);
  EXPECT_EQ(grid.height(), 3);
  EXPECT_TRUE(grid.solid(2, 2));
  EXPECT_FALSE(grid.solid(0, 2));
  EXPECT_TRUE(grid.solid(1, 1));   // '=' is solid here
  EXPECT_FALSE(grid.solid(2, 1));  // past the end of a short row
  EXPECT_TRUE(grid.solid(0, 0));
  EXPECT_FALSE(grid.solid(-1, 0));
  TileGrid extended = grid;
  extended.extend.bottom = extended.extend.left = true;
  EXPECT_TRUE(extended.solid(0, -5));   // the bottom row goes on down
  EXPECT_TRUE(extended.solid(-3, -1));  // and the left column out
  EXPECT_FALSE(extended.solid(-1, 2));  // ... as it is: empty there
  EXPECT_FALSE(extended.solid(3, 0));
}

TEST(TileGrid, EachQuarterOfACellPicksItsPieceFromItsNeighbours) {
  // The centre cell of each 3x3 neighbourhood; quarters top-left, top-right, bottom-left, bottom-right.
  struct Case {
    const char* rows;
    CellPieces pieces;
  } cases[] = {
      {"...\n.#.\n...", {P::OuterTopLeft, P::OuterTopRight, P::OuterBottomLeft, P::OuterBottomRight}},
      {"###\n###\n###", {P::Fill, P::Fill, P::Fill, P::Fill}},
      {"...\n###\n###", {P::Top, P::Top, P::Fill, P::Fill}},
      {"###\n###\n...", {P::Fill, P::Fill, P::Bottom, P::Bottom}},
      {".##\n.##\n.##", {P::Left, P::Fill, P::Left, P::Fill}},
      {"##.\n##.\n##.", {P::Fill, P::Right, P::Fill, P::Right}},
      {"...\n###\n...", {P::Top, P::Top, P::Bottom, P::Bottom}},  // a platform one cell thick
      {".#.\n.#.\n.#.", {P::Left, P::Right, P::Left, P::Right}},  // a pillar one cell wide
      {"...\n##.\n##.", {P::Top, P::OuterTopRight, P::Fill, P::Right}},
      {".##\n.##\n...", {P::Left, P::Fill, P::OuterBottomLeft, P::Bottom}},
      {".##\n###\n###", {P::InnerTopLeft, P::Fill, P::Fill, P::Fill}},  // a step up on the left
      {"##.\n###\n###", {P::Fill, P::InnerTopRight, P::Fill, P::Fill}},
      {"###\n###\n.##", {P::Fill, P::Fill, P::InnerBottomLeft, P::Fill}},
      {"###\n###\n##.", {P::Fill, P::Fill, P::Fill, P::InnerBottomRight}},
      {".#.\n###\n.#.", {P::InnerTopLeft, P::InnerTopRight, P::InnerBottomLeft, P::InnerBottomRight}},
      {"#..\n.#.\n...", {P::OuterTopLeft, P::OuterTopRight, P::OuterBottomLeft, P::OuterBottomRight}},
      {".#.\n##.\n...", {P::InnerTopLeft, P::Right, P::Bottom, P::OuterBottomRight}},
  };
  for (const Case& c : cases) {
    const TileGrid grid = TileGrid::FromRows(c.rows);
    EXPECT_EQ(PickPieces(grid, 1, 1), c.pieces) << c.rows;
  }
  // At the map's edge the outside is empty, or goes on as the edge where the map is extended.
  TileGrid floor = TileGrid::FromRows("###");
  EXPECT_EQ(PickPieces(floor, 0, 0), (CellPieces{P::OuterTopLeft, P::Top, P::OuterBottomLeft, P::Bottom}));
  floor.extend.bottom = floor.extend.left = true;
  EXPECT_EQ(PickPieces(floor, 0, 0), (CellPieces{P::Top, P::Top, P::Fill, P::Fill}));
}

TEST(TileGrid, SolidCellsMergeIntoRowRunsThenEqualRunsUpward) {
  struct Case {
    const char* rows;
    std::vector<CellRect> rects;  // bottom-left cell and size
  } cases[] = {
      {"", {}},
      {"....", {}},
      {"####", {{0, 0, 4, 1}}},
      {"##\n##\n##", {{0, 0, 2, 3}}},
      // A step: the wider floor and the narrower block on it stay apart.
      {"..##\n####", {{0, 0, 4, 1}, {2, 1, 2, 1}}},
      // Runs of equal start and width merge only while they touch, row after row.
      {"##.##\n##.##\n#####", {{0, 0, 5, 1}, {0, 1, 2, 2}, {3, 1, 2, 2}}},
      {"#.\n..\n#.", {{0, 0, 1, 1}, {0, 2, 1, 1}}},
      // The level's example: a floor with a gap of spikes (not solid), a block and a platform.
      {"..........ooo.......*.....\n"
       "........=====......###....\n"
       ".@............p....###..F.\n"
       "########^^^###############",
       {{0, 0, 8, 1}, {11, 0, 15, 1}, {19, 1, 3, 2}}},
  };
  for (const Case& c : cases) {
    const TileGrid grid = TileGrid::FromRows(c.rows);
    const std::vector<CellRect> rects = MergeSolidRects(grid);
    EXPECT_EQ(rects, c.rects) << c.rows;
    // Together they cover every solid cell exactly once.
    int covered = 0, solid = 0;
    for (const CellRect& r : rects) covered += r.width * r.height;
    for (int y = 0; y < grid.height(); ++y) {
      for (int x = 0; x < grid.width(); ++x) solid += grid.solid(x, y) ? 1 : 0;
    }
    EXPECT_EQ(covered, solid) << c.rows;
  }
  const CellRect block{19, 1, 3, 2};
  EXPECT_EQ(block.Center(), glm::vec2(20, 1.5f));  // cells are centred on whole numbers
  EXPECT_EQ(block.Size(0.5f), glm::vec2(1.5f, 1));
}

class TileSetTest : public RenderTest {
 protected:
  TileSetTest() {
    Art("tiles/fill", Flat("#444444"));
    Art("tiles/top", Flat("#00ff00"));
    Art("tiles/corner", Flat("#ff0000"));
  }
  TileSetLibrary tileSets{content, sprites};
};

TEST_F(TileSetTest, MissingPiecesFallBackAndMistakesNameTheNearest) {
  content.Put("tilesets/small.yaml",
              "cell: 0.5\npieces: {fill: tiles/fill, top: [tiles/top, tiles/corner]}\n");
  std::string error;
  const TileSet* set = tileSets.Find("small", error);
  ASSERT_NE(set, nullptr) << error;
  EXPECT_EQ(set->cell, 0.5f);
  auto first = [set](TilePiece p) { return set->pieces[static_cast<int>(p)].front()->name; };
  EXPECT_EQ(set->pieces[static_cast<int>(P::Top)].size(), 2u);
  EXPECT_EQ(first(P::OuterTopRight), "tiles/top");  // an outer top corner falls back to the top
  EXPECT_EQ(first(P::Left), "tiles/fill");
  EXPECT_EQ(first(P::OuterBottomLeft), "tiles/fill");  // to the bottom, which is fill
  EXPECT_EQ(first(P::InnerTopLeft), "tiles/fill");

  struct Bad {
    const char* yaml;
    const char* says;
  } bad[] = {
      {"pieces: {top: tiles/top}", "needs a fill"},
      {"pieces: {fill: tiles/fill, inner-top-lefft: tiles/top}", "did you mean inner-top-left"},
      {"pieces: {fill: tiles/fil}", "did you mean tiles/fill"},
      {"cell: -1\npieces: {fill: tiles/fill}", "above 0"},
      {"pieces: {fill: tiles/fill}\nshade: {depth: 3}", "shade is"},
      {"piece: {fill: tiles/fill}", "did you mean pieces"},
  };
  for (const Bad& b : bad) {
    TileSet out;
    std::string why;
    EXPECT_FALSE(ReadTileSet(b.yaml, "tilesets/bad.yaml", sprites, out, why)) << b.yaml;
    EXPECT_NE(why.find(b.says), std::string::npos) << why;
    EXPECT_NE(why.find("tilesets/bad.yaml:"), std::string::npos) << why;
  }
  EXPECT_EQ(tileSets.Find("smal", error), nullptr);
  EXPECT_NE(error.find("did you mean small"), std::string::npos) << error;
}

TEST_F(TileSetTest, AMapOfOnePageDrawsInOneCallAndRebuildsOnlyWhenItChanges) {
  content.Put("tilesets/small.yaml",
              "pieces: {fill: tiles/fill, top: tiles/top, outer-top-left: tiles/corner}\n");
  std::string error;
  const TileSet* set = tileSets.Find("small", error);
  ASSERT_NE(set, nullptr) << error;
  auto& map = world.CreateObject("ground").AddComponent<TileMap>();
  map.tileSet = Asset<TileSet>(set);
  map.map = "#...\n##..\n####";
  Step();
  // A cell of one piece is one quad, one whose top and bottom halves differ two, any other four: here
  // three whole cells, the top-left corner cell in quarters and three surface cells in halves.
  EXPECT_EQ(display.stats().quads, 3 + 4 + 3 * 2);
  EXPECT_EQ(display.stats().drawCalls, 1);
  // Quarters meet at the cell's centre: the top-left cell (0, 2) is the corner, then top, on its top half.
  EXPECT_EQ(Pixel(kWidth / 2 - 2, kHeight / 2 - 22), 0xff0000u);
  EXPECT_EQ(Pixel(kWidth / 2 + 2, kHeight / 2 - 22), 0x00ff00u);
  EXPECT_EQ(Pixel(kWidth / 2 + 2, kHeight / 2 - 18), 0x444444u);

  glm::vec2 min, max;
  ASSERT_TRUE(map.Bounds(min, max));
  EXPECT_EQ(min, glm::vec2(-0.5f, -0.5f));
  EXPECT_EQ(max, glm::vec2(3.5f, 2.5f));
  map.map = "####\n####\n####";
  Step();
  EXPECT_EQ(display.stats().quads, 8 + 4 + 3 * 2);
  EXPECT_EQ(map.grid().width(), 4);
}

TEST(RenderCheck, DuskGroundFromContent) {
  World world;
  RegisterRenderComponents(Registry::Get());
  Content content;
  std::string error;
  ASSERT_TRUE(content.OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  SpriteLibrary sprites(content);
  TileSetLibrary tileSets(content, sprites);
  const TileSet* dusk = tileSets.Find("dusk", error);
  ASSERT_NE(dusk, nullptr) << error;
  Display display(DisplayOptions{.window = false, .size = {1280, 720}});
  display.Attach(world);
  Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
  camera.size = 5;
  camera.backgroundColor = Color(0x7a / 255.0f, 0x4c / 255.0f, 0x8f / 255.0f, 1);
  camera.transform().SetLocalPosition(glm::vec2(8.5f, 3.5f));
  auto& map = world.CreateObject("ground").AddComponent<TileMap>();
  map.tileSet = Asset<TileSet>(dusk);
  map.extendBottom = true;
  map.map =
      "....................\n"
      "..........#.........\n"
      "...###...###.....#..\n"
      "...###...#.#.....#..\n"
      "................###.\n"
      "..##.........#......\n"
      "##############..####\n"
      "##########.###..####\n"
      "####################\n";
  world.Frame(1.0f / 60);
  ASSERT_TRUE(display.Screenshot("tile-check.png"));
  EXPECT_EQ(display.stats().drawCalls, 1);
  // Close up, where pieces meet: a step, an outer corner and the rock below.
  camera.size = 1.6f;
  camera.transform().SetLocalPosition(glm::vec2(2.2f, 2.4f));
  world.Frame(1.0f / 60);
  ASSERT_TRUE(display.Screenshot("tile-check-close.png"));
}

// On the widest screen the software renderer once showed the sky through a column between the pieces of a
// ledge: the ledge of the look scene, as it stands there, has none.
TEST(RenderCheck, PiecesOfALedgeMeetWithoutASeamOnTheWidestScreen) {
  World world;
  RegisterRenderComponents(Registry::Get());
  Content content;
  std::string error;
  ASSERT_TRUE(content.OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  SpriteLibrary sprites(content);
  TileSetLibrary tileSets(content, sprites);
  const TileSet* dusk = tileSets.Find("dusk", error);
  ASSERT_NE(dusk, nullptr) << error;
  Display display(DisplayOptions{.window = false, .size = {2520, 1080}});
  display.Attach(world);
  Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
  camera.size = 7;
  camera.backgroundColor = Color(1, 0, 1, 1);
  camera.transform().SetLocalPosition(glm::vec3(0, 0, -10));
  Object& ledge = world.CreateObject("ledge");
  ledge.transform().SetLocalPosition(glm::vec2(-13, -9.4f));
  auto& map = ledge.AddComponent<TileMap>();
  map.tileSet = Asset<TileSet>(dusk);
  map.map =
      "...........####\n...........####\n...............\n...............\n...............\n"
      "...............\n...............\n...............\n...............\n...............\n";
  world.Frame(1.0f / 60);
  // Rows through the ledge's rock, from its left end to its right (at 1080 / 14 pixels a unit).
  for (int y : {600, 640, 680}) {
    for (int x = 1085; x < 1360; ++x) {
      uint32_t argb = 0;
      SDL_Rect at{x, y, 1, 1};
      SDL_RenderReadPixels(display.sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
      ASSERT_NE(argb & 0xffffffu, 0xff00ffu) << "the sky at " << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace engine
