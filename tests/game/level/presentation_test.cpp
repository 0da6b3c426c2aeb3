// The presentation pieces: the magic trail stretches between its ends, turns at its limited speed and goes
// in the same frame as an end; a designer's note hides itself and takes its texts line by line; a nearly
// round lamp shines all round.

#include <gtest/gtest.h>

#include "app/components.h"
#include "engine/render/effects.h"
#include "engine/render/renderers.h"
#include "game/level/presentation/lamp.h"
#include "game/level/presentation/magic_trail.h"
#include "game/level/presentation/notes.h"
#include "support/world_fixture.h"

namespace game {
namespace {

class PresentationTest : public WorldTest {
 protected:
  void SetUp() override { app::RegisterComponents(); }
};

TEST_F(PresentationTest, TheTrailStretchesTurnsAtItsSpeedAndGoesWithAnEnd) {
  engine::Object& start = world.CreateObject("start");
  engine::Ref<engine::Object> end = &world.CreateObject("end");
  start.transform().SetPosition(glm::vec3(1, 1, 0));
  end->transform().SetPosition(glm::vec3(1, 4, 0));  // straight up: 90 degrees away
  engine::Object& trail = world.CreateObject("trail");
  trail.transform().SetLocalScale(glm::vec3(1, 0.5f, 1));
  auto& magic = trail.AddComponent<ObjectMagicTrail>();
  magic.m_start = &start.transform();
  magic.m_end = &end->transform();
  Step();
  EXPECT_EQ(glm::vec2(trail.transform().position()), glm::vec2(1, 1));
  EXPECT_FLOAT_EQ(trail.transform().localScale().x, 2 * 3 - 1);
  EXPECT_FLOAT_EQ(trail.transform().localScale().y, 0.5f);
  EXPECT_NEAR(trail.transform().rotation(), 700.0f / 60, 1e-3f);
  Run(0.2f);
  EXPECT_NEAR(trail.transform().rotation(), 90, 1e-3f);

  engine::Ref<engine::Object> ref = &trail;
  world.Destroy(*end);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(PresentationTest, ANoteHidesInPlayAndEndsEveryLine) {
  engine::Object& note = world.CreateObject("note");
  auto& text = note.AddComponent<engine::TextRenderer>();
  auto& notes = note.AddComponent<ObjectNote>();
  notes.UpdateText(std::vector<std::string>{"jump here", "then dash"});
  EXPECT_EQ(text.text, "jump here\nthen dash\n");
  notes.UpdateText("one line");
  EXPECT_EQ(text.text, "one line");
  EXPECT_TRUE(note.activeSelf());
  Step();
  EXPECT_FALSE(note.activeSelf());
}

TEST_F(PresentationTest, ALampWiderThan350DegreesShinesAllRound) {
  const struct {
    float outer, inner, outerAfter, innerAfter;
  } cases[] = {{350, 300, 350, 300}, {351, 300, 360, 360}, {90, 60, 90, 60}};
  for (const auto& c : cases) {
    engine::Object& lamp = world.CreateObject("lamp");
    auto& light = lamp.AddComponent<engine::PointLight>();
    light.outerAngle = c.outer;
    light.innerAngle = c.inner;
    lamp.AddComponent<ObjectLampDummy>();
    EXPECT_EQ(light.outerAngle, c.outerAfter) << c.outer;
    EXPECT_EQ(light.innerAngle, c.innerAfter) << c.outer;
  }
}

}  // namespace
}  // namespace game
