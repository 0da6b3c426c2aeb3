// The bone fly in the arena: it chases the hero at head height, hides in its shell where blows take
// nothing, chases again while he stays near, gives up once he is far, and drops when it dies.

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "game/monsters/bone_fly.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class BoneFlyTest : public CombatTest {
 protected:
  STMonsterBoneFly& Fly(glm::vec2 at) {
    return *Spawn("monsters/bone-fly", at).GetComponent<STMonsterBoneFly>();
  }
  static std::string Anim(STMonsterBoneFly& fly) { return fly.spine->state().GetCurrent(0)->name(); }
  glm::vec2 At(STMonsterBoneFly& fly) { return fly.transform().position(); }
};

TEST_F(BoneFlyTest, ChasesAtHeadHeightHidesInItsShellAndChasesAgain) {
  STMonsterBoneFly& fly = Fly({-5, 3});      // the hero stands at 0, within its seven units
  const float start = engine::Time::time();  // game time: his hurts slow it down
  Frames(1);
  EXPECT_TRUE(fly.flying());
  EXPECT_EQ(Anim(fly), "fly");
  Run(1.8f);
  EXPECT_NEAR(At(fly).x, 0, 1);
  EXPECT_NEAR(At(fly).y, 1, 0.6f);  // a unit above his feet
  ASSERT_TRUE(RunUntil([&] { return fly.shielded(); }, 1));
  EXPECT_NEAR(engine::Time::time() - start, 2, 0.05f);  // two seconds of chase
  EXPECT_EQ(Anim(fly), "hide");
  const float hp = fly.currentHP();
  Hit(fly.object(), 20);
  Frames(2);
  EXPECT_EQ(fly.currentHP(), hp);  // the shell takes it
  ASSERT_TRUE(RunUntil([&] { return Anim(fly) == "idle"; }, 2.2f));
  ASSERT_TRUE(RunUntil([&] { return fly.flying(); }, 0.7f));  // half a second's rest, then the chase
  EXPECT_FALSE(fly.shielded());
  Hit(fly.object(), 20);
  Frames(2);
  EXPECT_EQ(fly.currentHP(), hp - 20);
}

TEST_F(BoneFlyTest, GivesUpOnlyBeyondItsOuterCircleEvenDuringAHitFreeze) {
  STMonsterBoneFly& fly = Fly({-5, 3});
  Frames(3);
  ASSERT_TRUE(fly.flying());
  hero->transform().SetPosition(glm::vec2(-15, 0));  // out of the inner circle, inside the outer one
  Run(0.3f);
  EXPECT_TRUE(fly.flying());
  Hit(fly.object(), 5);
  Frames(1);
  EXPECT_TRUE(fly.hitting());
  hero->transform().SetPosition(glm::vec2(12, 0));  // beyond its fourteen units, within the freeze
  Frames(3);
  EXPECT_FALSE(fly.flying());
  EXPECT_FALSE(fly.hitting());
  EXPECT_EQ(Anim(fly), "idle");
  hero->transform().SetPosition(glm::vec2(-4, 0));  // back within reach: the chase is not frozen
  Frames(3);
  const glm::vec2 from = At(fly);
  Run(0.3f);
  EXPECT_GT(glm::distance(At(fly), from), 0.5f);
}

TEST_F(BoneFlyTest, DropsWhenItDiesAndIsGone) {
  hero->transform().SetPosition(glm::vec2(15, 0));
  STMonsterBoneFly& fly = Fly({-5, 3});
  Frames(2);
  engine::Ref<engine::Object> flyObject = &fly.object();
  int hits = 0;
  while (!fly.isDead() && hits < 10) Hit(fly.object(), 10), ++hits, Frames(2);
  EXPECT_EQ(hits, 3);
  Run(0.3f);
  EXPECT_LT(At(fly).y, 2.6f);  // it falls
  EXPECT_TRUE(RunUntil([&] { return !flyObject; }, 2));
}

}  // namespace
}  // namespace game
