// What keeps a frame cheap: sprites of one atlas page and a large tile map draw in a couple of calls.

#include <gtest/gtest.h>

#include "engine/render/tile_map.h"
#include "render_fixture.h"

namespace engine {
namespace {

TEST(FrameCost, ThousandsOfSpritesAndALargeTileMapDrawInAFewCalls) {
  World world;
  RegisterRenderComponents(Registry::Get());
  Content content;
  std::string error;
  ASSERT_TRUE(content.OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  SpriteLibrary sprites(content);
  TileSetLibrary tileSets(content, sprites);
  DrawPass pass;
  pass.Attach(world);
  Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
  camera.size = 60;  // a wide view, so that everything is seen
  camera.transform().SetLocalPosition(glm::vec2(100, 20));

  // A long level: ground with hills, pits and floating blocks.
  std::string map;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) {
      const int ground = 8 + static_cast<int>(4 * std::sin(static_cast<float>(x) * 0.13f));
      const bool pit = x % 37 > 33;
      const bool block = y > 20 && y < 23 && x % 11 < 5;
      map += ((39 - y) < ground && !pit) || block ? '#' : '.';
    }
    map += '\n';
  }
  auto& ground = world.CreateObject("ground").AddComponent<TileMap>();
  ground.tileSet = Asset<TileSet>(tileSets.Find("dusk", error));
  ASSERT_TRUE(ground.tileSet) << error;
  ground.map = map;
  const char* kinds[] = {"pickups/coin", "ui/button", "scenery/moon"};
  for (int i = 0; i < 2000; ++i) {
    Object& o = world.CreateObject("thing");
    o.transform().SetLocalPosition(
        glm::vec2(static_cast<float>(i % 200), static_cast<float>(i / 200) * 3 + 10));
    o.transform().SetLocalScale(glm::vec3(0.3f, 0.3f, 1));
    o.AddComponent<SpriteRenderer>().sprite = sprites.Get(kinds[i % 3]);
  }
  world.Frame(1.0f / 60);
  world.Frame(1.0f / 60);
  EXPECT_EQ(pass.stats().renderers, 2001);
  EXPECT_GT(pass.stats().quads, 2000 + 2000);
  EXPECT_LE(pass.stats().drawCalls, 2);  // one atlas page holds the sprites and the tiles
}

}  // namespace
}  // namespace engine
