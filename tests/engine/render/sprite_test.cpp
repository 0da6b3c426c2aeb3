// Sprites from SVG: size and pivot from the root element, rasterised into atlas pages without dark edges,
// and named in content through the sprite resolver.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/renderers.h"
#include "engine/templates/data.h"
#include "render_fixture.h"

namespace engine {
namespace {

// Coordinates count from the sprite's top-left pixel on its atlas page: uvMin times the page size
// gives that corner, and x and y are added to it. They may be negative or run past the sprite's
// size, which reads the margin around the art. Nothing is clamped, so the caller must stay within
// the page.
uint32_t PagePixel(const Sprite& s, int x, int y) {
  SDL_Surface* page = s.image->surface();
  const int px = static_cast<int>(s.uvMin.x * static_cast<float>(page->w)) + x;
  const int py = static_cast<int>(s.uvMin.y * static_cast<float>(page->h)) + y;
  // The pitch is in bytes, so the row is stepped to on a byte pointer before the cast to 32-bit
  // pixels.
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(page->pixels) + py * page->pitch)[px];
}

// The second case puts a declaration, a commented-out svg tag, a line break and a comma in the way
// of the real root element. The third has no viewBox, so width and height give the size, with or
// without px. A missing pivot reads as the centre.
TEST(SvgFrame, SizeAndPivotComeFromTheRootElement) {
  struct Case {
    const char* svg;
    glm::vec2 size, pivot;
  } cases[] = {
      {"<svg viewBox='0 0 200 100'>", {200, 100}, {0.5f, 0.5f}},
      {"<?xml version='1.0'?><!-- <svg viewBox='1 1 1 1'> --><svg\n viewBox=\"-50,-50 100 300\" "
       "data-pivot=\"0.5 0\">",
       {100, 300},
       {0.5f, 0}},
      {"<svg xmlns='http://www.w3.org/2000/svg' width='150px' height='50' data-pivot='0 1'>",
       {150, 50},
       {0, 1}},
  };
  // The four borders are left, top, right, bottom, and commas and spaces both separate them.
  SvgFrame sliced;
  std::string why;
  ASSERT_TRUE(ReadSvgFrame("<svg viewBox='0 0 100 50' data-slice='10 20, 30 0'>", sliced, why)) << why;
  EXPECT_EQ(sliced.slice, glm::vec4(10, 20, 30, 0));
  for (const Case& c : cases) {
    SvgFrame frame;
    std::string error;
    ASSERT_TRUE(ReadSvgFrame(c.svg, frame, error)) << c.svg << ": " << error;
    EXPECT_EQ(frame.size, c.size) << c.svg;
    EXPECT_EQ(frame.pivot, c.pivot) << c.svg;
  }
  // In the last one each border is valid alone, but left 6 plus right 5 is 11, more than the width
  // of 10.
  for (const char* bad :
       {"<svg>", "<svg viewBox='0 0 0 10'>", "<svg viewBox='0 0 10 10' data-pivot='half'>", "<html/>",
        "<svg viewBox='0 0 10 10' data-slice='1 2 3'>", "<svg viewBox='0 0 10 10' data-slice='1 -2 3 4'>",
        "<svg viewBox='0 0 10 10' data-slice='6 0 5 0'>"}) {
    SvgFrame frame;
    std::string error;
    EXPECT_FALSE(ReadSvgFrame(bad, frame, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(RenderTest, SpriteIsRasterisedAtAHundredPixelsAUnitWithItsPivot) {
  Asset<Sprite> wide = Art("test/wide", Flat("#ff0000", "#0000ff", 200, 100));
  Asset<Sprite> tall = Art("test/tall", Flat("#00ff00", nullptr, 100, 300, "data-pivot='0.5 0'"));
  ASSERT_TRUE(wide && tall);
  EXPECT_EQ(wide->size, glm::vec2(2, 1));
  EXPECT_EQ(wide->pixelSize, glm::ivec2(200, 100));
  // The lower corner is minus the pivot times the size: -0.5 * 2 = -1 and -0.5 * 1 = -0.5.
  EXPECT_EQ(wide->localMin(), glm::vec2(-1, -0.5f));
  EXPECT_EQ(tall->pixelSize, glm::ivec2(100, 300));
  EXPECT_EQ(tall->localMin(), glm::vec2(-0.5f, 0));  // standing on its feet
  EXPECT_EQ(tall->localMax(), glm::vec2(0.5f, 3));
  EXPECT_EQ(wide->image, tall->image);        // one page
  EXPECT_EQ(sprites.Get("test/wide"), wide);  // rasterised once

  EXPECT_EQ(PagePixel(*wide, 10, 50), 0xffff0000u);
  EXPECT_EQ(PagePixel(*wide, 190, 50), 0xff0000ffu);
  // Around the art the pixels are transparent but keep its colour, so filtering brings in no dark edge.
  EXPECT_EQ(PagePixel(*wide, -1, 50), 0x00ff0000u);
  EXPECT_EQ(PagePixel(*wide, 200, 50), 0x000000ffu);
  // Two pixels above the art still carry its colour, so the margin is more than one pixel wide.
  EXPECT_EQ(PagePixel(*tall, 50, -2), 0x0000ff00u);
}

TEST_F(RenderTest, MissingOrBrokenSpriteIsAnErrorNamingTheNearest) {
  Art("ui/button", Flat("#ffc93c"));
  std::string error;
  EXPECT_EQ(sprites.Find("ui/buton", error), nullptr);
  EXPECT_NE(error.find("ui/button"), std::string::npos) << error;
  // A width without a height or a viewBox gives no size, so the sprite can't be made.
  content.Put("art/ui/broken.svg", "<svg width='10'></svg>");
  EXPECT_EQ(sprites.Find("ui/broken", error), nullptr);
  EXPECT_NE(error.find("viewBox"), std::string::npos) << error;
}

/// Reads fields the way the template builder does, with assets through their kinds' resolvers.
class FieldReader : public ReadContext {
 public:
  std::vector<std::string> errors;
  // Errors are collected instead of ending the read, so a test can count them and look at their
  // text.
  void Error(const DataNode&, const std::string& message) override { errors.push_back(message); }
  // References to other objects are dropped without an error; these tests read none.
  void ReadRef(const DataNode&, std::string, std::string, std::function<bool(Object*)>) override {}
  // The kind picks the resolver and the node's text is the name to look up. A failed lookup is
  // reported here and still returns null to the field being read.
  const void* ResolveAsset(const DataNode& node, std::type_index kind) override {
    std::string error;
    const void* entry = AssetKinds::Resolve(kind, node.scalar, error);
    if (!entry) Error(node, error);
    return entry;
  }
  // A failed ASSERT_TRUE leaves only this method, so the calling test goes on with the fields
  // unread.
  void Read(Component& c, std::string_view yaml) {
    DataNode node;
    std::string error;
    ASSERT_TRUE(ParseYaml(yaml, "test.yaml", node, error)) << error;
    ReadFields(
        node, *this, [&c](FieldVisitor& v) { Registry::Get().VisitFields(c, v); }, "SpriteRenderer");
  }
};

TEST_F(RenderTest, SpriteFieldsReadFromContentThroughTheGameLibrary) {
  // The art goes into the game's own content, not the fixture's, because the resolver looks names
  // up in the game's sprite library.
  Content::Game().Put("art/test/content-dot.svg", Flat("#ff5d73"));
  auto& r = world.CreateObject("dot").AddComponent<SpriteRenderer>();
  FieldReader reader;
  reader.Read(r, "{sprite: test/content-dot, sortingLayer: Foreground, sortingOrder: 3, flipX: true}");
  // The message is evaluated only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(reader.errors.empty()) << reader.errors.front();
  ASSERT_TRUE(r.sprite);
  EXPECT_EQ(r.sprite.name(), "test/content-dot");
  // The field points at the library's own entry, not at a copy.
  EXPECT_EQ(r.sprite.get(), SpriteLibrary::Game().Get("test/content-dot").get());
  EXPECT_EQ(r.sortingLayer, SortingLayer::Foreground);
  EXPECT_EQ(r.sortingOrder, 3);
  EXPECT_TRUE(r.flipX);
  EXPECT_EQ(TypeOf<Asset<Sprite>>().Print(&r.sprite), "test/content-dot");

  // The same reader and component are used again: the first read left no errors, so the count of 1
  // belongs to this one, and the failed name must clear the sprite set before.
  reader.Read(r, "{sprite: test/content-dto}");
  ASSERT_EQ(reader.errors.size(), 1u);
  EXPECT_NE(reader.errors[0].find("did you mean test/content-dot"), std::string::npos) << reader.errors[0];
  EXPECT_FALSE(r.sprite);
}

}  // namespace
}  // namespace engine
