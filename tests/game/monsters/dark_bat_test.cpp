// The dark bat in the arena with the real hero: asleep until he comes near, its waking and its choice at
// the end of it, hovering at points of its arc, the dive at a point fixed when it began with the needle on
// only for the strike, the freeze after a hit, and an idle bat that never attacks.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "game/monsters/dark_bat.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class DarkBatTest : public CombatTest {
 protected:
  STMonsterDarkBat& Bat(glm::vec2 at, float facing = 1) {
    return *Spawn("monsters/dark-bat", at, facing).GetComponent<STMonsterDarkBat>();
  }
  static std::string Anim(STMonsterDarkBat& bat) { return bat.spine->state().GetCurrent(0)->name(); }
  static glm::vec2 At(STMonsterDarkBat& bat) { return glm::vec2(bat.transform().position()); }
  static bool FlyLoop(STMonsterDarkBat& bat) {
    return bat.object().GetComponentInChildren<engine::AudioSource>(true) != nullptr;
  }
  static bool NeedleOn(STMonsterDarkBat& bat) { return bat.m_needleDamageDealer->object().activeSelf(); }
};

TEST_F(DarkBatTest, SleepsUntilTheHeroComesNearThenWakesAndHoversOnItsArcAboveHim) {
  hero->transform().SetPosition(glm::vec2(-14, 0));
  STMonsterDarkBat& bat = Bat({0, 4});
  Run(1);
  EXPECT_EQ(Anim(bat), "sleep");
  EXPECT_FALSE(FlyLoop(bat));
  EXPECT_EQ(At(bat), glm::vec2(0, 4));  // it hangs where it was placed

  hero->transform().SetPosition(glm::vec2(-3, 0));  // within its wake circle of 6
  Frames(3);
  EXPECT_EQ(Anim(bat), "get up");
  EXPECT_EQ(bat.direction(), -1);  // more than a unit to his right: it faces him
  ASSERT_TRUE(RunUntil([&] { return bat.awake(); }, 1));
  EXPECT_EQ(Anim(bat), "fly");
  EXPECT_TRUE(bat.moving());
  EXPECT_TRUE(FlyLoop(bat));
  const glm::vec2 offset = bat.destinationOffset();
  EXPECT_NEAR(glm::length(offset), bat.m_followRangeHigher, 1e-4f);
  EXPECT_GE(offset.y, bat.m_followRangeLower);
  // It reaches a point of its arc, then picks another.
  ASSERT_TRUE(RunUntil([&] { return bat.destinationOffset() != offset; }, 4));
  EXPECT_NEAR(glm::distance(At(bat), HeroPosition() + offset), 0, 0.35f);
}

TEST_F(DarkBatTest, AHeroWhoLeavesBeforeItIsAwakeFindsItIdleThenFollowedOnHisReturn) {
  STMonsterDarkBat& bat = Bat({2, 4});
  Frames(3);
  EXPECT_EQ(Anim(bat), "get up");
  hero->transform().SetPosition(glm::vec2(-18, 0));  // out of its give-up circle of 11
  ASSERT_TRUE(RunUntil([&] { return bat.awake(); }, 1));
  EXPECT_FALSE(bat.playerInRange());
  EXPECT_FALSE(bat.moving());  // it hovers in place
  EXPECT_EQ(Anim(bat), "fly");
  const glm::vec2 at = At(bat);
  Run(6);  // longer than its attack time: an idle bat never attacks
  EXPECT_FALSE(bat.readyAttack());
  EXPECT_EQ(bat.bodyState, STObjectInteractive::State::Normal);
  EXPECT_NEAR(glm::distance(At(bat), at), 0, 0.01f);

  hero->transform().SetPosition(glm::vec2(-1, 0));
  Frames(3);
  EXPECT_TRUE(bat.moving());
}

TEST_F(DarkBatTest, DivesToAPointFixedWhenTheDiveBeganAndStabsWithItsNeedleOnlyThen) {
  const int hp = HeroHp();
  STMonsterDarkBat& bat = Bat({3, 4});
  ASSERT_TRUE(RunUntil([&] { return bat.moving(); }, 1));
  Run(bat.m_attackDuration - 0.5f);
  EXPECT_FALSE(bat.readyAttack());  // the attack time counts only while it moves
  ASSERT_TRUE(RunUntil([&] { return bat.readyAttack(); }, 1));
  EXPECT_GE(bat.destinationOffset().y, bat.m_readyAttackRangeLower);
  ASSERT_TRUE(RunUntil([&] { return bat.bodyState == STObjectInteractive::State::Attacking; }, 3));
  EXPECT_EQ(Anim(bat), "attack");
  const glm::vec3 dive = bat.destination();
  EXPECT_NEAR(dive.y, STMonsterDarkBat::kDiveHeight, 0.01f);
  EXPECT_NEAR(std::abs(dive.x), STMonsterDarkBat::kDiveSide, 0.01f);
  EXPECT_FALSE(NeedleOn(bat));  // the wind-up
  EXPECT_EQ(HeroHp(), hp);

  ASSERT_TRUE(RunUntil([&] { return NeedleOn(bat); }, 0.6f));
  EXPECT_TRUE(RunUntil([&] { return HeroHp() == hp - bat.m_needleDamage; }, 0.3f));
  hero->transform().SetPosition(glm::vec2(-4, 0));  // he steps away: the dive point stays
  Frames(5);
  EXPECT_EQ(bat.destination(), dive);
  ASSERT_TRUE(RunUntil([&] { return bat.bodyState == STObjectInteractive::State::Normal; }, 1));
  EXPECT_FALSE(NeedleOn(bat));
  EXPECT_FALSE(bat.readyAttack());
  EXPECT_EQ(Anim(bat), "fly");
  EXPECT_TRUE(bat.moving());
}

TEST_F(DarkBatTest, AHitStopsItsSteeringForHalfASecondAndItsDeathDropsIt) {
  STMonsterDarkBat& bat = Bat({3, 4});
  ASSERT_TRUE(RunUntil([&] { return bat.moving(); }, 1));
  Run(0.3f);
  Hit(bat.object(), 10);
  Frames(1);
  engine::Rigidbody& body = *bat.GetComponent<engine::Rigidbody>();
  const glm::vec2 knocked = body.velocity();
  Run(0.4f);  // it drifts where the blow sent it, slowing, and steers no more
  EXPECT_LT(glm::length(body.velocity()), glm::length(knocked));
  EXPECT_NEAR(glm::dot(glm::normalize(body.velocity()), glm::normalize(knocked)), 1, 1e-3f);
  Run(0.2f);
  EXPECT_NE(body.velocity(), knocked);  // on its way again
  EXPECT_NEAR(glm::length(body.velocity()), 3, 0.3f);

  while (!bat.isDead()) Hit(bat.object(), 10), Frames(1);
  EXPECT_EQ(Anim(bat), "dead");
  EXPECT_FALSE(bat.m_bodyDamageDealer->object().activeSelf());
  const float y = At(bat).y;
  Run(0.3f);
  EXPECT_LT(At(bat).y, y - 0.3f);  // it falls
}

}  // namespace
}  // namespace game
