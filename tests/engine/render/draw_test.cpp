// The draw step: sorting, culling with visibility callbacks, batching, mirrored and collapsed transforms,
// the camera's fit to the output, and screenshots.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/render/renderers.h"
#include "render_fixture.h"

namespace engine {
namespace {

/// Counts what its object hears about visibility.
class VisibilityProbe : public Component {
 public:
  // Counts of changes, not of frames: a sprite that stays in view for several frames adds one to
  // shown.
  int shown = 0, hidden = 0;

 private:
  void OnBecameVisible() override { ++shown; }
  void OnBecameInvisible() override { ++hidden; }
};

// All six sprites sit at the same x and y and differ in their red shade, which is how a quad in
// the draw list is traced back to its case.
TEST_F(RenderTest, SortsByLayerThenOrderThenFarthestThenOldest) {
  Asset<Sprite> dot = Art("test/dot", Flat("#ffffff"));
  struct Case {
    const char* name;
    SortingLayer layer;
    int order;
    float z;
  } cases[] = {
      {"older", SortingLayer::Default, 0, 0},     {"newer", SortingLayer::Default, 0, 0},
      {"far", SortingLayer::Default, 0, 5},       {"lower order", SortingLayer::Default, -1, -3},
      {"back", SortingLayer::Background, 10, -9}, {"front", SortingLayer::Foreground, -10, 9},
  };
  // Each key outranks the ones after it: "back" comes first despite its order of 10, "lower order"
  // comes before "far" despite being nearer, and "older" and "newer" tie on everything but
  // creation.
  std::vector<std::string> expected = {"back", "lower order", "far", "older", "newer", "front"};
  std::map<uint32_t, std::string> byColour;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const float shade = static_cast<float>(i + 1) / 10;
    SpriteRenderer& r = Place(dot, {0, 0, c.z}, Color(shade, 1, 1, 1));
    r.sortingLayer = c.layer;
    r.sortingOrder = c.order;
    // Packed colours hold red in the top byte and alpha in the lowest. "newer" has shade 0.2, so
    // 51 or 0x33, and its key is 0x33ffffff.
    byColour[static_cast<uint32_t>(std::lround(shade * 255)) << 24 | 0xffffffu] = c.name;
  }
  Step();
  std::vector<std::string> drawn;
  // order() holds indices into quads() in drawing sequence. A colour that matches no case yields
  // an empty name here, which makes the comparison below fail.
  for (uint32_t q : display.pass().order()) drawn.push_back(byColour[display.pass().quads()[q].colors[0]]);
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2) >> 16,
            static_cast<uint32_t>(std::lround(0.6f * 255)));  // "front" on top
}

TEST_F(RenderTest, CullingSkipsWhatNoCameraSeesAndTellsTheObject) {
  Asset<Sprite> dot = Art("test/dot", Flat("#ffffff"));
  Place(dot, {0, 0, 0});
  SpriteRenderer& far = Place(dot, {30, 0, 0});
  auto& probe = far.object().AddComponent<VisibilityProbe>();
  Step();
  EXPECT_EQ(display.stats().quads, 1);
  EXPECT_EQ(probe.shown, 0);
  EXPECT_FALSE(far.isVisible());

  // A unit sprite centred here starts at (7.7, 4.4), so its centre is out of view while its lower
  // left corner is in. Culling by the centre alone would drop it.
  far.transform().SetLocalPosition(glm::vec2(8.2f, 4.9f));  // its corner reaches into the view
  Step();
  // The second step shows that staying in view sends no further message.
  Step();
  EXPECT_EQ(display.stats().quads, 2);
  EXPECT_EQ(probe.shown, 1);
  EXPECT_TRUE(far.isVisible());

  // A second camera that sees it keeps it visible while the first one looks away.
  auto& other = world.CreateObject("other camera").AddComponent<Camera>();
  other.transform().SetLocalPosition(glm::vec2(8, 4));
  other.depth = 1;
  other.clear = false;
  camera->transform().SetLocalPosition(glm::vec2(-30, 0));
  Step();
  EXPECT_EQ(probe.hidden, 0);
  EXPECT_EQ(display.stats().cameras, 2);

  // Layer n is tested against bit n, so this camera now sees every layer but 3. The first camera
  // still looks away, so moving the sprite to layer 3 takes it from the last camera that saw it.
  other.cullingMask = ~(1 << 3);
  far.object().SetLayer(3);
  Step();
  EXPECT_EQ(probe.hidden, 1);
  far.object().SetLayer(0);
  Step();
  EXPECT_EQ(probe.shown, 2);
  far.SetEnabled(false);  // switched off while seen
  Step();
  EXPECT_EQ(probe.hidden, 2);
  EXPECT_EQ(probe.shown, 2);
}

// Attaches a bare DrawPass to the world, with no Display at all, and moves the sprite out of the
// default camera's view. The messages must come from the pass itself, so game code behaves the
// same when nothing is shown.
TEST(Visibility, IsTrackedWithoutADisplay) {
  World world;
  RegisterRenderComponents(Registry::Get());
  Content content;
  SpriteLibrary sprites(content);
  // The art is stored under "art/", the sprite's name and ".svg"; the Get call below asks for the
  // name alone.
  content.Put("art/test/dot.svg", RenderTest::Flat("#ffffff"));
  DrawPass pass;
  pass.Attach(world);
  world.CreateObject("camera").AddComponent<Camera>();
  Object& o = world.CreateObject("dot");
  o.AddComponent<SpriteRenderer>().sprite = sprites.Get("test/dot");
  auto& probe = o.AddComponent<VisibilityProbe>();
  world.Frame(1.0f / 60);
  EXPECT_EQ(probe.shown, 1);
  o.transform().SetLocalPosition(glm::vec2(0, 20));
  world.Frame(1.0f / 60);
  EXPECT_EQ(probe.hidden, 1);
}

// Neighbours in the draw order differ in art and size, so a single draw call is possible only if
// all three kinds share one texture.
TEST_F(RenderTest, ConsecutiveSpritesOfOneAtlasDrawInOneCall) {
  Asset<Sprite> kinds[] = {Art("test/a", Flat("#ff0000")),
                           Art("test/b", Flat("#00ff00", "#0000ff", 200, 100)),
                           Art("test/c", Flat("#ffc93c", nullptr, 50, 150))};
  for (int i = 0; i < 30; ++i)
    Place(kinds[i % 3], {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10), 0});
  Step();
  EXPECT_EQ(display.stats().quads, 30);
  EXPECT_EQ(display.stats().drawCalls, 1);

  // A text between them in the order has its own texture: the sprites above it form a second batch.
  auto& text = world.CreateObject("label").AddComponent<TextRenderer>();
  text.text = "42";
  // The sprites stand in rows at y 0, 1 and 2, so this lifts the last ten above the label. The
  // label was created last and follows the other twenty: sprites, text, sprites, hence three calls
  // and 31 quads.
  for (auto* r : world.FindComponents<SpriteRenderer>()) {
    if (r->object().transform().position().y > 1.5f) r->sortingOrder = 1;
  }
  Step();
  EXPECT_EQ(display.stats().quads, 31);
  EXPECT_EQ(display.stats().drawCalls, 3);
}

TEST_F(RenderTest, TextIsRasterisedAgainOnlyWhenItsTextOrStyleChanges) {
  auto& label = world.CreateObject("label").AddComponent<TextRenderer>();
  label.text = "Hello";
  // Looks the quad up afresh after each step. The image's address tells whether the raster was
  // reused: the same pointer means no new one was made.
  auto image = [this] { return display.pass().quads().at(0).image; };
  Step();
  const Image* first = image();
  const glm::ivec2 size = first->size();
  EXPECT_GT(size.x, size.y);
  label.color = Color(1, 0, 0, 0.5f);  // a tint: the same raster
  label.transform().SetLocalPosition(glm::vec2(1, 1));
  Step();
  EXPECT_EQ(image(), first);
  label.bold = true;
  Step();
  EXPECT_NE(image(), first);
  label.bold = false;
  Step();
  EXPECT_EQ(image(), first);  // still kept from before
  label.text = "Hello\nthere";
  Step();
  EXPECT_GT(image()->size().y, size.y * 3 / 2);  // two lines

  // The alignment is also where the pivot sits.
  label.text = "Hi";
  // The second value is how many widths the left edge lies from the pivot, which was moved to x 1
  // above. Left-aligned text starts at 1, right-aligned text at 1 minus its width.
  for (auto [alignment, left] : {std::pair{TextAlignment::Left, 0.0f}, {TextAlignment::Right, -1.0f}}) {
    label.alignment = alignment;
    Step();
    const DrawQuad& q = display.pass().quads().at(0);
    const float width = q.corners[1].x - q.corners[0].x;
    EXPECT_FLOAT_EQ(q.corners[0].x, 1 + left * width);
  }
}

// The art is red on its left half and blue on its right, so the two sampled pixels show which way
// it faces. A negative x scale and flipX each swap the halves, and together they cancel out.
TEST_F(RenderTest, NegativeScaleMirrorsAndZeroScaleDrawsNothing) {
  Asset<Sprite> halves = Art("test/halves", Flat("#ff0000", "#0000ff", 200, 100));
  SpriteRenderer& r = Place(halves, {0, 0, 0});
  auto& probe = r.object().AddComponent<VisibilityProbe>();
  struct Case {
    glm::vec3 scale;
    bool flipX;
    uint32_t left, right;  // colours 5 pixels left and right of the centre
  } cases[] = {
      {{1, 1, 1}, false, 0xff0000, 0x0000ff},   {{-1, 1, 1}, false, 0x0000ff, 0xff0000},
      {{1, 1, 1}, true, 0x0000ff, 0xff0000},    {{-1, 1, 1}, true, 0xff0000, 0x0000ff},
      {{-1, -1, 0}, false, 0x0000ff, 0xff0000},  // z scale 0 changes nothing in the plane
      {{0, 1, 1}, false, 0x000000, 0x000000},   {{1, 0, 1}, false, 0x000000, 0x000000},
  };
  for (const Case& c : cases) {
    r.transform().SetLocalScale(c.scale);
    r.flipX = c.flipX;
    Step();
    const bool collapsed = c.scale.x == 0 || c.scale.y == 0;
    EXPECT_EQ(display.stats().quads, collapsed ? 0 : 1);
    EXPECT_EQ(Pixel(kWidth / 2 - 5, kHeight / 2), c.left) << c.scale.x << " " << c.flipX;
    EXPECT_EQ(Pixel(kWidth / 2 + 5, kHeight / 2), c.right) << c.scale.x << " " << c.flipX;
    for (const DrawQuad& q : display.pass().quads()) {
      for (glm::vec2 p : q.corners) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
  }
  // The last two cases both collapse the sprite, but it only leaves view once, at the first of
  // them.
  EXPECT_EQ(probe.hidden, 1);  // a collapsed sprite is out of sight
}

TEST_F(RenderTest, CameraHeightFillsTheOutputAtAnyAspect) {
  Asset<Sprite> dot = Art("test/dot", Flat("#ffffff"));
  SpriteRenderer& r = Place(dot, {0, 0, 0});
  for (glm::ivec2 size : {glm::ivec2(120, 90), glm::ivec2(210, 90), glm::ivec2(160, 90)}) {
    display.Resize(size);
    EXPECT_EQ(display.PixelsPerUnit(*camera), 10);
    // A unit square in the right-hand corner of the view, however wide that is.
    const float halfWidth = 4.5f * static_cast<float>(size.x) / static_cast<float>(size.y);
    // At 210 by 90 the half width is 10.5, so the square is centred at (10, 4) and fills x 9.5 to
    // 10.5 and y 3.5 to 4.5. That is the last ten columns and the top ten rows; the samples at 15
    // pixels fall just outside.
    r.transform().SetLocalPosition(glm::vec2(halfWidth - 0.5f, 4.0f));
    Step();
    EXPECT_EQ(camera->halfExtents().x, halfWidth);
    EXPECT_EQ(Pixel(size.x - 5, 5), 0xffffffu) << size.x;
    EXPECT_EQ(Pixel(size.x - 15, 5), 0x000000u) << size.x;
    EXPECT_EQ(Pixel(size.x - 5, 15), 0x000000u) << size.x;
  }
}

TEST_F(RenderTest, WithoutACameraTheOutputIsClearedAndNothingDrawn) {
  Place(Art("test/dot", Flat("#ffffff")), {0, 0, 0});
  world.DestroyImmediate(camera->object());
  Step();
  EXPECT_EQ(display.stats().cameras, 0);
  EXPECT_EQ(display.stats().drawCalls, 0);
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), 0x000000u);
  display.Present();
}

TEST(Screenshot, OfAWindowHoldsTheSceneColours) {
  World world;
  RegisterRenderComponents(Registry::Get());
  Content content;
  SpriteLibrary sprites(content);
  content.Put("art/test/coral.svg", RenderTest::Flat("#ff5d73"));
  Display display(DisplayOptions{.size = {320, 180}});
  ASSERT_NE(display.window(), nullptr);
  display.Attach(world);
  Object& cam = world.CreateObject("camera");
  cam.SetTag("MainCamera");
  Camera& camera = cam.AddComponent<Camera>();
  camera.size = 4.5f;  // 20 pixels a unit
  camera.backgroundColor = Color(0x2a / 255.0f, 0x25 / 255.0f, 0x60 / 255.0f, 1);
  EXPECT_EQ(Camera::Main(), &camera);
  Object& square = world.CreateObject("square");
  // At 20 pixels a unit, x -3 is 60 pixels left of the middle of a 320 pixel image, so the
  // square's centre is at column 100, row 90.
  square.transform().SetLocalPosition(glm::vec2(-3, 0));
  square.transform().SetLocalRotation(45);
  square.transform().SetLocalScale(glm::vec3(2, 2, 1));
  square.AddComponent<SpriteRenderer>().sprite = sprites.Get("test/coral");
  auto& label = world.CreateObject("label").AddComponent<TextRenderer>();
  label.transform().SetLocalPosition(glm::vec2(3, 0));
  label.text = "Ok";
  label.size = 2;
  label.bold = true;
  label.color = Color(1, 0.79f, 0.24f, 1);
  world.Frame(1.0f / 60);

  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "verov-screenshot-test.png";
  ASSERT_TRUE(display.Screenshot(file));
  display.Present();
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  // The loader picks a pixel format to suit the file, so the image is converted to one known
  // 32-bit layout before pixels are read.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(shot->w, 320);
  ASSERT_EQ(shot->h, 180);
  auto at = [shot](int x, int y) {
    // The pitch is counted in bytes, so the row offset is added before the cast to 32-bit pixels.
    // The mask drops alpha.
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch)[x] &
           0xffffffu;
  };
  EXPECT_EQ(at(2, 2), 0x2a2560u);
  EXPECT_EQ(at(100, 90), 0xff5d73u);       // the square's centre
  EXPECT_EQ(at(100, 90 - 26), 0xff5d73u);  // its top corner, turned 45 degrees up (28 pixels from the centre)
  EXPECT_EQ(at(100 - 24, 90 - 24), 0x2a2560u);  // where its corner was before turning
  int gold = 0;
  for (int y = 60; y < 120; ++y) {
    for (int x = 190; x < 290; ++x) {
      const uint32_t p = at(x, y);
      const uint32_t r = p >> 16, g = (p >> 8) & 0xff, b = p & 0xff;
      // The label's colour is about (255, 201, 61). The narrow bands count solid letter pixels and
      // leave out edges blended with the background.
      gold += r > 240 && g > 190 && g < 210 && b < 80 ? 1 : 0;
    }
  }
  EXPECT_GT(gold, 200);  // the text's letters
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine
