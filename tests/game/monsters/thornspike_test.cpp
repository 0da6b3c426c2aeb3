// The thornspike on the real physics in the arena: its patrol from edge to edge, the low wall ray that
// lets an overhang pass for no wall, and the follow and the one sting while the hero stays before it.

#include "game/monsters/thornspike.h"

#include <gtest/gtest.h>

#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class ThornspikeTest : public CombatTest {
 protected:
  STMonsterThornspike& Thornspike(glm::vec2 at, float facing = 1) {
    return *Spawn("monsters/thornspike", at, facing).GetComponent<STMonsterThornspike>();
  }
  static std::string Anim(STMonsterThornspike& t) { return t.spine->state().GetCurrent(0)->name(); }
  static float X(STMonsterThornspike& t) { return t.transform().position().x; }
};

TEST_F(ThornspikeTest, PatrolsALedgeFromEdgeToEdgeWithoutFalling) {
  AddSolid("ledge", {-12, 4.5f}, {6, 1}, "ground");  // top at y 5, from x -15 to -9
  hero->transform().SetPosition(glm::vec2(18, 0));
  STMonsterThornspike& thornspike = Thornspike({-12, 5});
  float lowest = 5, least = 0, most = -20;
  int turns = 0, facing = 1;
  for (int i = 0; i < 8 * 60; ++i) {
    Frames(1);
    lowest = std::min(lowest, thornspike.transform().position().y);
    least = std::min(least, X(thornspike));
    most = std::max(most, X(thornspike));
    if (thornspike.direction() != facing) ++turns, facing = thornspike.direction();
  }
  EXPECT_GT(lowest, 4.9f);
  EXPECT_LT(least, -13.6f);  // it walked to both ends
  EXPECT_GT(most, -10.4f);
  EXPECT_GE(turns, 3);
  EXPECT_EQ(Anim(thornspike), "idle");  // it walks in its idle
  EXPECT_FALSE(thornspike.following());
}

TEST_F(ThornspikeTest, OnlyWhatReachesDownToItsLegsIsAWall) {
  hero->transform().SetPosition(glm::vec2(-18, 0));
  const struct {
    const char* what;
    float bottom, top;
    bool turns;
  } blocks[] = {{"a low step", 0, 0.5f, true}, {"an overhang", 0.5f, 3, false}};
  for (const auto& block : blocks) {
    engine::Object& solid =
        AddSolid("block", {4.5f, (block.bottom + block.top) / 2}, {1, block.top - block.bottom}, "ground");
    STMonsterThornspike& thornspike = Thornspike({1.5f, 0});
    Run(2);
    EXPECT_EQ(thornspike.direction() == -1 || X(thornspike) < 1.4f, block.turns) << block.what;
    EXPECT_LT(X(thornspike), 4 - 0.59f) << block.what;  // the overhang stops it bodily all the same
    world.DestroyImmediate(thornspike.object());
    world.DestroyImmediate(solid);
    Frames(1);
  }
}

TEST_F(ThornspikeTest, FollowsTheHeroAtItsRunSpeedAndStingsOnceWhileHeStaysBeforeIt) {
  hero->transform().SetPosition(glm::vec2(0, 0));
  STMonsterThornspike& thornspike = Thornspike({-4.5f, 0});
  Frames(3);
  EXPECT_TRUE(thornspike.following());
  const int hp = HeroHp();
  ASSERT_TRUE(RunUntil([&] { return Anim(thornspike) == "attack"; }, 2));
  EXPECT_EQ(thornspike.bodyState, STObjectInteractive::State::Attacking);
  ASSERT_TRUE(RunUntil([&] { return HeroHp() < hp; }, 1));
  EXPECT_EQ(HeroHp(), hp - 15);  // the lance, not the touch
  ASSERT_TRUE(RunUntil([&] { return Anim(thornspike) != "attack"; }, 1));
  EXPECT_EQ(thornspike.following(), thornspike.playerDetect());  // unless the hit threw him out of sight
  EXPECT_EQ(thornspike.bodyState, STObjectInteractive::State::Normal);

  // He stays before it: the cooldown passes, but only a fresh entry into its attack box stings again.
  hero->transform().SetPosition(glm::vec2(X(thornspike) + 1.2f, 0));
  bool stung = false;
  for (int i = 0; i < 2 * 60; ++i) {
    Frames(1);
    hero->transform().SetPosition(glm::vec2(X(thornspike) + 1.2f, 0));
    stung |= Anim(thornspike) == "attack";
  }
  EXPECT_FALSE(stung);
  EXPECT_FALSE(thornspike.attackIsCooldown());
}

}  // namespace
}  // namespace game
