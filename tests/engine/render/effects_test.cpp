// Particles, lights, the renderer-wide fill and grey looks, text with inline sprites and damage numbers.
// RenderCheck.Effects draws them over the dusk ground into effects-check.png for a person to look at.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/effects.h"
#include "engine/render/particles.h"
#include "engine/render/tile_map.h"
#include "render_fixture.h"

namespace engine {
namespace {

// Keeps the order of the particle list, so comparing two results also compares the order in which
// particles are held.
std::vector<glm::vec2> Positions(const ParticleSystem& system) {
  std::vector<glm::vec2> out;
  for (const Particle& p : system.particles()) out.push_back(p.position);
  return out;
}

/// A system with every random start value and a burst, run for a second in a world of its own.
std::vector<glm::vec2> RunSparks(uint64_t worldSeed, int seed) {
  World world(worldSeed);
  ParticleSystem& s = world.CreateObject("sparks").AddComponent<ParticleSystem>();
  s.seed = seed;
  s.startSpeed = FloatRange(1, 4);
  s.startLifetime = FloatRange(0.5f, 2);
  s.shape = ParticleShape::Circle;
  s.gravity = 0.5f;
  // Fires at 0.2 s and again 0.1 s later, each time with a random count from 3 to 8, so the count
  // draws on the random numbers too.
  s.bursts = {ParticleBurst{0.2f, FloatRange(3, 8), 2, 0.1f}};
  s.Play();
  for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
  return Positions(s);
}

// A seed of 0 takes the random sequence from the world, any other value from the system itself.
// The size check comes first because two empty lists would compare equal and prove nothing.
TEST(Particles, RepeatForASeedAndDifferForAnother) {
  const std::vector<glm::vec2> a = RunSparks(1, 0), b = RunSparks(1, 0), c = RunSparks(2, 0),
                               d = RunSparks(1, 77), e = RunSparks(5, 77);
  ASSERT_GT(a.size(), 10u);
  EXPECT_EQ(a, b);  // the world's seed decides
  EXPECT_NE(a, c);
  EXPECT_EQ(d, e);  // a seed of its own ignores the world's
  EXPECT_NE(a, d);
}

class ParticleTest : public WorldTest {
 protected:
  // A new system begins playing by itself, so tests that need a known start call Stop(true) first.
  ParticleSystem& system = world.CreateObject("particles").AddComponent<ParticleSystem>();
};

TEST_F(ParticleTest, EmitByRateAndBurstsWithinTheirMaximum) {
  struct Case {
    float rate;
    std::vector<ParticleBurst> bursts;
    int max;
    float seconds;
    int count;
  } cases[] = {
      {20, {}, 1000, 1, 20},
      {100, {}, 1000, 0.5f, 50},
      {1000, {}, 40, 1, 40},                                                // never above the maximum
      {0, {ParticleBurst{0, FloatRange(12), 1, 0}}, 1000, 0.1f, 12},        // a burst at the start
      {0, {ParticleBurst{0.1f, FloatRange(5), 3, 0.2f}}, 1000, 0.45f, 10},  // two of three repeats so far
      {0, {ParticleBurst{0.1f, FloatRange(5), 3, 0.2f}}, 1000, 1, 15},
      {0, {ParticleBurst{0, FloatRange(30), 1, 0}}, 20, 0.1f, 20},
  };
  for (const Case& c : cases) {
    // Stop(true) also removes the living particles, so each case counts from zero.
    system.Stop(true);
    system.rateOverTime = c.rate;
    system.bursts = c.bursts;
    system.maxParticles = c.max;
    // Ten seconds is longer than any case runs, so no particle dies and the living count equals
    // the number emitted.
    system.startLifetime = FloatRange(10);
    system.Play();
    int most = 0;
    // The small margin keeps rounding in the repeated 0.05 from adding a step at the end. A burst
    // that starts at 0.1 s and repeats every 0.2 s is due at 0.1, 0.3 and 0.5, so at 0.45 s two
    // bursts of 5 give 10.
    for (float t = 0; t < c.seconds - 1e-4f; t += 0.05f) {
      Step(0.05f);
      most = std::max(most, system.particleCount());
    }
    // The peak is tracked as well as the final count, so a system that overshot its maximum and
    // then trimmed itself would still fail.
    EXPECT_EQ(system.particleCount(), c.count) << c.rate << " " << c.seconds;
    EXPECT_LE(most, c.max);
  }
}

TEST_F(ParticleTest, PlayStopAndAOneShotThatEnds) {
  system.playOnAwake = false;
  EXPECT_TRUE(system.isPlaying());  // enabled before the field was changed: it began
  system.Stop(true);
  system.looping = false;
  system.duration = 1;
  system.rateOverTime = 20;
  // Emission ends at 1 s and the last particle dies by 1.5 s. The checks below fall at 0.5, 1.1
  // and 1.7 s: emitting, only living out, and over.
  system.startLifetime = FloatRange(0.5f);
  system.Play();
  Run(0.5f);
  EXPECT_TRUE(system.isPlaying() && system.isEmitting());
  Run(0.6f);
  EXPECT_TRUE(system.isPlaying());  // done emitting, its particles still alive
  EXPECT_FALSE(system.isEmitting());
  Run(0.6f);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_EQ(system.particleCount(), 0);

  system.looping = true;
  system.Play();
  Run(0.3f);
  const int alive = system.particleCount();
  ASSERT_GT(alive, 0);
  // Without the argument, Stop ends emission but leaves the particles. isPlaying turns false at
  // once while isAlive stays true until they are gone or cleared.
  system.Stop();
  EXPECT_FALSE(system.isPlaying());
  Step();
  EXPECT_LE(system.particleCount(), alive);  // they live out their time
  EXPECT_TRUE(system.isAlive());
  system.Clear();
  EXPECT_FALSE(system.isAlive());
  // Time scale 0 holds them.
  system.Play();
  Run(0.2f);
  const std::vector<glm::vec2> before = Positions(system);
  Time::SetTimeScale(0);
  Run(0.5f);
  EXPECT_EQ(Positions(system), before);
  // The scale is set through a static call and not on this world, so it is put back before the
  // test ends. The check above is an EXPECT, so this line runs even if it fails.
  Time::SetTimeScale(1);
}

TEST_F(ParticleTest, ShapesAndSpaces) {
  system.Stop(true);
  system.rateOverTime = 0;
  system.startSpeed = FloatRange(2);
  system.radius = 1.5f;
  system.angle = 30;
  system.boxSize = {4, 2};
  system.Play();
  // Moved away from the origin so that local and world positions differ in the checks on
  // simulation space.
  system.transform().SetLocalPosition(glm::vec2(10, 0));
  struct Case {
    ParticleShape shape;
    bool edge;
  } cases[] = {{ParticleShape::Point, false},
               {ParticleShape::Circle, true},
               {ParticleShape::Circle, false},
               {ParticleShape::Box, false},
               {ParticleShape::Cone, false}};
  for (const Case& c : cases) {
    system.Clear();
    system.shape = c.shape;
    system.emitFromEdge = c.edge;
    // Emits at once, whatever the rate, which is 0 here. The bounds below are then checked on 200
    // random samples of each shape.
    system.Emit(200);
    for (const Particle& p : system.particles()) {
      // The start speed is fixed at 2, so halving the velocity gives a unit direction.
      const glm::vec2 direction = p.velocity / 2.0f;
      EXPECT_NEAR(glm::length(p.velocity), 2, 1e-4f);
      switch (c.shape) {
        case ParticleShape::Point: EXPECT_EQ(p.position, glm::vec2(0)); break;
        case ParticleShape::Circle:
          if (c.edge) {
            EXPECT_NEAR(glm::length(p.position), 1.5f, 1e-4f);
          }
          EXPECT_LE(glm::length(p.position), 1.5f + 1e-4f);
          EXPECT_GT(glm::dot(direction, p.position), -1e-4f);  // outward
          break;
        case ParticleShape::Box:
          // The box is 4 by 2 about the object, so positions reach 2 and 1 from its centre, and
          // every particle leaves straight up.
          EXPECT_LE(std::abs(p.position.x), 2);
          EXPECT_LE(std::abs(p.position.y), 1);
          EXPECT_EQ(direction, glm::vec2(0, 1));
          break;
        case ParticleShape::Cone:
          EXPECT_LE(std::abs(p.position.x), 1.5f);
          // The angle is measured from straight up to either side, so no direction may have a y
          // below cos 30°, about 0.866.
          EXPECT_GE(direction.y, std::cos(glm::radians(30.0f)) - 1e-4f);
          EXPECT_GE(direction.x * p.position.x, -1e-4f);  // fanning out from the base's middle
          break;
      }
    }
  }
  // Local particles move with the object; world ones stay where they were born.
  system.Clear();
  system.shape = ParticleShape::Point;
  system.startSpeed = FloatRange(0);
  system.Emit(1);
  // The first particle was born in local space and the second in world space. A position is fixed
  // in its space at birth, so the switch must not rewrite the first one.
  system.simulationSpace = SimulationSpace::World;
  system.Emit(1);
  EXPECT_EQ(system.particles()[0].position, glm::vec2(0, 0));   // local: at the object
  EXPECT_EQ(system.particles()[1].position, glm::vec2(10, 0));  // world: where the object is
  // Gravity pulls, drag slows.
  system.Clear();
  system.gravity = 1;
  system.Emit(1);
  // Advances the system directly, without a world frame. A gravity of 1 means 9.81 units per
  // second squared, so half a second gives -4.905.
  system.Simulate(0.5f);
  EXPECT_NEAR(system.particles()[0].velocity.y, -9.81f * 0.5f, 1e-3f);
}

TEST_F(RenderTest, FillMovesArtTowardAFlatColourAndGreyTakesItsColourAway) {
  Asset<Sprite> art = Art("test/coral", Flat("#ff5d73", nullptr, 300, 300));
  SpriteRenderer& r = Place(art, {0, 0, 0});
  camera->backgroundColor = Color(0, 0, 0.4f, 1);
  const int x = kWidth / 2, y = kHeight / 2;
  struct Case {
    float fill;
    Color fillColor;
    bool grey;
    // Expected centre pixel. At fill 0.5 green goes from 93 to 174, halfway to 255, which is 0xae.
    // The grey is a weighted lightness: 0.299 * 255 + 0.587 * 93 + 0.114 * 115 is about 144, or
    // 0x90.
    uint32_t pixel;
    int calls;
  } cases[] = {
      {0, Color(1, 1, 1, 1), false, 0xff5d73, 1},
      {1, Color(1, 1, 1, 1), false, 0xffffff, 2},  // a white flash
      {1, Color(1, 0, 0, 1), false, 0xff0000, 2},
      {0.5f, Color(1, 1, 1, 1), false, 0xffaeb9, 2},  // halfway
      {0, Color(1, 1, 1, 1), true, 0x909090, 1},      // the same lightness, no colour
      {1, Color(1, 1, 1, 1), true, 0xffffff, 2},
  };
  for (const Case& c : cases) {
    r.fill = c.fill;
    r.fillColor = c.fillColor;
    r.grey = c.grey;
    Step();
    const uint32_t p = Pixel(x, y);
    // Compares each channel by itself with a tolerance of 3, since blending and rounding can shift
    // a value slightly.
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(static_cast<int>((p >> shift) & 0xff), static_cast<int>((c.pixel >> shift) & 0xff), 3)
          << c.fill << " " << c.grey << " " << std::hex << p;
    }
    // The art is 3 units wide and ends about 15 pixels from the centre, so 25 pixels out the fill
    // must not show. Blue is 0.4 * 255 = 102, or 0x66.
    EXPECT_EQ(Pixel(x + 25, y), 0x000066u);  // around the art the background is untouched
    // A fill above 0 costs a second draw call; grey alone does not.
    EXPECT_EQ(display.stats().drawCalls, c.calls);
  }
}

TEST_F(RenderTest, PointLightsAddAGlowAndBatch) {
  camera->backgroundColor = Color(0.2f, 0.2f, 0.2f, 1);
  auto& lamp = world.CreateObject("lamp").AddComponent<PointLight>();
  lamp.color = Color(0.5f, 0.8f, 0.8f, 1);
  lamp.radius = 2;
  lamp.innerRadius = 0.5f;
  auto& other = world.CreateObject("other").AddComponent<PointLight>();
  // Far enough off to leave the sampled pixels alone, yet both lights must share one draw call.
  other.transform().SetLocalPosition(glm::vec2(5, 0));
  Step();
  const uint32_t centre = Pixel(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(static_cast<int>(centre >> 16), 0x33 + 0x80, 3);  // added over the grey, fully bright inside
  // Blue is 51 from the background plus 204 from the lamp, exactly 255, so the sum is not cut off.
  EXPECT_NEAR(static_cast<int>(centre & 0xff), 0x33 + 0xcc, 3);
  const uint32_t half = Pixel(kWidth / 2 + 12, kHeight / 2);  // 1.25 units out: fading
  EXPECT_GT(half >> 16, 0x33u);
  EXPECT_LT(half >> 16, (centre >> 16) - 20);
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2 + 22), 0x333333u);  // beyond its radius
  EXPECT_EQ(display.stats().drawCalls, 1);
}

TEST_F(RenderTest, AConeLightShinesOnlyWithinItsAngleAboutItsUp) {
  camera->backgroundColor = Color(0.2f, 0.2f, 0.2f, 1);
  auto& lamp = world.CreateObject("lamp").AddComponent<PointLight>();
  lamp.radius = 2;
  lamp.innerRadius = 1;
  lamp.innerAngle = 60;
  // The angle is the full opening, so 90 lights 45 degrees to either side of the lamp's up
  // direction.
  lamp.outerAngle = 90;
  Step();
  EXPECT_GT(Pixel(kWidth / 2, kHeight / 2 - 6) >> 16, 0x60u);    // above it, in the cone
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2 + 6), 0x333333u);      // below it
  // Eight pixels right and two up is about 76 degrees from straight up, and well within the
  // radius, so only the angle can keep it dark.
  EXPECT_EQ(Pixel(kWidth / 2 + 8, kHeight / 2 - 2), 0x333333u);  // beside it, outside 45 degrees
  EXPECT_EQ(display.stats().drawCalls, 1);
}

// A tag names a sprite or gives its index in the list. Each unbroken run of text makes one quad
// and each sprite another, so "x", the coin and " y" make three. "<sprite=3>" is out of range and
// is drawn as plain text.
TEST_F(RenderTest, InlineSpritesSitInTheLineOfText) {
  Asset<Sprite> coin = Art("pickups/coin", Flat("#ffc93c", nullptr, 50, 50));
  auto& label = world.CreateObject("label").AddComponent<TextRenderer>();
  label.sprites = {coin};
  struct Case {
    const char* text;
    int quads, sprites;
  } cases[] = {
      {"+5 <coin>", 2, 1},  {"<sprite=0> 35", 2, 1}, {"<coin><coin>", 2, 2},
      {"a <nope> b", 1, 0}, {"<sprite=3>", 1, 0},    {"x\n<coin> y", 3, 1},
  };
  for (const Case& c : cases) {
    label.text = c.text;
    Step();
    const auto& quads = display.pass().quads();
    EXPECT_EQ(static_cast<int>(quads.size()), c.quads) << c.text;
    int sprites = 0;
    for (const DrawQuad& q : quads) sprites += q.image == coin->image ? 1 : 0;
    EXPECT_EQ(sprites, c.sprites) << c.text;
  }
  // In "+5 <coin>" the coin follows the text, the line centred as a whole, the coin on its middle.
  label.text = "+5 <coin>";
  label.size = 1;
  Step();
  const DrawQuad& text = display.pass().quads()[0];
  const DrawQuad& sprite = display.pass().quads()[1];
  // Corner 0 is the lower left, 1 the lower right, and 2 lies on the upper edge. The coin's left
  // edge must meet the text's right edge, with no gap or overlap.
  EXPECT_NEAR(sprite.corners[0].x, text.corners[1].x, 1e-4f);
  EXPECT_NEAR(text.corners[0].x, -sprite.corners[1].x, 1e-4f);
  EXPECT_NEAR(sprite.corners[0].y + sprite.corners[2].y, 0, 1e-4f);
  // An inline sprite is 1.1 times the text size in height.
  EXPECT_NEAR(sprite.corners[2].y - sprite.corners[0].y, 1.1f, 1e-4f);
}

TEST_F(RenderTest, DamageNumbersPopRiseFadeAndGo) {
  struct Case {
    bool critical;
    uint32_t fill;
  } cases[] = {{false, 0xf7ead2}, {true, 0xffc93c}};
  for (const Case& c : cases) {
    Object& hit = world.CreateObject("hit");
    hit.transform().SetLocalPosition(glm::vec2(0, -2));
    auto& number = hit.AddComponent<DamageNumber>();
    number.Show(35, c.critical);
    auto* text = hit.GetComponent<TextRenderer>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "35");
    EXPECT_GT(text->outline, 0);
    // Alpha is in the lowest byte, so the shift leaves only red, green and blue to compare.
    EXPECT_EQ(PackColor(text->color) >> 8, c.fill);
    float largest = 0, lastY = -2;
    bool rising = true;
    // Turns false once the object is destroyed. It must be tested before hit or text is used after
    // a step, because both refer to memory that goes with the object.
    Ref<Object> alive(&hit);
    for (int i = 0; i < 80; ++i) {
      Step();
      if (!alive) break;
      largest = std::max(largest, hit.transform().localScale().x);
      rising = rising && hit.transform().localPosition().y >= lastY;
      // Holds the last height seen while the object lived, so the final rise can be checked after
      // it has gone.
      lastY = hit.transform().localPosition().y;
      if (i == 45) {
        EXPECT_LT(text->color.a, 0.5f);
      }
    }
    EXPECT_GT(largest, 1.4f);  // it popped
    EXPECT_TRUE(rising);
    EXPECT_NEAR(lastY, -2 + 1.1f, 0.05f);
    EXPECT_FALSE(alive);  // gone after its life
  }
}

// Asserts only that the content opens and the image is saved; the looks themselves are left to the
// eye. The image goes to the working directory and is kept.
TEST(RenderCheck, Effects) {
  World world;
  RegisterRenderComponents(Registry::Get());
  Content content;
  std::string error;
  ASSERT_TRUE(content.OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  SpriteLibrary sprites(content);
  TileSetLibrary tileSets(content, sprites);
  Display display(DisplayOptions{.window = false, .size = {1280, 720}});
  display.Attach(world);
  Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
  camera.size = 4;
  camera.backgroundColor = Color(0x5a / 255.0f, 0x3c / 255.0f, 0x7f / 255.0f, 1);
  camera.transform().SetLocalPosition(glm::vec2(7, 3));
  auto& ground = world.CreateObject("ground").AddComponent<TileMap>();
  ground.tileSet = Asset<TileSet>(tileSets.Find("dusk", error));
  ground.extendBottom = true;
  ground.map = "...............\n..........#####\n###############\n###############";

  // A lantern's glow, fireflies drifting up, a hit number, a coin pickup text.
  auto& glow = world.CreateObject("glow").AddComponent<PointLight>();
  glow.transform().SetLocalPosition(glm::vec2(12, 5));
  glow.color = Color(0x7f / 255.0f, 0xf0 / 255.0f, 0xe0 / 255.0f, 0.55f);
  glow.radius = 2.2f;
  glow.innerRadius = 0.3f;
  auto& flies = world.CreateObject("fireflies").AddComponent<ParticleSystem>();
  flies.transform().SetLocalPosition(glm::vec2(5, 3));
  flies.blend = BlendMode::Additive;
  flies.shape = ParticleShape::Box;
  flies.boxSize = {9, 2};
  flies.startSpeed = FloatRange(0.1f, 0.4f);
  flies.startSize = FloatRange(0.12f, 0.25f);
  flies.startLifetime = FloatRange(2, 4);
  flies.startColor = ColorRange(Color(1, 0.96f, 0.86f, 0.9f), Color(1, 0.79f, 0.24f, 0.9f));
  // Alpha runs from 0 to 1 and back to 0 while the colour stays white, so the fireflies fade in
  // and out and keep their own tint.
  flies.colorOverLifetime = Gradient{Color(1, 1, 1, 0), Color(1, 1, 1, 1), Color(1, 1, 1, 0)};
  flies.rateOverTime = 12;
  Object& hit = world.CreateObject("hit");
  hit.transform().SetLocalPosition(glm::vec2(4, 2.2f));
  auto& number = hit.AddComponent<DamageNumber>();
  number.destroyWhenDone = false;
  number.Show(35, true);
  Object& plain = world.CreateObject("plain hit");
  plain.transform().SetLocalPosition(glm::vec2(6.2f, 2.4f));
  plain.AddComponent<DamageNumber>().Show(12, false);
  auto& pickup = world.CreateObject("pickup").AddComponent<TextRenderer>();
  pickup.transform().SetLocalPosition(glm::vec2(9, 4.2f));
  pickup.sprites = {sprites.Get("pickups/coin")};
  pickup.text = "+5 <coin>";
  pickup.size = 0.5f;
  pickup.bold = true;
  pickup.outline = 0.06f;
  pickup.color = Color(0xf7 / 255.0f, 0xea / 255.0f, 0xd2 / 255.0f, 1);
  pickup.sortingLayer = SortingLayer::Effects;

  // The menu button three ways: as drawn, flashed white (half way), and grey.
  const char* looks[] = {"as drawn", "flash", "grey"};
  for (int i = 0; i < 3; ++i) {
    Object& o = world.CreateObject(looks[i]);
    o.transform().SetLocalPosition(glm::vec2(1.5f + 2.6f * static_cast<float>(i), 5.6f));
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprites.Get("ui/button");
    r.fill = i == 1 ? 0.6f : 0;
    r.grey = i == 2;
  }
  for (int i = 0; i < 12; ++i) world.Frame(1.0f / 60);
  // The fireflies alone run 2.5 s further, so that enough of them are in the air, while the damage
  // numbers stay at 0.2 s into their pop.
  for (int i = 0; i < 150; ++i) flies.Simulate(1.0f / 60);
  // Simulate doesn't draw, so one more frame is needed to bring the advanced particles into the
  // screenshot.
  world.Frame(1.0f / 60);
  ASSERT_TRUE(display.Screenshot("effects-check.png"));
}

}  // namespace
}  // namespace engine
