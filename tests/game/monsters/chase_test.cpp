// The flying chase's aim and facing, as a table, and the hovering flyers' points on their arc.

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/monsters/frame/chase.h"

namespace game {
namespace {

TEST(ChaseTest, AFlyerAimsAboveTheHeroAndTurnsOnlyOnceAUnitToOneSide) {
  EXPECT_EQ(ChaseVelocity({0, 1}, {0, 0}, {3, 2}), glm::vec2(0, 0));  // already at the aim
  const glm::vec2 v = ChaseVelocity({-3, 5}, {0, 0}, {3, 2});         // toward (0, 1): (3, -4) / 5
  EXPECT_FLOAT_EQ(v.x, 0.6f * 3);
  EXPECT_FLOAT_EQ(v.y, -0.8f * 2);

  struct Case {
    int current;
    float self, hero;
    int facing;
  };
  const Case cases[] = {{-1, -2, 0, 1}, {1, 2, 0, -1}, {-1, -0.9f, 0, -1}, {1, 0.9f, 0, 1}, {1, -1, 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(ChaseFacing(c.current, c.self, c.hero), c.facing) << c.self;
}

TEST(ChaseTest, ArcPointsLieOnTheCircleHighEnoughAndFallBackToStraightAboveWhenNoneQualifies) {
  engine::World world{1};  // the seeded chance
  for (int i = 0; i < 50; ++i) {
    const glm::vec2 p = ArcOffset(6, 3.5f);
    EXPECT_NEAR(glm::length(p), 6, 1e-4f);
    EXPECT_GE(p.y, 3.5f);
  }
  EXPECT_EQ(ArcOffset(6, 6.5f), glm::vec2(0, 6));  // no direction reaches: the top of the circle
}

}  // namespace
}  // namespace game
