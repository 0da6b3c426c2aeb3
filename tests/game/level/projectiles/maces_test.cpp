// The maces against the real hero: the watch cycle with its times and shakes, leaving during a drop, the
// keyed drop, what the heads cost in each family, a mace with no ground below, and a mace removed mid-drop.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/level/maces/mace.h"
#include "game/level/projectiles/projectile_fixture.h"

namespace game {
namespace {

class MacesTest : public ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    GameController::shakeCameraEvent.Add([this] { ++shakes; });
  }
  /// A mace hanging with its mount at (x, 6): the head rests 2 below, and lands on the ground at 0.6.
  MaceBase& Mace(const std::string& name, float x, bool harmless = false) {
    auto& mace = SpawnAs<MaceBase>(name, {x, 6});
    if (harmless) mace.m_body->object().GetComponent<engine::Collider>()->SetEnabled(false);
    Frames(1);
    return mace;
  }
  static float HeadY(const MaceBase& mace) { return mace.m_body->position().y; }
  int Loops() const {
    int n = 0;
    for (auto* source : world.FindComponents<engine::AudioSource>()) n += source->loop && source->isPlaying();
    return n;
  }
  int shakes = 0;
};

TEST_F(MacesTest, WhileTheHeroStaysItWarnsDropsRestsRisesAndWarnsAgain) {
  MaceBase& mace = Mace("maces/mace", 0, true);  // over the hero; the head hurts nobody here
  EXPECT_FLOAT_EQ(mace.endPos().y, 0.6f);
  ASSERT_TRUE(RunUntil([&] { return !mace.resting(); }, 0.5f));
  RunFor(1.9f);
  EXPECT_NEAR(HeadY(mace), 4, 1e-3f);  // the warning
  EXPECT_NEAR(mace.transform().position().x, 0, 0.16f);
  EXPECT_EQ(Loops(), 0);
  RunFor(1.1f);
  EXPECT_LT(HeadY(mace), 4);
  EXPECT_EQ(Loops(), 1);  // the chain runs
  const auto* chain = mace.m_line.get();
  EXPECT_NEAR(chain->drawSize().y, 4 - HeadY(mace) + 2, 0.05f);
  RunFor(1.05f);
  EXPECT_NEAR(HeadY(mace), 0.6f, 1e-3f);
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(Loops(), 0);
  RunFor(1.9f);
  EXPECT_NEAR(HeadY(mace), 0.6f, 1e-3f);  // two seconds down
  RunFor(2.2f);
  EXPECT_NEAR(HeadY(mace), 4, 1e-3f);
  EXPECT_FALSE(mace.resting());  // the next warning at once
  RunFor(4);
  EXPECT_EQ(shakes, 2);
}

TEST_F(MacesTest, LeavingDuringTheDropEndsTheCycleAtTheTopWithoutAShake) {
  MaceBase& mace = Mace("maces/mace", 0, true);
  mace.m_alwaysShake = false;
  RunFor(3);
  hero->transform().SetPosition(glm::vec2(-12, 0));
  RunFor(1.2f);
  EXPECT_EQ(shakes, 0);
  RunFor(4.2f);
  EXPECT_TRUE(mace.resting());
  EXPECT_NEAR(HeadY(mace), 4, 1e-3f);
}

TEST_F(MacesTest, AKeyedMaceDropsAtOnceAtItsKeyAndLosesTriggersWhileItTravels) {
  MaceBase& mace = Mace("maces/mace-keyed", 0, true);
  RunFor(1);
  EXPECT_TRUE(mace.resting());  // the hero under it does nothing
  GameController::DoTrigger("mace", false);
  GameController::DoTrigger("other", true);
  EXPECT_TRUE(mace.resting());
  GameController::DoTrigger("mace", true);
  EXPECT_FALSE(mace.resting());
  RunFor(1.05f);
  EXPECT_NEAR(HeadY(mace), 0.6f, 1e-3f);  // no warning: a second's drop
  EXPECT_EQ(shakes, 1);
  GameController::DoTrigger("mace", true);  // lost
  RunFor(3.1f);
  EXPECT_TRUE(mace.resting());
  RunFor(2);
  EXPECT_NEAR(HeadY(mace), 4, 1e-3f);
}

TEST_F(MacesTest, TheHeadsCostHitPointsOrAHeartAndStrikeMonstersUnscaled) {
  RemoteConfig::levelsUpMonsterPower.data = {{0, 1000, 0, 50}};  // no raise applies to maces
  STObjectInteractive& monster = Monster(0.3f);  // under the same head as the hero, on a body as monsters are
  monster.object().AddComponent<engine::Rigidbody>().bodyType = engine::BodyType::Kinematic;
  const int hp = HeroHp();
  Mace("maces/mace", 0);
  RunFor(4.1f);
  EXPECT_EQ(HeroHp(), hp - 20);
  EXPECT_FLOAT_EQ(monster.currentHP(), 1000 - 10);

  STGameController::UpdatePlayerImmunity(false, false);
  hero->transform().SetPosition(glm::vec2(12, 0));
  const int hearts = MainModel::gameInfo->health;
  Mace("maces/old-mace", 12);
  RunFor(4.1f);
  EXPECT_EQ(MainModel::gameInfo->health, hearts - 1);
}

TEST_F(MacesTest, ADropBoundInATemplateStaysDown) {
  MaceBase& mace = Mace("maces/mace-keyed", 0, true);
  mace.MoveByTrigger();
  RunFor(1.05f);
  EXPECT_NEAR(HeadY(mace), 0.6f, 1e-3f);
  RunFor(4);
  EXPECT_NEAR(HeadY(mace), 0.6f, 1e-3f);  // it has no rise
}

TEST_F(MacesTest, WithNoGroundBelowTheHeadStaysAndARemovedMaceTakesItsLoopAlong) {
  MaceBase& overPit = Mace("maces/mace-keyed", 26, true);  // past the arena's ground
  EXPECT_EQ(overPit.endPos(), overPit.startPos());
  GameController::DoTrigger("mace", true);
  RunFor(0.5f);
  EXPECT_NEAR(HeadY(overPit), 4, 1e-3f);

  MaceBase& mace = Mace("maces/mace", 0, true);
  RunFor(3);
  EXPECT_EQ(Loops(), 1);
  world.Destroy(mace.object());
  RunFor(0.1f);
  EXPECT_EQ(Loops(), 0);
}

}  // namespace
}  // namespace game
