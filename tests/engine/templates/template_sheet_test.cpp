// The contact sheet of templates with world and interface templates side by side: each stays in its own
// cell at game size, whatever units it is made in.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/render/register.h"
#include "engine/templates/library.h"
#include "engine/templates/template_sheet.h"
#include "engine/ui/register.h"
#include "support/temp_folder.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

TEST_F(WorldTest, ASheetKeepsWorldAndInterfaceTemplatesInTheirCells) {
  RegisterRenderComponents(Registry::Get());
  RegisterUiComponents(Registry::Get());
  Content::Game().Put("art/test/sheet-red.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200">)"
                      R"(<rect width="200" height="200" fill="#ff0000"/></svg>)");
  Content content;
  content.Put("templates/sheet/crate.yaml", "SpriteRenderer: {sprite: test/sheet-red}\n");
  content.Put("templates/sheet/badge.yaml", R"(
RectTransform: {size: [120, 120]}
UiImage: {color: "#00ff00"}
)");
  content.Put("templates/sheet/screen.yaml", R"(
Canvas: {referenceResolution: [1920, 1080]}
children:
  - {name: panel, RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0]}, UiImage: {color: "#0000ff"}}
)");
  TemplateLibrary templates(world, content);
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "sheet.png";
  std::string error;
  TemplateSheetOptions options;
  options.columns = 3;
  options.pixelsPerUnit = 20;
  ASSERT_TRUE(
      DrawTemplateSheet(templates, {"sheet/crate", "sheet/badge", "sheet/screen"}, file, error, options))
      << error;

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  // A cell is as wide as the screen's canvas at game size (1920 canvas units, 1080 of them over 14 world
  // units) and a unit to spare, at 20 pixels a unit.
  constexpr float kUnits = 1080.0f / 14;
  const int cell = shot->w / 3;
  const float ppu = 20;
  EXPECT_NEAR(cell, (1920 / kUnits + 1) * ppu, 1);
  struct Seen {
    uint32_t color;
    int count[3] = {0, 0, 0};  // pixels of that colour in each cell
  } seen[] = {{0xff0000u}, {0x00ff00u}, {0x0000ffu}};
  for (int y = 0; y < shot->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch);
    for (int x = 0; x < shot->w; ++x) {
      for (Seen& s : seen) s.count[std::min(x / cell, 2)] += (row[x] & 0xffffffu) == s.color;
    }
  }
  SDL_FreeSurface(shot);
  // The crate is 2 units a side, the badge 120 canvas units and the screen 1920 by 1080, at game size.
  auto area = [ppu](float w, float h) { return (w * ppu) * (h * ppu); };
  auto edge = [ppu](float w, float h) { return 2 * (w + h) * ppu; };
  EXPECT_NEAR(seen[0].count[0], area(2, 2), edge(2, 2));
  EXPECT_NEAR(seen[1].count[1], area(120 / kUnits, 120 / kUnits), edge(120 / kUnits, 120 / kUnits));
  EXPECT_NEAR(seen[2].count[2], area(1920 / kUnits, 1080 / kUnits), edge(1920 / kUnits, 1080 / kUnits));
  for (int i = 0; i < 3; ++i) {
    for (int c = 0; c < 3; ++c) {
      if (c != i) {
        EXPECT_EQ(seen[i].count[c], 0) << "colour " << i << " in cell " << c;
      }
    }
  }
}

}  // namespace
}  // namespace engine
