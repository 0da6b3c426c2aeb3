// The flying chase's aim and facing, as a table.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game
