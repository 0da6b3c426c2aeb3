// Sliced and tiled sprites: corners keep their size, tiles repeat at the sprite's size and scroll, and no
// size or scale gives a NaN.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/renderers.h"
#include "render_fixture.h"

namespace engine {
namespace {

/// 2x2 units of art with slice borders 0.2 left, 0.6 top, 0.4 right, 0.8 bottom, each band its own colour
/// (red left, blue right, green top, yellow bottom, white middle).
std::string BandedArt() {
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 200' data-slice='20 60 40 80'>"
         "<rect width='200' height='200' fill='#ffffff'/>"
         "<rect x='0' y='0' width='20' height='200' fill='#ff0000'/>"
         "<rect x='160' y='0' width='40' height='200' fill='#0000ff'/>"
         "<rect x='20' y='0' width='140' height='60' fill='#00ff00'/>"
         "<rect x='20' y='120' width='140' height='80' fill='#ffff00'/></svg>";
}

std::set<float> Edges(const std::vector<DrawQuad>& quads, int axis) {
  std::set<float> edges;
  for (const DrawQuad& q : quads) {
    for (const glm::vec2& c : q.corners) edges.insert(std::round(c[axis] * 1000) / 1000);
  }
  return edges;
}

TEST_F(RenderTest, SlicedCornersKeepTheirSizeAndShrinkTogetherWhenTheyDoNotFit) {
  Asset<Sprite> art = Art("test/banded", BandedArt());
  ASSERT_TRUE(art);
  EXPECT_EQ(art->border, glm::vec4(0.2f, 0.6f, 0.4f, 0.8f));
  SpriteRenderer& r = Place(art, {0, 0, 0});
  r.drawMode = SpriteDrawMode::Sliced;
  struct Case {
    glm::vec2 size;
    std::set<float> xs, ys;  // where the pieces meet, from the centred pivot
  } cases[] = {
      {{4, 2.5f}, {-2, -1.8f, 1.6f, 2}, {-1.25f, -0.45f, 0.65f, 1.25f}},
      {{2, 2}, {-1, -0.8f, 0.6f, 1}, {-1, -0.2f, 0.4f, 1}},             // its own size
      {{0.3f, 0.7f}, {-0.15f, -0.05f, 0.15f}, {-0.35f, 0.05f, 0.35f}},  // borders shrink, the middle is gone
      {{0, 0}, {-1, -0.8f, 0.6f, 1}, {-1, -0.2f, 0.4f, 1}},             // 0 is the sprite's own size
  };
  for (const Case& c : cases) {
    r.size = c.size;
    Step();
    EXPECT_EQ(Edges(display.pass().quads(), 0), c.xs) << c.size.x;
    EXPECT_EQ(Edges(display.pass().quads(), 1), c.ys) << c.size.x;
  }

  // On screen the bands keep their width and their side: 30 pixels a unit.
  camera->size = 1.5f;
  r.size = {4, 2.5f};
  Step();
  const int cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_EQ(Pixel(cx - 60 + 3, cy), 0xff0000u);   // left border, 0.2 units
  EXPECT_EQ(Pixel(cx - 60 + 9, cy), 0xffffffu);   // middle
  EXPECT_EQ(Pixel(cx + 60 - 9, cy), 0x0000ffu);   // right border, 0.4 units
  EXPECT_EQ(Pixel(cx + 60 - 15, cy), 0xffffffu);  // middle
  EXPECT_EQ(Pixel(cx, cy - 37 + 8), 0x00ff00u);   // top border, 0.6 units
  EXPECT_EQ(Pixel(cx, cy + 37 - 20), 0xffff00u);  // bottom border, 0.8 units
  EXPECT_EQ(Pixel(cx, cy + 37 - 28), 0xffffffu);
}

TEST_F(RenderTest, TiledSpritesRepeatAtTheirSizeCutTheLastTileAndScroll) {
  Asset<Sprite> tile = Art("test/tile", Flat("#ff0000", "#0000ff", 100, 100, "data-pivot='0 0'"));
  SpriteRenderer& r = Place(tile, {0, 0, 0});
  r.drawMode = SpriteDrawMode::Tiled;
  struct Case {
    glm::vec2 size, offset;
    std::set<float> xs;
    int quads;
  } cases[] = {
      {{2.5f, 1}, {0, 0}, {0, 1, 2, 2.5f}, 3},
      {{2.5f, 2}, {0, 0}, {0, 1, 2, 2.5f}, 6},        // two rows
      {{2, 1}, {0.25f, 0}, {0, 0.25f, 1.25f, 2}, 3},  // shifted: cut at both ends
      {{2, 1}, {-0.75f, 0}, {0, 0.25f, 1.25f, 2}, 3},
  };
  for (const Case& c : cases) {
    r.size = c.size;
    r.tileOffset = c.offset;
    Step();
    const auto& quads = display.pass().quads();
    EXPECT_EQ(static_cast<int>(quads.size()), c.quads) << c.size.x << " " << c.offset.x;
    EXPECT_EQ(Edges(quads, 0), c.xs) << c.size.x << " " << c.offset.x;
  }
  // Scrolling moves the pattern by the speed times game time.
  r.tileOffset = {0, 0};
  r.scrollSpeed = {0.5f, 0};
  for (int frame = 0; frame < 20; ++frame) {
    Step(0.05f);
    const float phase = std::fmod(0.5f * Time::time(), 1.0f);
    EXPECT_NEAR(display.pass().quads()[0].corners[1].x, phase, 1e-3f) << Time::time();
  }
  // A cut tile shows the matching part of the art: the last half tile of 2.5 is the red left half.
  r.size = {2.5f, 1};
  r.scrollSpeed = {0, 0};
  Step();
  const DrawQuad& last = display.pass().quads().back();
  const float width = tile->uvMax.x - tile->uvMin.x;
  EXPECT_NEAR((last.uv[1].x - last.uv[0].x) / width, 0.5f, 0.01f);
  EXPECT_EQ(Pixel(kWidth / 2 + 22, kHeight / 2 - 5), 0xff0000u);
  EXPECT_EQ(Pixel(kWidth / 2 + 17, kHeight / 2 - 5), 0x0000ffu);
  // Every quad of one sprite page is one draw call.
  EXPECT_EQ(display.stats().drawCalls, 1);
}

TEST_F(RenderTest, NoSizeOrScaleGivesANaN) {
  Asset<Sprite> art = Art("test/banded", BandedArt());
  SpriteRenderer& r = Place(art, {0, 0, 0});
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    SpriteDrawMode mode;
    glm::vec2 size;
    glm::vec3 scale;
    bool draws;
  } cases[] = {
      {SpriteDrawMode::Sliced, {-1, 2}, {1, 1, 1}, false},
      {SpriteDrawMode::Tiled, {2, -3}, {1, 1, 1}, false},
      {SpriteDrawMode::Tiled, {nan, 1}, {1, 1, 1}, false},
      {SpriteDrawMode::Tiled, {inf, 1}, {1, 1, 1}, false},
      {SpriteDrawMode::Sliced, {3, 3}, {0, 1, 1}, false},
      {SpriteDrawMode::Tiled, {3, 3}, {1, 0, 0}, false},
      {SpriteDrawMode::Tiled, {3, 3}, {-2, 1, 0}, true},
      {SpriteDrawMode::Sliced, {3, 3}, {1, -1e-3f, 1}, true},
      {SpriteDrawMode::Tiled, {1e9f, 1}, {1, 1, 1}, true},  // too many tiles: stretched instead
  };
  for (const Case& c : cases) {
    r.drawMode = c.mode;
    r.size = c.size;
    r.transform().SetLocalScale(c.scale);
    Step();
    const auto& quads = display.pass().quads();
    EXPECT_EQ(!quads.empty(), c.draws) << c.size.x << " " << c.scale.x;
    EXPECT_LE(quads.size(), 64u);
    for (const DrawQuad& q : quads) {
      for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(std::isfinite(q.corners[k].x) && std::isfinite(q.corners[k].y));
        EXPECT_TRUE(std::isfinite(q.uv[k].x) && std::isfinite(q.uv[k].y));
      }
    }
    glm::vec2 min, max;
    if (r.Bounds(min, max)) {
      EXPECT_TRUE(std::isfinite(min.x + min.y + max.x + max.y));
    }
  }
}

TEST_F(RenderTest, BoundsAreRightBeforeAnyDrawing) {
  Asset<Sprite> art = Art("test/feet", Flat("#ffffff", nullptr, 200, 100, "data-pivot='0.5 0'"));
  SpriteRenderer& r = Place(art, {3, 1, 0});
  r.transform().SetLocalScale(glm::vec3(-2, 1, 1));
  glm::vec2 min, max;
  ASSERT_TRUE(r.Bounds(min, max));
  EXPECT_EQ(min, glm::vec2(1, 1));
  EXPECT_EQ(max, glm::vec2(5, 2));
  r.drawMode = SpriteDrawMode::Tiled;
  r.size = {7, 0};  // wider, its own height
  ASSERT_TRUE(r.Bounds(min, max));
  EXPECT_EQ(min, glm::vec2(-4, 1));
  EXPECT_EQ(max, glm::vec2(10, 2));
}

}  // namespace
}  // namespace engine
