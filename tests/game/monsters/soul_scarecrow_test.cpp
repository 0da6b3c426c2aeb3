// The soul scarecrow on the real physics in the arena: still until started, then its cycle of a dash, a
// scythe strike that hurts the hero, a second dash and strike, and a rest facing him before the next.

#include "game/monsters/soul_scarecrow.h"

#include <gtest/gtest.h>

#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

using BodyState = STMonsterSoulScarecrow::BodyState;

class SoulScarecrowTest : public CombatTest {
 protected:
  STMonsterSoulScarecrow& Scarecrow(glm::vec2 at, float facing = 1) {
    return *Spawn("monsters/soul-scarecrow", at, facing).GetComponent<STMonsterSoulScarecrow>();
  }
  static std::string Anim(STMonsterSoulScarecrow& s) { return s.spine->state().GetCurrent(0)->name(); }
  static float X(STMonsterSoulScarecrow& s) { return s.transform().position().x; }
};

TEST_F(SoulScarecrowTest, PlacedAndNeverStartedItStaysStill) {
  STMonsterSoulScarecrow& scarecrow = Scarecrow({-2.5f, 0});
  Run(3);
  EXPECT_NEAR(X(scarecrow), -2.5f, 0.01f);
  EXPECT_EQ(scarecrow.currentState(), BodyState::Idle);
  EXPECT_EQ(Anim(scarecrow), "idle");
  EXPECT_EQ(scarecrow.firstSkillCounter(), 0);
}

TEST_F(SoulScarecrowTest, DashesStrikesTwiceThenRestsFacingTheHeroAndBeginsAgain) {
  STMonsterSoulScarecrow& scarecrow = Scarecrow({-6, 0}, -1);  // facing away
  Frames(2);
  const int hp = HeroHp();
  scarecrow.StartBehaviour();
  EXPECT_EQ(scarecrow.direction(), 1);  // it looked at him
  Frames(2);
  EXPECT_EQ(scarecrow.currentState(), BodyState::Move);
  EXPECT_EQ(Anim(scarecrow), "dash");
  Run(0.3f);
  EXPECT_NEAR(X(scarecrow), -6 + 0.3f * scarecrow.m_moveSpeed, 0.4f);
  ASSERT_TRUE(RunUntil([&] { return scarecrow.currentState() == BodyState::Attack; }, 1.5f));
  EXPECT_EQ(scarecrow.firstSkillCounter(), 1);
  EXPECT_EQ(Anim(scarecrow), "attack");
  ASSERT_TRUE(RunUntil([&] { return HeroHp() < hp; }, 1));
  EXPECT_EQ(HeroHp(), hp - 20);                                                  // the scythe
  ASSERT_TRUE(RunUntil([&] { return scarecrow.firstSkillCounter() == 2; }, 4));  // the second dash and strike

  ASSERT_TRUE(RunUntil([&] { return Anim(scarecrow) == "idle"; }, 1.5f));
  EXPECT_EQ(scarecrow.currentState(), BodyState::Attack);  // resting: no strike
  EXPECT_EQ(scarecrow.direction(), HeroPosition().x > X(scarecrow) ? 1 : -1);
  const float x = X(scarecrow);
  scarecrow.ReachPlayer();
  Run(1.8f);
  EXPECT_EQ(Anim(scarecrow), "idle");
  EXPECT_NEAR(X(scarecrow), x, 0.05f);
  // 2 s on a new cycle begins: a dash, or at once a strike when he stands within its reach.
  ASSERT_TRUE(RunUntil([&] { return scarecrow.firstSkillCounter() < 2; }, 0.4f));
  Frames(2);  // the dash comes a frame after the cycle's start
  EXPECT_TRUE(scarecrow.currentState() == BodyState::Move || Anim(scarecrow) == "attack");
}

}  // namespace
}  // namespace game
