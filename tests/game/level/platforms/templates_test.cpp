// The platform templates as levels place them: each runs in the arena with the real hero, and the hero rides
// the travelling islands and the plate lift's arrow shows its way.

#include <gtest/gtest.h>

#include "engine/templates/library.h"
#include "game/level/platforms/elevators.h"
#include "game/level/platforms/islands.h"
#include "game/level/platforms/platform_fixture.h"

namespace game {
namespace {

// Runs platform templates from the library in the hero's arena and measures how they move him.
// Place copies a template into the level; the tests then run a few frames, set the hero a little
// above the platform and let him fall. He counts as riding once his transform's parent is the
// platform, so each ride checks the parent first and only then measures distance. Taking him off
// by hand means giving him back to the level as parent.
class PlatformTemplateTest : public PlatformTest {
 protected:
  engine::Object& Place(const std::string& name, glm::vec2 at) {
    engine::Object* proto = library->Get(name);
    EXPECT_NE(proto, nullptr) << name;
    return world.Instantiate(*proto, glm::vec3(at, 0), &level->transform());
  }
};

TEST_F(PlatformTemplateTest, EveryTemplateRunsInALevel) {
  for (const char* name :
       {"platforms/moving", "platforms/elevator", "platforms/moveable-ground", "platforms/by-key",
        "platforms/tween", "platforms/tween-elevator", "platforms/arrow-elevator", "platforms/crate-lift",
        "platforms/one-way", "platforms/one-way-mound", "platforms/cloud", "platforms/collapsible",
        "platforms/crust", "platforms/rock-lift", "platforms/round-rock", "islands/travelling"}) {
    // The only check here is Place's: the rest passes by running a second without failing. Each
    // copy goes at once, so the next starts on an empty spot.
    engine::Object& o = Place(name, {-12, 8});
    Run(1);
    world.DestroyImmediate(o);
  }
}

TEST_F(PlatformTemplateTest, TheHeroRidesEachKindOfPlatformAlikeAtThirtyAndSixtyFramesASecond) {
  struct Case {
    const char* name;
    float distance;  ///< How far it carries him in 2 seconds after he lands (the plank and raft wait 0.6 s
                     ///< first).
  };
  // The first two cases wait 0.6 s, of which 0.3 s passes while the hero settles, so 1.7 of the 2
  // measured seconds are travel: 2 * 1.7 = 3.4 units. The island does not wait: 2.5 * 2 = 5.
  for (const Case c : {Case{"platforms/moving", 2 * (2 - 0.3f)}, Case{"platforms/tween", 2 * (2 - 0.3f)},
                       Case{"islands/travelling", 2.5f * 2}}) {
    std::vector<glm::vec2> moved;
    for (float fps : {60.0f, 30.0f}) {
      engine::Object& o = Place(c.name, {-8, 2});
      engine::Transform* ride = &o.transform();
      // On an island row the hero's parent becomes a single island, not the row, so the ride is
      // followed on the first island.
      if (auto* row = o.GetComponent<ObjectInfinityIsland>()) {
        row->islandSpeed = 2.5f;
        ride = &row->islands[0]->transform();
      }
      Frames(1);
      hero->transform().SetPosition(glm::vec3(glm::vec2(ride->position()) + glm::vec2(0, 0.3f), 0));
      hero->m_physicBody->SetVelocity({0, 0});
      RunAt(0.3f, fps);
      ASSERT_EQ(hero->transform().parent(), ride) << c.name << " " << fps;
      const glm::vec2 start = HeroPosition();
      RunAt(2, fps);
      moved.push_back(HeroPosition() - start);
      // He is still the platform's child here and has to leave it before it is destroyed, or he
      // would go with it.
      hero->transform().SetParent(&level->transform());
      world.DestroyImmediate(o);
      hero->transform().SetPosition(glm::vec3(0, 0, 0));
      Run(0.3f);
    }
    EXPECT_NEAR(moved[0].x, c.distance, 0.15f) << c.name;
    // Index 0 is the run at 60 frames, index 1 the one at 30. Only the first is held to the
    // distance; the second is held to the first.
    EXPECT_NEAR(moved[0].x, moved[1].x, 0.05f) << c.name;
    EXPECT_NEAR(moved[0].y, moved[1].y, 0.05f) << c.name;
  }
}

TEST_F(PlatformTemplateTest, TheHeroRidesATravellingIslandAcrossAndTheLiftArrowPointsUpItsPath) {
  engine::Object& row = Place("islands/travelling", {-6, 3});
  Frames(1);
  auto& islands = *row.GetComponent<ObjectInfinityIsland>();
  ASSERT_EQ(islands.islands.size(), 2u);
  engine::Object& first = *islands.islands[0];
  hero->transform().SetPosition(glm::vec3(glm::vec2(first.transform().position()) + glm::vec2(0, 0.3f), 0));
  Run(0.3f);
  ASSERT_EQ(hero->transform().parent(), &first.transform());
  const float x = HeroPosition().x;
  Run(1);
  EXPECT_NEAR(HeroPosition().x - x, islands.islandSpeed, 0.1f);

  engine::Object& lift = Place("platforms/arrow-elevator", {12, 4});
  Frames(2);
  // Adding 360 before the remainder makes equal angles compare alike: -270 and 90 both give 90.
  EXPECT_NEAR(std::fmod(lift.GetComponent<ObjectElevatorArrow>()->arrow()->rotation() + 360.0f, 360.0f), 90,
              1e-3f);
}

TEST_F(PlatformTemplateTest, ThePlateLiftCarriesTheHeroUpAndReturnsSlowlyWhenHeStepsOff) {
  engine::Object& lift = Place("platforms/arrow-elevator", {-5, 1});
  Frames(1);
  hero->transform().SetPosition(glm::vec3(-5, 1.3f, 0));
  Run(0.3f);
  ASSERT_EQ(hero->transform().parent(), &lift.transform());
  // With the 0.3 s of landing this makes 2 s, more than the 5 / 3 = 1.67 s the climb takes, so the
  // lift is at rest at the top.
  Run(1.7f);  // 5 units at 3 a second
  EXPECT_NEAR(lift.transform().position().y, 6, 0.05f);
  EXPECT_NEAR(HeroPosition().y, 6.25f, 0.05f);
  hero->transform().SetParent(&level->transform());
  hero->transform().SetPosition(glm::vec3(2, 0, 0));
  // 3 / 5 = 0.6 units a second: 4.2 s brings it down 2.52, from 6 to about 3.5. The next 4.5 s
  // would cover 2.7, enough for the rest.
  Run(4.2f);  // a fifth of the speed on the way back: halfway down
  EXPECT_NEAR(lift.transform().position().y, 3.5f, 0.1f);
  Run(4.5f);
  EXPECT_NEAR(lift.transform().position().y, 1, 1e-3f);
}

}  // namespace
}  // namespace game
