// Quads cut into pieces for the screen: exact over the whole shape, small enough everywhere, and drawn right
// by the software renderer at the widest screens.

#include "engine/render/screen_pieces.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/renderers.h"
#include "render_fixture.h"

namespace engine {
namespace {

glm::vec4 Rgba(uint32_t c) {
  return {static_cast<float>(c >> 24), static_cast<float>((c >> 16) & 255),
          static_cast<float>((c >> 8) & 255), static_cast<float>(c & 255)};
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Where p falls in the triangle a b d: the weights of b and d.
glm::vec2 Weights(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 d) {
  const float area = Cross(b - a, d - a);
  return {Cross(p - a, d - a) / area, Cross(b - a, p - a) / area};
}

struct PieceCase {
  const char* name;
  ScreenVertex corners[4];
  bool triangle;
};

TEST(ScreenPieces, MatchTheWholeShapeEverywhereAndStaySmall) {
  constexpr float kSide = 256;
  const PieceCase cases[] = {
      {"wide sprite",
       {{{0, 1080}, {0.25f, 0.5f}, 0xff0000ff},
        {{2520, 1080}, {0.75f, 0.5f}, 0xff0000ff},
        {{2520, 0}, {0.75f, 0.25f}, 0x0000ffff},
        {{0, 0}, {0.25f, 0.25f}, 0x0000ffff}},
       false},
      {"turned and sheared",
       {{{100, 900}, {0, 1}, 0xffffffff},
        {{1900, 700}, {1, 1}, 0xffffffff},
        {{2300, -100}, {1, 0}, 0x80808080},
        {{500, 100}, {0, 0}, 0x80808080}},
       false},
      {"trapezoid",  // not a parallelogram: each triangle keeps its own plane
       {{{0, 1000}, {0, 1}, 0xffffffff},
        {{2000, 1000}, {1, 1}, 0xff0000ff},
        {{1500, 0}, {1, 0}, 0x00ff00ff},
        {{500, 0}, {0, 0}, 0x0000ff80}},
       false},
      {"triangle",
       {{{0, 0}, {0, 0}, 0xff0000ff},
        {{1800, 100}, {1, 0}, 0x00ff00ff},
        {{300, 1000}, {0, 1}, 0xffffffff},
        {}},
       true},
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ScreenVertex> vertices;
    std::vector<int> indices;
    AppendScreenPieces(c.corners, c.triangle, kSide, vertices, indices);
    ASSERT_EQ(indices.size() % 3, 0u);
    const int whole[2][3] = {{0, 1, 2}, {0, 2, 3}};
    const int parts = c.triangle ? 1 : 2;
    float area = 0, pieceArea = 0;
    for (int t = 0; t < parts; ++t) {
      const ScreenVertex* w[3] = {&c.corners[whole[t][0]], &c.corners[whole[t][1]], &c.corners[whole[t][2]]};
      area += std::abs(Cross(w[1]->position - w[0]->position, w[2]->position - w[0]->position)) / 2;
    }
    for (size_t k = 0; k < indices.size(); k += 3) {
      const ScreenVertex* p[3] = {&vertices[indices[k]], &vertices[indices[k + 1]],
                                  &vertices[indices[k + 2]]};
      const float signedArea = Cross(p[1]->position - p[0]->position, p[2]->position - p[0]->position) / 2;
      pieceArea += std::abs(signedArea);
      // Sides within the limit; a grid cell's diagonal is at most two of them.
      for (int e = 0; e < 3; ++e)
        EXPECT_LE(glm::length(p[(e + 1) % 3]->position - p[e]->position), 2 * kSide);
      // Each corner of a piece carries what the whole shape's triangle holds there.
      const glm::vec2 centre = (p[0]->position + p[1]->position + p[2]->position) / 3.0f;
      for (int t = 0; t < parts; ++t) {
        const ScreenVertex& a = c.corners[whole[t][0]];
        const ScreenVertex& b = c.corners[whole[t][1]];
        const ScreenVertex& d = c.corners[whole[t][2]];
        const glm::vec2 in = Weights(centre, a.position, b.position, d.position);
        if (in.x < 0 || in.y < 0 || in.x + in.y > 1) continue;
        for (const ScreenVertex* v : p) {
          const glm::vec2 f = Weights(v->position, a.position, b.position, d.position);
          const glm::vec2 uv = a.uv + f.x * (b.uv - a.uv) + f.y * (d.uv - a.uv);
          EXPECT_NEAR(v->uv.x, uv.x, 1e-5f);
          EXPECT_NEAR(v->uv.y, uv.y, 1e-5f);
          const glm::vec4 color =
              Rgba(a.color) + f.x * (Rgba(b.color) - Rgba(a.color)) + f.y * (Rgba(d.color) - Rgba(a.color));
          const glm::vec4 got = Rgba(v->color);
          for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], color[i], 0.51f);
        }
      }
    }
    EXPECT_NEAR(pieceArea, area, area * 1e-5f);
  }

  // A small quad stays as it was: four corners, two triangles.
  const ScreenVertex small[4] = {
      {{0, 0}, {0, 0}, 1}, {{10, 0}, {1, 0}, 2}, {{10, 10}, {1, 1}, 3}, {{0, 10}, {0, 1}, 4}};
  std::vector<ScreenVertex> vertices;
  std::vector<int> indices;
  AppendScreenPieces(small, false, kSide, vertices, indices);
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(vertices[i].position, small[i].position);
    EXPECT_EQ(vertices[i].color, small[i].color);
  }
}

// A sprite far into its atlas page, stretched over a whole 21:9 screen: every pixel shows its own art,
// never its neighbours' on the page.
TEST(ScreenPieces, StretchedArtIsSampledRightOnTheWidestScreen) {
  engine::RegisterRenderComponents(engine::Registry::Get());
  World world;
  Content content;
  SpriteLibrary sprites{content};
  Display display{DisplayOptions{.window = false, .size = {2520, 1080}}};
  display.Attach(world);
  Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
  camera.size = 4.5f;
  camera.backgroundColor = Color(0, 0, 0, 1);
  content.Put("art/filler.svg", RenderTest::Flat("#ff0000", nullptr, 1500, 1500));
  content.Put("art/sky.svg", RenderTest::Flat("#00ff00", "#0000ff", 200, 100));
  ASSERT_TRUE(sprites.Get("filler"));  // takes the first place on the page
  Asset<Sprite> sky = sprites.Get("sky");
  ASSERT_EQ(sky->image, sprites.Get("filler")->image);
  Object& o = world.CreateObject("sky");
  o.transform().SetLocalScale(glm::vec3(10.5f, 9, 1));  // 21 x 9 units: the whole screen
  o.AddComponent<SpriteRenderer>().sprite = sky;
  world.Frame(1.0f / 60);
  display.Draw(world);
  int wrong = 0;
  for (int y = 5; y < 1080; y += 53) {
    for (int x = 5; x < 2520; x += 61) {
      if (std::abs(x - 1260) < 20) continue;  // where the halves meet
      uint32_t argb = 0;
      SDL_Rect at{x, y, 1, 1};
      SDL_RenderReadPixels(display.sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
      if ((argb & 0xffffffu) != (x < 1260 ? 0x00ff00u : 0x0000ffu)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine
