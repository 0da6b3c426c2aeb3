// Lava and water against the real hero: when they catch him, when he dies, how he gets out, and what he
// weighs afterwards; monsters that fall into lava.

#include <gtest/gtest.h>

#include "game/level/hazards/hazard_fixture.h"
#include "game/level/hazards/liquids.h"

namespace game {
namespace {

class LiquidsTest : public HazardTest {
 protected:
  /// A pool whose trigger spans the heights [bottom, top] over the arena's flat ground about x.
  engine::Object& Pool(const std::string& name, float x, float bottom, float top, float width = 4) {
    engine::Object& pool = Spawn(name, {x, top});
    pool.GetComponent<engine::BoxCollider>()->SetSize({width, top - bottom});
    pool.GetComponent<engine::BoxCollider>()->SetOffset({0, -(top - bottom) / 2});
    return pool;
  }
};

TEST_F(LiquidsTest, LavaKillsTheCaughtHeroAfterTheDelayWhateverHisImmunityAndGivesBackHisWeight) {
  STGameController::UpdatePlayerImmunity(true, false);
  const int hp = HeroHp();
  auto& lava = *Pool("hazards/lava", 0, 0.2f, 1.9f).GetComponent<STObjectLava>();
  Frames(2);
  ASSERT_TRUE(lava.killing());
  EXPECT_EQ(input, false);
  EXPECT_FLOAT_EQ(HeroBody().gravityScale, STObjectLava::kCaughtGravity);
  Run(1.9f);
  EXPECT_EQ(HeroHp(), hp);  // immune, and not yet
  Run(0.15f);
  EXPECT_LE(HeroHp(), 0);
  EXPECT_FALSE(lava.killing());
  EXPECT_FLOAT_EQ(HeroBody().gravityScale, 5);
  EXPECT_FLOAT_EQ(HeroBody().mass, 1);
  Run(1);
  EXPECT_FLOAT_EQ(HeroBody().mass, 1);
}

TEST_F(LiquidsTest, SlowLavaDrainsAPointAFrameFromTheCatchAndHeDiesAtHisOwnWeight) {
  engine::Object& pool = Pool("hazards/lava", 0, 0.2f, 1.9f);
  pool.GetComponent<STObjectLava>()->m_immediatelyDead = false;
  const int hp = HeroHp();
  Frames(11);
  EXPECT_NEAR(HeroHp(), hp - 10, 1);
  // From the delay on, the sinking's hits of his whole hit points end him sooner.
  ASSERT_TRUE(RunUntil([] { return HeroHp() <= 0; }, 2.1f));
  EXPECT_FLOAT_EQ(HeroBody().mass, 1);
}

TEST_F(LiquidsTest, TheHeroWhoseBodyLeavesLavaInTimeSurvivesButHisFeetNeitherCatchNorFreeHim) {
  engine::ExpectError("SURVIVE NOW!");  // an escape is reported at error level
  // His feet alone in the lava: nothing.
  auto& shallow = *Pool("hazards/lava", 0, -0.5f, 0.3f).GetComponent<STObjectLava>();
  Frames(3);
  EXPECT_FALSE(shallow.killing());
  world.DestroyImmediate(shallow.object());

  const int hp = HeroHp();
  auto& lava = *Pool("hazards/lava", 0, 0.2f, 1.9f).GetComponent<STObjectLava>();
  Frames(2);
  ASSERT_TRUE(lava.killing());
  Run(1);
  PlaceHero({-6, 0});
  Frames(2);
  EXPECT_FALSE(lava.killing());
  EXPECT_EQ(input, true);
  EXPECT_FLOAT_EQ(HeroBody().gravityScale, 5);
  EXPECT_FLOAT_EQ(HeroBody().mass, 1);
  Run(2);
  EXPECT_EQ(HeroHp(), hp);
}

TEST_F(LiquidsTest, AMonsterInLavaFreezesAndDiesOnceEvenWhenTheHeroEscapesMeanwhile) {
  engine::ExpectError("SURVIVE NOW!");
  STObjectMonster& monster = Monster("monsters/bone-pig", {4, 0});
  engine::Ref<STObjectMonster> alive = &monster;
  Frames(2);
  auto& lava = *Pool("hazards/lava", 2, 0.2f, 1.9f, 8).GetComponent<STObjectLava>();
  int kills = 0;
  GameController::monsterDeadEvent.Add([&](engine::Ref<engine::Object>) { ++kills; });
  Frames(2);
  ASSERT_TRUE(lava.killing());
  EXPECT_FALSE(monster.startBehaviour);
  Run(1);
  PlaceHero({-12, 0});  // his escape leaves the monster's death running
  Frames(2);
  EXPECT_FALSE(lava.killing());
  EXPECT_FALSE(monster.isDead());
  Run(1.2f);
  EXPECT_TRUE(!alive || alive->isDead());
  Run(2);
  EXPECT_EQ(kills, 1);
}

TEST_F(LiquidsTest, OlderLavaTakesEveryHeartAndAHeroWhoLeftMeanwhileGetsHisControlsBack) {
  auto& lava = *Pool("hazards/lava-heart", 0, 0.2f, 1.9f).GetComponent<ObjectLava>();
  Frames(2);
  ASSERT_TRUE(lava.killing());
  EXPECT_EQ(input, false);
  Run(0.5f);
  PlaceHero({-6, 0});  // no escape: he still loses his hearts
  Frames(2);
  EXPECT_TRUE(lava.killing());
  EXPECT_EQ(input, false);
  Run(1.6f);
  EXPECT_EQ(Hearts(), 0);
  EXPECT_FALSE(lava.killing());
  EXPECT_EQ(input, true);
  EXPECT_FLOAT_EQ(HeroBody().mass, 1);
  EXPECT_FLOAT_EQ(HeroBody().gravityScale, ObjectLava::kLeftGravity);
}

TEST_F(LiquidsTest, WaterDrownsAHeartASecondAndGivesBackTheTrueMassWhenHeLeaves) {
  engine::Object& pool = Spawn("hazards/water", {0, 1.2f});
  auto& water = *pool.GetComponent<ObjectWater>();
  auto& box = *pool.GetComponent<engine::BoxCollider>();
  EXPECT_FLOAT_EQ(box.offset().y, -0.25f);  // 2 high
  EXPECT_FLOAT_EQ(pool.GetComponent<engine::BuoyancyEffector>()->surfaceLevel, 0.25f);
  EXPECT_FLOAT_EQ(water.m_renderer->localScale().y, 2.5f);
  HeroBody().freezePositionY = true;  // held in the water, whatever it weighs
  Run(0.6f);
  EXPECT_EQ(Hearts(), 3);
  EXPECT_TRUE(water.m_bubble->activeSelf());
  Run(0.5f);
  EXPECT_EQ(Hearts(), 2);
  EXPECT_EQ(input, false);
  Run(1);
  EXPECT_EQ(Hearts(), 1);
  EXPECT_GT(HeroBody().mass, 10);
  HeroBody().freezePositionY = false;
  PlaceHero({-8, 0});
  Frames(2);
  EXPECT_EQ(input, true);
  EXPECT_FLOAT_EQ(HeroBody().mass, 1);
  EXPECT_FALSE(water.m_bubble->activeSelf());
  Run(1.5f);
  EXPECT_EQ(Hearts(), 1);
}

}  // namespace
}  // namespace game
