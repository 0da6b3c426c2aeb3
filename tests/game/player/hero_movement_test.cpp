// The hero's movement on the real template: running, turning, jumps with their grace, walls and the dash.

#include <gtest/gtest.h>

#include "game/player/arena_fixture.h"

namespace game {
namespace {


class HeroMovementTest : public ArenaTest {};

TEST_F(HeroMovementTest, StandsOnTheGroundWithTheSword) {
  Run(0.5f);
  EXPECT_TRUE(hero->grounded());
  EXPECT_NEAR(HeroPosition().y, 0, 0.05f);
  EXPECT_EQ(HeroWeapon().skin, "w1");
  EXPECT_EQ(State(), STPlayerState::Other);
  EXPECT_EQ(AnimatorState(), "Idle");
}

}  // namespace
}  // namespace game
