// The menu kit's art through the whole pipeline: the real panel and button from content, with a line of
// text, drawn at 720p into render-check.png (in the test's working folder) for a person to look at.

#include <gtest/gtest.h>

#include "engine/render/renderers.h"
#include "render_fixture.h"

namespace engine {
namespace {

TEST(RenderCheck, MenuPanelAndButtonFromContent) {
  World world;
  RegisterRenderComponents(Registry::Get());
  Content content;
  std::string error;
  ASSERT_TRUE(content.OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  SpriteLibrary sprites(content);
  Display display(DisplayOptions{.window = false, .size = {1280, 720}});
  display.Attach(world);

  Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
  camera.size = 4;  // 90 pixels a unit
  camera.backgroundColor = Color(0x7a / 255.0f, 0x4c / 255.0f, 0x8f / 255.0f, 1);
  auto place = [&](const char* name, glm::vec2 at, int order) -> SpriteRenderer& {
    Object& o = world.CreateObject(name);
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprites.Get(name);
    r.sortingLayer = SortingLayer::UI;
    r.sortingOrder = order;
    return r;
  };
  auto text = [&](const char* line, glm::vec2 at, float size, int order) -> TextRenderer& {
    Object& o = world.CreateObject(line);
    o.transform().SetLocalPosition(at);
    auto& t = o.AddComponent<TextRenderer>();
    t.text = line;
    t.size = size;
    t.bold = true;
    t.color = Color(0x1b / 255.0f, 0x14 / 255.0f, 0x30 / 255.0f, 1);
    t.sortingLayer = SortingLayer::UI;
    t.sortingOrder = order;
    return t;
  };
  place("ui/panel", {0, 0}, 0);
  place("ui/button", {0, -1.05f}, 1);
  text("Paused", {0, 1.15f}, 0.62f, 2);
  text("The lantern waits for you.", {0, 0.3f}, 0.3f, 2);
  text("Resume", {0, -0.98f}, 0.46f, 2);
  TextRenderer& coins = text("175", {-5.2f, 3.3f}, 0.5f, 3);  // a counter, gold with an ink outline
  coins.color = Color(1, 0xc9 / 255.0f, 0x3c / 255.0f, 1);
  coins.outline = 0.06f;
  world.Frame(1.0f / 60);
  ASSERT_TRUE(display.Screenshot("render-check.png"));

  // Panel and button share an atlas page and one call; each text has a texture of its own.
  EXPECT_EQ(display.stats().quads, 6);
  EXPECT_EQ(display.stats().drawCalls, 5);
  // Paper cream inside the panel, gold on the button's face, ink on the panel's outline, dusk around.
  auto near = [](uint32_t pixel, uint32_t want) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((pixel >> shift) & 0xff) - static_cast<int>((want >> shift) & 0xff)) > 12)
        return false;
    }
    return true;
  };
  SDL_Renderer* sdl = display.sdl();
  auto pixel = [sdl](int x, int y) {
    uint32_t argb = 0;
    SDL_Rect at{x, y, 1, 1};
    SDL_RenderReadPixels(sdl, &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
    return argb & 0xffffffu;
  };
  EXPECT_PRED2(near, pixel(640 - 220, 300), 0xf7ead2u);
  EXPECT_PRED2(near, pixel(640 - 100, 360 + 90), 0xffc93cu);
  EXPECT_PRED2(near, pixel(640, 360 - 198 + 7), 0x1b1430u);  // the outline, 8 of 440 units down the panel
  EXPECT_PRED2(near, pixel(20, 20), 0x7a4c8fu);
}

}  // namespace
}  // namespace engine
