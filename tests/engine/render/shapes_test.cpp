// Masks, lines, trails and spline shapes: what they cover on screen, how trails fade, and that no point or
// scale gives a NaN. RenderCheck.Shapes draws them from content into shapes-check.png for a person to look
// at.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/lines.h"
#include "engine/render/spline_shape.h"
#include "render_fixture.h"

namespace engine {
namespace {

float Area(const std::vector<DrawQuad>& quads) {
  float area = 0;
  for (const DrawQuad& q : quads) {
    const int n = q.triangle ? 3 : 4;
    for (int k = 0; k < n; ++k) {
      const glm::vec2 a = q.corners[k], b = q.corners[(k + 1) % n];
      area += a.x * b.y - a.y * b.x;
    }
  }
  return std::abs(area) / 2;
}

TEST_F(RenderTest, MasksShowARendererOnlyInsideOrOnlyOutside) {
  Asset<Sprite> white = Art("test/white", Flat("#ffffff", nullptr, 400, 400));  // 4x4 units
  // A door and the mask it is seen through share a parent: the door finds the mask as the nearest one.
  Object& door = world.CreateObject("door");
  Object& panel = world.CreateObject("panel", &door.transform());
  auto& r = panel.AddComponent<SpriteRenderer>();
  r.sprite = white;
  Object& holder = world.CreateObject("mask", &door.transform());
  auto& mask = holder.AddComponent<SpriteMask>();
  mask.size = {2, 2};
  holder.transform().SetLocalPosition(glm::vec2(0.5f, 0));
  // Pixels 10 a unit from the centre; the mask spans x -0.5..1.5 and y -1..1.
  const glm::ivec2 centre(kWidth / 2, kHeight / 2);
  auto at = [&](float x, float y) {
    return Pixel(centre.x + static_cast<int>(std::lround(x * 10)),
                 centre.y - static_cast<int>(std::lround(y * 10)));
  };
  struct Case {
    MaskInteraction interaction;
    MaskShape shape;
    float rotation;
    glm::vec2 point;
    bool shown;
  } cases[] = {
      {MaskInteraction::None, MaskShape::Rectangle, 0, {-1.5f, 0}, true},
      {MaskInteraction::VisibleInside, MaskShape::Rectangle, 0, {0.5f, 0}, true},
      {MaskInteraction::VisibleInside, MaskShape::Rectangle, 0, {1.3f, 0.8f}, true},  // near its corner
      {MaskInteraction::VisibleInside, MaskShape::Rectangle, 0, {-0.8f, 0}, false},
      {MaskInteraction::VisibleInside, MaskShape::Rectangle, 0, {0.5f, 1.3f}, false},
      {MaskInteraction::VisibleOutside, MaskShape::Rectangle, 0, {0.5f, 0}, false},
      {MaskInteraction::VisibleOutside, MaskShape::Rectangle, 0, {-0.8f, 0}, true},
      {MaskInteraction::VisibleOutside, MaskShape::Rectangle, 0, {1.8f, 1.8f}, true},
      {MaskInteraction::VisibleInside, MaskShape::Ellipse, 0, {0.5f, 0.8f}, true},
      {MaskInteraction::VisibleInside, MaskShape::Ellipse, 0, {1.3f, 0.8f}, false},  // outside the round
      {MaskInteraction::VisibleOutside, MaskShape::Ellipse, 0, {1.3f, 0.8f}, true},
      {MaskInteraction::VisibleInside, MaskShape::Rectangle, 45, {0.5f, 1.2f}, true},  // a turned mask
      {MaskInteraction::VisibleInside, MaskShape::Rectangle, 45, {1.3f, 0.8f}, false},
  };
  for (const Case& c : cases) {
    r.maskInteraction = c.interaction;
    mask.shape = c.shape;
    holder.transform().SetLocalRotation(c.rotation);
    Step();
    EXPECT_EQ(at(c.point.x, c.point.y), c.shown ? 0xffffffu : 0x000000u)
        << static_cast<int>(c.interaction) << " " << static_cast<int>(c.shape) << " " << c.rotation << " at "
        << c.point.x << "," << c.point.y;
    EXPECT_EQ(display.stats().drawCalls, 1);  // clipped pieces still batch
  }
  // The parts inside and outside make up the whole, and the inside is the mask's area.
  holder.transform().SetLocalRotation(30);
  r.maskInteraction = MaskInteraction::VisibleInside;
  mask.shape = MaskShape::Rectangle;
  Step();
  const float inside = Area(display.pass().quads());
  r.maskInteraction = MaskInteraction::VisibleOutside;
  Step();
  const float outside = Area(display.pass().quads());
  EXPECT_NEAR(inside, 4, 1e-3f);
  EXPECT_NEAR(inside + outside, 16, 1e-3f);

  // Without an enabled mask, nothing is inside it and everything outside.
  mask.SetEnabled(false);
  Step();
  EXPECT_EQ(display.stats().quads, 1);
  r.maskInteraction = MaskInteraction::VisibleInside;
  Step();
  EXPECT_EQ(display.stats().quads, 0);
  // A mask named on the renderer wins over the nearest one.
  mask.SetEnabled(true);
  auto& named = world.CreateObject("named mask").AddComponent<SpriteMask>();
  named.size = {1, 1};
  named.transform().SetLocalPosition(glm::vec2(-1, -1));
  r.mask = &named;
  Step();
  EXPECT_NEAR(Area(display.pass().quads()), 1, 1e-3f);
}

TEST_F(RenderTest, LinesCoverTheirWidthWithGradientsCapsAndMitres) {
  auto& line = world.CreateObject("line").AddComponent<LineRenderer>();
  line.positions = {{-3, 0}, {3, 0}};
  line.startWidth = line.endWidth = 1;
  line.SetColors(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  Step();
  EXPECT_GT(Pixel(kWidth / 2 - 28, kHeight / 2) >> 16, 0xe0u);    // red near the start
  EXPECT_GT(Pixel(kWidth / 2 + 28, kHeight / 2) & 0xffu, 0xe0u);  // blue near the end
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2 - 7), 0x000000u);       // half a unit up is beyond it
  EXPECT_NE(Pixel(kWidth / 2, kHeight / 2 - 4), 0x000000u);
  EXPECT_EQ(Pixel(kWidth / 2 + 33, kHeight / 2), 0x000000u);  // no cap
  line.roundCaps = true;
  Step();
  EXPECT_NE(Pixel(kWidth / 2 + 33, kHeight / 2), 0x000000u);      // a round cap, half the width out
  EXPECT_EQ(Pixel(kWidth / 2 + 33, kHeight / 2 - 5), 0x000000u);  // but round

  // A right-angled turn is mitred: its outer corner is filled.
  line.roundCaps = false;
  line.positions = {{-3, -2}, {1, -2}, {1, 3}};
  line.SetColors(Color(1, 1, 1, 1), Color(1, 1, 1, 1));
  Step();
  EXPECT_EQ(Pixel(kWidth / 2 + 14, kHeight / 2 + 24), 0xffffffu);
  EXPECT_EQ(Pixel(kWidth / 2 + 3, kHeight / 2 + 13), 0x000000u);  // inside the turn
  // Points in the object's space follow it.
  line.useWorldSpace = false;
  line.transform().SetLocalPosition(glm::vec2(-2, 0));
  Step();
  EXPECT_EQ(Pixel(kWidth / 2 - 6, kHeight / 2 + 24), 0xffffffu);
  glm::vec2 min, max;
  ASSERT_TRUE(line.Bounds(min, max));
  EXPECT_EQ(min, glm::vec2(-6, -3));
  EXPECT_EQ(max, glm::vec2(0, 4));
}

TEST_F(RenderTest, TrailsFadeBehindAMovingObjectAndEndAfterTheirTime) {
  Object& runner = world.CreateObject("runner");
  auto& trail = runner.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.startWidth = trail.endWidth = 0.4f;
  runner.transform().SetLocalPosition(glm::vec2(-4, 0));
  for (int i = 0; i < 30; ++i) {  // 6 units a second for half a second
    runner.transform().SetLocalPosition(glm::vec2(-4 + 0.1f * static_cast<float>(i + 1), 0));
    Step();
  }
  const std::vector<DrawQuad> quads = display.pass().quads();
  ASSERT_GT(quads.size(), 5u) << trail.pointCount();
  // From the object back to the end of its life: opaque at the head, nearly clear at the tail, about three
  // units long (the distance covered in the trail's time).
  const float headAlpha = static_cast<float>(quads.front().colors[0] & 0xff);
  const float tailAlpha = static_cast<float>(quads.back().colors[1] & 0xff);
  EXPECT_GT(headAlpha, 240);
  EXPECT_LT(tailAlpha, 20);
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const DrawQuad& q : quads) {
    for (glm::vec2 c : q.corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
  }
  EXPECT_NEAR(hi.x - lo.x, 3, 0.15f);
  EXPECT_NEAR(hi.x, -1, 0.05f);
  EXPECT_LE(trail.pointCount(), 32);
  // Standing still, it shrinks to nothing within its time.
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_LT(display.stats().quads, static_cast<int>(quads.size()));
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_EQ(display.stats().quads, 0);
  EXPECT_LE(trail.pointCount(), 1);
  // At time scale 0 it stays as it is.
  runner.transform().SetLocalPosition(glm::vec2(2, 0));
  Step();
  runner.transform().SetLocalPosition(glm::vec2(3, 0));
  Step();
  Time::SetTimeScale(0);
  const int frozen = display.stats().quads;
  for (int i = 0; i < 60; ++i) Step();
  EXPECT_EQ(display.stats().quads, frozen);
  Time::SetTimeScale(1);
}

TEST_F(RenderTest, SplineShapesFillTheirOutlineExactly) {
  Asset<Sprite> fill = Art("test/fill", Flat("#ff0000", "#00ff00", 100, 100));
  auto& shape = world.CreateObject("shape").AddComponent<SplineShape>();
  shape.fillSprite = fill;
  struct Case {
    const char* name;
    std::vector<glm::vec2> outline;
    float area;
  } cases[] = {
      {"square", {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 4},
      {"counter-clockwise", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 4},
      {"concave L", {{-2, -2}, {-2, 2}, {0, 2}, {0, 0}, {2, 0}, {2, -2}}, 12},
      {"off the grid",
       {{-1.3f, -0.7f}, {0.2f, 2.1f}, {1.7f, -1.9f}},
       0.5f * std::abs(1.5f * -1.2f - 2.8f * 3.0f)},
  };
  for (const Case& c : cases) {
    shape.Clear();
    for (size_t i = 0; i < c.outline.size(); ++i) shape.InsertPoint(static_cast<int>(i), c.outline[i]);
    Step();
    EXPECT_NEAR(Area(display.pass().quads()), c.area, 1e-3f) << c.name;
    EXPECT_EQ(display.stats().drawCalls, 1) << c.name;
  }
  // The fill repeats the sprite from the object's origin: red on the left half of each unit, green right.
  shape.Clear();
  for (glm::vec2 p : {glm::vec2(-3, -2), glm::vec2(-3, 2), glm::vec2(3, 2), glm::vec2(3, -2)})
    shape.InsertPoint(shape.pointCount(), p);
  Step();
  EXPECT_EQ(Pixel(kWidth / 2 - 27, kHeight / 2), 0xff0000u);  // x -2.7
  EXPECT_EQ(Pixel(kWidth / 2 - 23, kHeight / 2), 0x00ff00u);  // x -2.3
  EXPECT_EQ(Pixel(kWidth / 2 + 13, kHeight / 2), 0xff0000u);  // x 1.3
  EXPECT_EQ(Pixel(kWidth / 2 + 33, kHeight / 2), 0x000000u);  // beyond it

  // Smooth points from the continuous tangent keep a regular polygon's outline nearly round.
  shape.Clear();
  const int count = 15;
  const float radius = 5;
  for (int k = 0; k < count; ++k) {
    const float a = -2 * std::numbers::pi_v<float> * static_cast<float>(k) / count;
    shape.InsertPoint(k, radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  for (int k = 0; k < count; ++k) {
    const glm::vec2 tangent =
        SplineShape::ContinuousTangent(shape.GetPosition((k + count - 1) % count), shape.GetPosition(k),
                                       shape.GetPosition((k + 1) % count), 2.0f / 3.0f);
    shape.SetTangentMode(k, TangentMode::Continuous);
    shape.SetRightTangent(k, tangent);
    EXPECT_EQ(shape.points[static_cast<size_t>(k)].leftTangent, -tangent);
  }
  for (glm::vec2 p : shape.Outline()) EXPECT_NEAR(glm::length(p), radius, radius * 0.01f);
  EXPECT_EQ(shape.Outline().size(), static_cast<size_t>(count * shape.detail));
  shape.closed = false;
  EXPECT_EQ(shape.Outline().size(), static_cast<size_t>((count - 1) * shape.detail + 1));
}

TEST_F(RenderTest, NoPointOrScaleMakesALineOrShapeNaN) {
  const float nan = std::nanf("");
  auto& line = world.CreateObject("line").AddComponent<LineRenderer>();
  auto& shape = world.CreateObject("shape").AddComponent<SplineShape>();
  shape.fillSprite = Art("test/fill", Flat("#ffffff"));
  shape.edge = Art("test/edge", Flat("#ffffff", nullptr, 100, 20));
  line.roundCaps = true;
  struct Case {
    std::vector<glm::vec2> points;
    glm::vec3 scale;
  } cases[] = {
      {{{0, 0}, {0, 0}, {0, 0}}, {1, 1, 1}},      {{{0, 0}, {1, 0}, {0, 0}, {1, 0}}, {1, 1, 1}},
      {{{0, 0}, {nan, 1}, {2, 2}}, {1, 1, 1}},    {{{0, 0}, {1, 1}, {2, 0}}, {0, 1, 1}},
      {{{0, 0}, {1, 1}, {2, 0}}, {-1, 1e-8f, 0}}, {{{0, 0}, {1, 1}}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    line.positions = c.points;
    line.useWorldSpace = false;
    shape.Clear();
    for (glm::vec2 p : c.points) shape.InsertPoint(shape.pointCount(), p);
    line.transform().SetLocalScale(c.scale);
    shape.transform().SetLocalScale(c.scale);
    Step();
    for (const DrawQuad& q : display.pass().quads()) {
      for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(std::isfinite(q.corners[k].x) && std::isfinite(q.corners[k].y));
        EXPECT_TRUE(std::isfinite(q.uv[k].x) && std::isfinite(q.uv[k].y));
      }
    }
  }
}

TEST(RenderCheck, Shapes) {
  World world;
  RegisterRenderComponents(Registry::Get());
  Content content;
  std::string error;
  ASSERT_TRUE(content.OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  SpriteLibrary sprites(content);
  Display display(DisplayOptions{.window = false, .size = {1280, 720}});
  display.Attach(world);
  Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
  camera.size = 5;
  camera.backgroundColor = Color(0x7a / 255.0f, 0x4c / 255.0f, 0x8f / 255.0f, 1);

  // A floating island: a clockwise outline, rounded below, grass along its top and ink elsewhere.
  auto& island = world.CreateObject("island").AddComponent<SplineShape>();
  island.transform().SetLocalPosition(glm::vec2(-4, 0.5f));
  const glm::vec2 outline[] = {{-3, 0}, {-2.6f, 0.2f}, {-1, 0.35f}, {1, 0.3f},     {2.7f, 0.1f},
                               {3, 0},  {1.5f, -1.6f}, {0, -2.6f},  {-1.6f, -1.8f}};
  for (glm::vec2 p : outline) island.InsertPoint(island.pointCount(), p);
  for (int k = 0; k < island.pointCount(); ++k) {
    const int n = island.pointCount();
    island.SetTangentMode(k, TangentMode::Continuous);
    island.SetRightTangent(
        k, SplineShape::ContinuousTangent(island.GetPosition((k + n - 1) % n), island.GetPosition(k),
                                          island.GetPosition((k + 1) % n), 0.6f));
  }
  island.fillSprite = sprites.Get("shapes/dusk/rock");
  island.edge = sprites.Get("shapes/dusk/grass-edge");
  island.sideEdge = sprites.Get("shapes/dusk/ink-edge");
  island.edgeFrom = -40;
  island.edgeTo = 40;

  // A magic line from coral to gold with round caps, and a trail behind a swinging object.
  auto& line = world.CreateObject("line").AddComponent<LineRenderer>();
  line.positions = {{1, -3}, {2.5f, -1}, {4.5f, -1.5f}, {6, 1}};
  line.startWidth = 0.3f;
  line.endWidth = 0.12f;
  line.roundCaps = true;
  line.SetColors(Color(1, 0x5d / 255.0f, 0x73 / 255.0f, 1), Color(1, 0xc9 / 255.0f, 0x3c / 255.0f, 1));
  Object& swinger = world.CreateObject("swinger");
  auto& trail = swinger.AddComponent<TrailRenderer>();
  trail.time = 0.6f;
  trail.startWidth = 0.35f;
  trail.gradient = Gradient{Color(0x7f / 255.0f, 0xf0 / 255.0f, 0xe0 / 255.0f, 1),
                            Color(0x7f / 255.0f, 0xf0 / 255.0f, 0xe0 / 255.0f, 0)};
  trail.roundCaps = true;

  // The menu button seen only through a round window, and the panel with a hole.
  Object& window = world.CreateObject("window");
  window.transform().SetLocalPosition(glm::vec2(3.5f, 2.8f));
  auto& round = window.AddComponent<SpriteMask>();
  round.size = {2.2f, 1.6f};
  round.shape = MaskShape::Ellipse;
  Object& button = world.CreateObject("button", &window.transform());
  auto& face = button.AddComponent<SpriteRenderer>();
  face.sprite = sprites.Get("ui/button");
  face.maskInteraction = MaskInteraction::VisibleInside;
  face.transform().SetLocalPosition(glm::vec2(0.6f, 0.3f));

  for (int i = 0; i < 36; ++i) {
    const float t = static_cast<float>(i) / 60;
    swinger.transform().SetLocalPosition(glm::vec2(-1 + 6 * t, 3 + std::sin(t * 9) * 0.8f));
    world.Frame(1.0f / 60);
  }
  ASSERT_TRUE(display.Screenshot("shapes-check.png"));
}

}  // namespace
}  // namespace engine
