// The stonewarden mole on the real physics in the arena: its burrow, the pursuit underground where hits
// change nothing, the burst under the hero with its earth, the range that stays where the mole began, the
// re-arming after the landing, and its death.

#include <gtest/gtest.h>

#include "game/monsters/stonewarden_mole.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class StonewardenMoleTest : public CombatTest {
 protected:
  STMonsterStonewardenMole& Mole(glm::vec2 at, float facing = 1) {
    return *Spawn("monsters/stonewarden-mole", at, facing).GetComponent<STMonsterStonewardenMole>();
  }
  static std::string Anim(STMonsterStonewardenMole& mole) {
    return mole.spine->state().GetCurrent(0)->name();
  }
  static float X(STMonsterStonewardenMole& mole) { return mole.transform().position().x; }
};

TEST_F(StonewardenMoleTest, BurrowsFollowsTheHeroUnhurtAndBurstsOutUnderHim) {
  hero->transform().SetPosition(glm::vec2(-2, 0));
  STMonsterStonewardenMole& mole = Mole({-5, 0}, -1);  // facing away; the hero is within its range
  Frames(3);
  EXPECT_EQ(Anim(mole), "skill_chuidat");
  EXPECT_EQ(mole.direction(), 1);  // it turned to him
  EXPECT_FALSE(mole.canBeKnockback);
  ASSERT_TRUE(RunUntil([&] { return mole.isUnderground(); }, 1.5f));
  EXPECT_NE(mole.effect(), nullptr);  // the burrow's earth
  EXPECT_FALSE(mole.m_body->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return Anim(mole) == "move"; }, 1));
  EXPECT_EQ(mole.bodyState, STObjectInteractive::State::Attacking);

  hero->transform().SetPosition(glm::vec2(3, 0));  // he runs on: it follows
  const float hp = mole.currentHP();
  Hit(mole.object(), 30);
  Run(0.1f);
  EXPECT_EQ(mole.currentHP(), hp);  // underground, hits change nothing
  Run(1.2f);
  EXPECT_GT(X(mole), 0);
  EXPECT_LE(std::abs(mole.currentSpeed()), mole.m_maxTrackSpeed);

  ASSERT_TRUE(RunUntil([&] { return Anim(mole) == "skill_2_2"; }, 2));  // 2 s of pursuit, then 0.5 s
  EXPECT_NEAR(X(mole), 3, 1.2f);
  EXPECT_NE(mole.effect(), nullptr);  // the burst's earth
  ASSERT_TRUE(RunUntil([&] { return !mole.isUnderground(); }, 0.5f));
  float highest = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        highest = std::max(highest, mole.transform().position().y);
        return Anim(mole) == "idle";
      },
      2));
  EXPECT_GT(highest, 0.5f);  // it jumped out
  EXPECT_EQ(mole.bodyState, STObjectInteractive::State::Normal);
  Hit(mole.object(), 10);
  Run(0.1f);
  EXPECT_EQ(mole.currentHP(), hp - 10);
  EXPECT_TRUE(RunUntil([&] { return mole.effect() == nullptr; }, 2));  // the earth goes when played
}

TEST_F(StonewardenMoleTest, ItsRangeStaysWhereItBeganAndReArmsOnlyAfterTheLandingAndTheDelay) {
  hero->transform().SetPosition(glm::vec2(-2, 0));
  STMonsterStonewardenMole& mole = Mole({-5, 0});
  ASSERT_TRUE(RunUntil([&] { return Anim(mole) == "move"; }, 2));
  hero->transform().SetPosition(glm::vec2(5, 0));
  ASSERT_TRUE(RunUntil([&] { return Anim(mole) == "idle"; }, 4));
  EXPECT_GT(X(mole), 2);  // it travelled out of the place where its range stands
  EXPECT_FALSE(mole.canDetect());
  Run(1.2f);
  EXPECT_FALSE(mole.canDetect());
  ASSERT_TRUE(RunUntil([&] { return mole.canDetect(); }, 1));  // landed, then 1.5 s
  Run(1);
  EXPECT_EQ(Anim(mole), "idle");  // the hero stands by the mole, not in its range
  hero->transform().SetPosition(glm::vec2(-4, 0));
  Run(0.2f);
  EXPECT_EQ(Anim(mole), "skill_chuidat");  // he came back to where it began
}

TEST_F(StonewardenMoleTest, DiesAboveGroundAndLeavesNothing) {
  hero->transform().SetPosition(glm::vec2(-18, 0));
  STMonsterStonewardenMole& mole = Mole({-5, 0});
  Frames(2);
  engine::Ref<engine::Object> moleObject = &mole.object();
  engine::Ref<engine::Object> range = &mole.m_activeRangeCollider->object();
  int hits = 0;
  while (!mole.isDead() && hits < 20) Hit(mole.object(), 10), ++hits, Frames(2);
  EXPECT_EQ(hits, 5);
  EXPECT_EQ(Anim(mole), "dead");
  EXPECT_TRUE(RunUntil([&] { return !moleObject && !range; }, 2));
}

}  // namespace
}  // namespace game
