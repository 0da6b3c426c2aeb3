// The platform templates as levels place them: each runs in the arena with the real hero, and the hero rides
// the travelling islands and the plate lift's arrow shows its way.

#include <gtest/gtest.h>

#include "engine/templates/library.h"
#include "game/level/platforms/elevators.h"
#include "game/level/platforms/islands.h"
#include "game/level/platforms/platform_fixture.h"

namespace game {
namespace {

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
        "platforms/crust", "islands/travelling"}) {
    engine::Object& o = Place(name, {-12, 8});
    Run(1);
    world.DestroyImmediate(o);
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
  EXPECT_NEAR(std::fmod(lift.GetComponent<ObjectElevatorArrow>()->arrow()->rotation() + 360.0f, 360.0f), 90,
              1e-3f);
}

}  // namespace
}  // namespace game
