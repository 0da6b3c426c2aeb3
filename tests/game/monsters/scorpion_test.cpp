// The scorpion on the real physics in the arena: its stance clock (also while paused), the walk at the
// hero and the one sting of an attack stance, the one dodge of a defence stance, and the edge that stops
// its lunges and dodges.

#include "game/monsters/scorpion.h"

#include <gtest/gtest.h>

#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

using Stance = STMonsterScorpion::Stance;

class ScorpionTest : public CombatTest {
 protected:
  STMonsterScorpion& Scorpion(glm::vec2 at, float facing = 1) {
    return *Spawn("monsters/scorpion", at, facing).GetComponent<STMonsterScorpion>();
  }
  static std::string Anim(STMonsterScorpion& s) { return s.spine->state().GetCurrent(0)->name(); }
  static float X(STMonsterScorpion& s) { return s.transform().position().x; }
};

TEST_F(ScorpionTest, ItsStanceClockTurnsEveryPeriodAndRunsWhilePaused) {
  hero->transform().SetPosition(glm::vec2(-18, 0));  // out of every box
  STMonsterScorpion& scorpion = Scorpion({5, 0});
  Frames(1);
  scorpion.PauseBehaviour();
  const struct {
    float time;
    Stance stance;
  } rows[] = {{1, Stance::Attack}, {2.9f, Stance::Attack}, {3.1f, Stance::Defense}, {6.1f, Stance::Attack}};
  float time = 0;
  for (const auto& row : rows) {
    Run(row.time - time);
    time = row.time;
    EXPECT_EQ(scorpion.currentStance(), row.stance) << "at " << row.time;
  }
  ASSERT_TRUE(RunUntil([&] { return scorpion.currentStance() == Stance::Defense; }, 3.1f));
  hero->transform().SetPosition(glm::vec2(4, 0));  // into its defence box: it dodges, in place
  Run(0.2f);
  EXPECT_EQ(Anim(scorpion), "dodge");
  EXPECT_NEAR(X(scorpion), 5, 0.01f);
  EXPECT_FALSE(scorpion.moving());  // and neither follows nor stings
}

TEST_F(ScorpionTest, InItsAttackStanceItWalksAtTheHeroStingsOnceAndThenStands) {
  hero->transform().SetPosition(glm::vec2(-1, 0));
  STMonsterScorpion& scorpion = Scorpion({3.5f, 0});  // facing away; the hero is in its follow box
  Frames(3);
  EXPECT_TRUE(scorpion.playerDetect());
  EXPECT_EQ(Anim(scorpion), "walk");
  ASSERT_TRUE(RunUntil([&] { return scorpion.direction() == -1; }, 0.2f));  // it turned to him
  const int hp = HeroHp();
  ASSERT_TRUE(RunUntil([&] { return Anim(scorpion) == "attack"; }, 2));
  EXPECT_EQ(scorpion.bodyState, STObjectInteractive::State::Attacking);
  const float before = X(scorpion);
  ASSERT_TRUE(RunUntil([&] { return HeroHp() < hp; }, 1));
  EXPECT_EQ(HeroHp(), hp - 15);           // the sting, not the touch
  EXPECT_LT(X(scorpion), before - 0.3f);  // the lunge
  ASSERT_TRUE(RunUntil([&] { return Anim(scorpion) == "idle"; }, 1));
  EXPECT_TRUE(scorpion.didStanceAction());
  EXPECT_EQ(scorpion.bodyState, STObjectInteractive::State::Attacking);  // it stays so
  hero->transform().SetPosition(glm::vec2(X(scorpion) - 1.5f, 0));       // right before it
  bool stung = false;
  for (int i = 0; i < 60; ++i) Frames(1), stung |= Anim(scorpion) == "attack";
  EXPECT_FALSE(stung);  // one sting a stance, though he stands in sight and reach
}

TEST_F(ScorpionTest, InItsDefenceStanceItDodgesBackOnceAStanceAndNotOverAnEdge) {
  AddSolid("ledge", {-12, 4.5f}, {6, 1}, "ground");  // top at y 5, from x -15 to -9
  hero->transform().SetPosition(glm::vec2(-18, 0));
  STMonsterScorpion& scorpion = Scorpion({-10, 5});
  scorpion.m_stanceDuration = 100;  // the test turns its stances itself
  Frames(1);
  scorpion.UpdateStance(Stance::Defense);
  hero->transform().SetPosition(glm::vec2(-5, 0));  // it faces him, standing by the ledge's right end
  Frames(2);
  // He steps into its defence box: it springs back, away from him, along the ledge.
  hero->transform().SetPosition(glm::vec2(-8.6f, 5));
  ASSERT_TRUE(RunUntil([&] { return Anim(scorpion) == "dodge"; }, 0.3f));
  ASSERT_TRUE(RunUntil([&] { return Anim(scorpion) == "idle"; }, 1.5f));
  EXPECT_LT(X(scorpion), -10.5f);
  hero->transform().SetPosition(glm::vec2(-18, 0));
  Run(0.7f);  // the dodge's cooldown is over
  hero->transform().SetPosition(glm::vec2(-10, 5));
  Run(0.3f);
  EXPECT_EQ(Anim(scorpion), "idle");  // refused: this stance's action is spent

  // The next defence stance dodges again, toward the ledge's left end, which stops it.
  scorpion.UpdateStance(Stance::Attack);
  hero->transform().SetPosition(glm::vec2(-18, 0));
  Frames(2);
  scorpion.UpdateStance(Stance::Defense);
  scorpion.m_dodgeForce = 40;  // far enough to carry it off the ledge, were nothing to stop it
  hero->transform().SetPosition(glm::vec2(X(scorpion) + 1.2f, 5));
  ASSERT_TRUE(RunUntil([&] { return Anim(scorpion) == "dodge"; }, 0.3f));
  hero->transform().SetPosition(glm::vec2(-5, 0));
  ASSERT_TRUE(RunUntil([&] { return Anim(scorpion) == "idle"; }, 1.5f));
  EXPECT_GT(scorpion.transform().position().y, 4.9f);  // still on the ledge
  EXPECT_GT(X(scorpion), -15);
}

}  // namespace
}  // namespace game
