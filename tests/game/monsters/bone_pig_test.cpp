// The bone pig on the real physics in the arena: its patrol along a ledge and back from the wall, and the
// charge at the hero: the wind-up, the hit, the crash at the wall and the next charge; and its death.

#include <gtest/gtest.h>

#include "game/core/events/game_controller.h"
#include "game/monsters/bone_pig.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class BonePigTest : public CombatTest {
 protected:
  STMonsterBonePig& Pig(glm::vec2 at, float facing = 1) {
    return *Spawn("monsters/bone-pig", at, facing).GetComponent<STMonsterBonePig>();
  }
  static std::string Anim(STMonsterBonePig& pig) { return pig.spine->state().GetCurrent(0)->name(); }
  static float X(STMonsterBonePig& pig) { return pig.transform().position().x; }
};

TEST_F(BonePigTest, PatrolsALedgeFromEdgeToEdgeWithoutFalling) {
  AddSolid("ledge", {-12, 4.5f}, {6, 1},
           "ground");  // its top at y 5, from x -15 to -9: out of the hero's sight
  STMonsterBonePig& pig = Pig({-12, 5});
  float lowest = 5, least = 0, most = -20;
  int turns = 0, facing = 1;
  for (int i = 0; i < 8 * 60; ++i) {
    Frames(1);
    lowest = std::min(lowest, pig.transform().position().y);
    least = std::min(least, X(pig));
    most = std::max(most, X(pig));
    if (pig.direction() != facing) ++turns, facing = pig.direction();
  }
  EXPECT_GT(lowest, 4.9f);
  EXPECT_LT(least, -13.5f);  // it walked to both ends
  EXPECT_GT(most, -10.8f);
  EXPECT_GE(turns, 3);
  EXPECT_EQ(Anim(pig), "walk");
}

TEST_F(BonePigTest, TurnsBeforeTheWallAndWalksBack) {
  hero->transform().SetPosition(glm::vec2(-18, 0));  // far behind it
  STMonsterBonePig& pig = Pig({3, 0});
  // A table of where it is: walking right at 2 units a second, turned back by the wall at x 8.
  struct Row {
    float time, x, tolerance;
    int direction;
  };
  const Row rows[] = {{0.5f, 4, 0.1f, 1}, {1.5f, 6, 0.1f, 1}, {3, 4.5f, 0.15f, -1}, {4, 2.5f, 0.15f, -1}};
  float time = 0;
  for (const Row& row : rows) {
    Run(row.time - time);
    time = row.time;
    EXPECT_NEAR(X(pig), row.x, row.tolerance) << "at " << row.time;
    EXPECT_EQ(pig.direction(), row.direction) << "at " << row.time;
  }
}

TEST_F(BonePigTest, WindsUpChargesThroughTheHeroCrashesIntoTheWallAndChargesAgain) {
  int shakes = 0;
  GameController::shakeCameraEvent.Add([&] { ++shakes; });
  const int hp = HeroHp();
  STMonsterBonePig& pig = Pig({-3.5f, 0}, -1);  // facing away; the hero stands in its range
  Frames(3);
  EXPECT_EQ(pig.bodyState, STObjectInteractive::State::Attacking);
  EXPECT_EQ(pig.direction(), 1);  // it turned to the hero
  EXPECT_EQ(Anim(pig), "attack");
  const float start = X(pig);
  Run(0.6f);
  EXPECT_NEAR(X(pig), start, 0.05f);  // the wind-up stands still
  EXPECT_EQ(HeroHp(), hp);

  ASSERT_TRUE(RunUntil([&] { return Anim(pig) == "run"; }, 0.5f));
  ASSERT_TRUE(RunUntil([&] { return HeroHp() < hp; }, 1));
  EXPECT_EQ(HeroHp(), hp - 10);
  const int before = shakes;  // the hero's own hurt may shake too
  ASSERT_TRUE(RunUntil([&] { return Anim(pig) == "hit"; }, 2));
  EXPECT_GT(X(pig), 6.5f);        // at the wall
  EXPECT_EQ(shakes, before + 1);  // the hero is within 10 units
  EXPECT_FALSE(pig.moving());

  ASSERT_TRUE(RunUntil([&] { return Anim(pig) != "hit"; }, 1.5f));
  EXPECT_EQ(Anim(pig), "attack");  // the hero is still in range: straight into the next wind-up
  EXPECT_EQ(pig.direction(), -1);
}

TEST_F(BonePigTest, PatrolsAgainAfterTheCrashOnceTheHeroHasLeftAndAFarCrashShakesNothing) {
  STMonsterBonePig& pig = Pig({-3.5f, 0});
  ASSERT_TRUE(RunUntil([&] { return Anim(pig) == "run"; }, 1.5f));
  hero->transform().SetPosition(glm::vec2(-18, 0));
  int shakes = 0;
  GameController::shakeCameraEvent.Add([&] { ++shakes; });
  ASSERT_TRUE(RunUntil([&] { return Anim(pig) == "hit"; }, 3));
  EXPECT_EQ(shakes, 0);  // 25 units away
  ASSERT_TRUE(RunUntil([&] { return Anim(pig) == "walk"; }, 1.5f));
  EXPECT_EQ(pig.bodyState, STObjectInteractive::State::Normal);
  EXPECT_TRUE(pig.moving());
}

TEST_F(BonePigTest, DiesByHitsAndIsGoneWithItsContactDamage) {
  STMonsterBonePig& pig = Pig({-12, 0});
  Frames(1);
  engine::Ref<engine::Object> pigObject = &pig.object();
  int hits = 0;
  while (!pig.isDead() && hits < 20) Hit(pig.object(), 10), ++hits, Run(0.1f);
  EXPECT_EQ(hits, 6);  // 60 hit points
  EXPECT_FALSE(pig.m_body->activeSelf());
  EXPECT_EQ(Anim(pig), "dead");
  EXPECT_TRUE(RunUntil([&] { return !pigObject; }, 2));
}

}  // namespace
}  // namespace game
