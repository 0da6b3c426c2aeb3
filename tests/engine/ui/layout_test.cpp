// Rectangles: anchors and the safe area at 16:9, 4:3 and 21:9, the canvas following its camera, layout
// groups and fits to content.

#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "ui_fixture.h"

namespace engine {
namespace {

/// A rectangle's corners in output pixels: top-left and bottom-right.
std::pair<glm::vec2, glm::vec2> Pixels(const Canvas& canvas, const RectTransform& r) {
  glm::vec2 c[4];
  r.WorldCorners(c);
  return {canvas.WorldToPixel(c[3]), canvas.WorldToPixel(c[1])};
}

void ExpectNear(glm::vec2 seen, glm::vec2 want, const std::string& what) {
  EXPECT_NEAR(seen.x, want.x, 0.05f) << what;
  EXPECT_NEAR(seen.y, want.y, 0.05f) << what;
}

TEST_F(UiTest, AnchorsAndTheSafeAreaFollowTheScreenAtEveryAspect) {
  canvas->referenceResolution = {1920, 1080};
  RectTransform& corner = Rect("corner", nullptr, {100, 100}, {-20, -20}, {1, 1}, {1, 1});
  RectTransform& bar = Rect("bar", nullptr, {0, 120}, {0, 0}, {0, 1}, {0.5f, 1});
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  RectTransform& safe = Rect("safe", nullptr, {0, 0});
  safe.object().AddComponent<SafeArea>();
  RectTransform& inside = Rect("inside", &safe.object(), {100, 100}, {0, 0}, {0, 0}, {0, 0});
  struct Case {
    glm::ivec2 output;
    glm::vec2 canvas;
    glm::vec4 insets;  // left, bottom, right, top
  } cases[] = {
      {{1280, 720}, {1920, 1080}, {0, 0, 0, 0}},
      {{1024, 768}, {1920, 1440}, {0, 24, 0, 0}},
      {{2520, 1080}, {2520, 1080}, {90, 0, 60, 0}},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.output.x) + "x" + std::to_string(c.output.y);
    display.Resize(c.output);
    SafeArea::SetInsets(c.insets);
    Frame();
    EXPECT_EQ(canvas->size(), c.canvas) << name;
    const float ppu = static_cast<float>(c.output.y) / c.canvas.y;
    const glm::vec2 w(c.output);
    ExpectNear(
        Pixels(*canvas, corner).second.x * glm::vec2(1, 0) + Pixels(*canvas, corner).first * glm::vec2(0, 1),
        {w.x - 20 * ppu, 20 * ppu}, name + " corner");
    ExpectNear(Pixels(*canvas, bar).first, {0, 0}, name + " bar");
    ExpectNear(Pixels(*canvas, bar).second, {w.x, 120 * ppu}, name + " bar");
    ExpectNear(Pixels(*canvas, inside).first, {c.insets.x, w.y - c.insets.y - 100 * ppu}, name + " safe");
    ExpectNear(Pixels(*canvas, safe).second, {w.x - c.insets.z, w.y - c.insets.y}, name + " safe");
  }
}

TEST_F(UiTest, TheCanvasFollowsItsCameraAndDrawsWithoutOne) {
  Flat("dot", nullptr, {20, 20}, {0, 0}, Color(1, 0, 0, 1));
  Frame();
  EXPECT_EQ(Pixel({0, 0}), 0xff0000u);
  camera->transform().SetLocalPosition(glm::vec3(40, 3, -10));
  Frame();
  EXPECT_NEAR(canvas->transform().position().x, 40, 1e-4f);
  EXPECT_EQ(Pixel({0, 0}), 0xff0000u);
  // Another camera given at run time; then none at all: the canvas draws through one of its own.
  Camera& other = world.CreateObject("other").AddComponent<Camera>();
  other.transform().SetLocalPosition(glm::vec3(-300, 0, -10));
  other.size = 2;
  canvas->camera = &other;
  Frame();
  EXPECT_NEAR(canvas->transform().position().x, -300, 1e-4f);
  EXPECT_NEAR(canvas->unitScale(), 4.0f / kHeight, 1e-6f);
  world.DestroyImmediate(other.object());
  world.DestroyImmediate(camera->object());
  Frame();
  ASSERT_NE(canvas->viewCamera(), nullptr);
  EXPECT_EQ(&canvas->viewCamera()->object(), &canvas->object());
  EXPECT_EQ(Pixel({0, 0}), 0xff0000u);
}

TEST_F(UiTest, LayoutGroupsPlaceTheirChildren) {
  auto place = [&](const char* name) {
    return Pixels(*canvas, *world.Find(name)->GetComponent<RectTransform>());
  };
  // A row: padding 10 left and top, spacing 5, children of their own sizes at the top-left.
  Object& row = Rect("row", nullptr, {300, 100}).object();
  auto& h = row.AddComponent<HorizontalLayout>();
  h.padding = {10, 0, 10, 0};
  h.spacing = 5;
  Rect("r1", &row, {40, 20});
  Rect("r2", &row, {60, 30});
  // A column whose children take the width and their preferred heights, centred.
  Object& column = Rect("column", nullptr, {100, 160}, {0, 0}).object();
  auto& v = column.AddComponent<VerticalLayout>();
  v.childAlignment = TextAnchor::MiddleCenter;
  v.controlWidth = v.controlHeight = v.expandWidth = true;
  v.spacing = 10;
  for (const char* name : {"c1", "c2"})
    Rect(name, &column, {10, 10}).object().AddComponent<LayoutElement>().preferredSize = {-1, 30};
  // A grid of three columns, and a list that fits its rows.
  Object& grid = Rect("grid", nullptr, {200, 200}).object();
  auto& g = grid.AddComponent<GridLayout>();
  g.cellSize = {50, 40};
  g.cellSpacing = {10, 5};
  g.columns = 3;
  for (const char* name : {"g1", "g2", "g3", "g4"}) Rect(name, &grid, {1, 1});
  Object& list = Rect("list", nullptr, {80, 10}).object();
  list.AddComponent<VerticalLayout>().padding = {0, 0, 4, 6};
  list.AddComponent<ContentFit>().horizontal = FitMode::Unconstrained;
  for (const char* name : {"l1", "l2", "l3"}) Rect(name, &list, {80, 25});
  Frame();

  struct Case {
    const char* name;
    glm::vec2 topLeft, bottomRight;  // in pixels (canvas units at 16:9)
  } cases[] = {
      {"r1", {20, 50}, {60, 70}},   {"r2", {65, 50}, {125, 80}},    // row from (10, 40)
      {"c1", {110, 55}, {210, 85}}, {"c2", {110, 95}, {210, 125}},  // 70 tall, centred
      {"g1", {60, -10}, {110, 30}}, {"g3", {180, -10}, {230, 30}}, {"g4", {60, 35}, {110, 75}},
  };
  for (const Case& c : cases) {
    ExpectNear(place(c.name).first, c.topLeft, std::string(c.name) + " top-left");
    ExpectNear(place(c.name).second, c.bottomRight, std::string(c.name) + " bottom-right");
  }
  EXPECT_EQ(list.GetComponent<RectTransform>()->rectSize(), glm::vec2(80, 85));
}

TEST_F(UiTest, AFitToTextFollowsTheText) {
  auto& label = Rect("label", nullptr, {10, 10}).object().AddComponent<UiText>();
  label.size = 30;
  label.text = "Play";
  label.object().AddComponent<ContentFit>().padding = {20, 0};
  Frame();
  const glm::vec2 short_ = label.GetComponent<RectTransform>()->rectSize();
  EXPECT_GT(short_.x, 40);
  EXPECT_NEAR(short_.y, label.preferredSize().y, 0.01f);
  EXPECT_GT(short_.y, 30);
  EXPECT_LT(short_.y, 50);
  label.text = "Play again";
  UiLayout::Rebuild(label.object());  // at once, without waiting for the drawing
  EXPECT_GT(label.GetComponent<RectTransform>()->rectSize().x, short_.x * 2);
  EXPECT_NEAR(label.GetComponent<RectTransform>()->rectSize().x, label.preferredSize().x + 20, 0.01f);
}

/// The box of every lit pixel on the screen, in canvas units (x right, y up from the centre): min, max.
std::pair<glm::vec2, glm::vec2> Ink(SDL_Renderer* sdl, int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
  SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((pixels[static_cast<size_t>(y * width + x)] & 0xffffffu) == 0) continue;
      const glm::vec2 p(x + 0.5f - width / 2.0f, height / 2.0f - y - 0.5f);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  return {lo, hi};
}

TEST_F(UiTest, AWrappingLabelBreaksBetweenWordsWithinItsWidth) {
  constexpr const char* kText = "Collect every star before the gate closes";
  auto& label = Rect("label", nullptr, {120, 40}).object().AddComponent<UiText>();
  label.text = kText;
  label.size = 20;
  label.alignment = TextAnchor::UpperLeft;
  Frame();
  const glm::vec2 line = label.preferredSize();
  ASSERT_GT(line.x, 240);  // one long line by default
  auto [lo, hi] = Ink(display.sdl(), kWidth, kHeight);
  EXPECT_GT(hi.x, 100);

  label.wordWrap = true;
  Frame();
  std::tie(lo, hi) = Ink(display.sdl(), kWidth, kHeight);
  EXPECT_GE(lo.x, -60);
  EXPECT_LE(hi.x, 60);
  EXPECT_NEAR(label.preferredSize().x, line.x, 0.01f);  // a fit still widens it to the whole text
  EXPECT_GT(label.preferredSize().y, line.y * 2.5f);    // three lines or more
  EXPECT_LT(lo.y, -20);                                 // running out of the rectangle's bottom

  // A fit to the height makes it as tall as its lines, at the width it has (less the padding).
  auto& fit = label.object().AddComponent<ContentFit>();
  fit.horizontal = FitMode::Unconstrained;
  fit.padding = {20, 0};
  Frame();
  const glm::vec2 rect = label.GetComponent<RectTransform>()->rectSize();
  EXPECT_EQ(rect.x, 120);
  std::tie(lo, hi) = Ink(display.sdl(), kWidth, kHeight);
  EXPECT_LE(hi.x - lo.x, 100);
  EXPECT_GE(lo.y, -rect.y / 2 - 1);
  EXPECT_GT(rect.y, line.y * 2.5f);

  // Shrinking to fit a wrapped text, outlined: it keeps inside the rectangle.
  label.object().GetComponent<ContentFit>()->SetEnabled(false);
  label.GetComponent<RectTransform>()->size = {120, 40};
  label.shrinkToFit = true;
  label.minSize = 4;
  label.outline = 2;
  Frame();
  std::tie(lo, hi) = Ink(display.sdl(), kWidth, kHeight);
  EXPECT_GE(lo.x, -60);
  EXPECT_LE(hi.x, 60);
  EXPECT_GE(lo.y, -20);
  EXPECT_LE(hi.y, 20);

  // World text wraps to its width in world units (18 pixels a unit here).
  label.object().SetActive(false);
  Object& sign = world.CreateObject("sign");
  auto& words = sign.AddComponent<TextRenderer>();
  words.text = kText;
  words.size = 0.5f;
  words.wrapWidth = 4;
  Frame();
  std::tie(lo, hi) = Ink(display.sdl(), kWidth, kHeight);
  EXPECT_LE(hi.x - lo.x, 4 * 18);
  EXPECT_GT(hi.y - lo.y, 2 * 0.5f * 18);
}

}  // namespace
}  // namespace engine
