// A revive at a checkpoint after the hero died riding a platform, and a level left in mid-motion.

#include <gtest/gtest.h>

#include "game/core/events/game_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/level/platforms/catchers.h"
#include "game/level/platforms/elevators.h"
#include "game/level/platforms/islands.h"
#include "game/level/platforms/platform_fixture.h"
#include "game/level/platforms/tween_platform.h"
#include "game/level/platforms/waypoint_platform.h"

namespace game {
namespace {

class PlatformReviveTest : public PlatformTest {
 protected:
  /// A moveable ground that its key sends 4 units to the right at 2 a second, carrying what stands on it.
  MovingPlatform& Ground(glm::vec2 at) {
    engine::Object& o = Body("ground", at, {3, 0.5f});
    auto& mover = o.AddComponent<MovingPlatform>();
    mover.localNodes = {{0, 0, 0}, {4, 0, 0}};
    mover.waitTimes = {0, 0};
    mover.speed = 20;
    mover.platformType = MovingPlatformType::Elevator;
    auto& driver = o.AddComponent<ObjectMoveableGround>();
    driver.m_keyTrigger = "ride";
    driver.canReset = true;
    o.AddComponent<STPlatformCatcher>();
    o.SetActive(true);
    return mover;
  }
};

TEST_F(PlatformReviveTest, DeadOnAMovingPlatformTheHeroRevivesAtTheCheckpointAndThePlatformStartsAgain) {
  MainModel::totalHeart = 2;
  MainModel::levelResult.emplace();
  MainModel::gameInfo->savePoint = glm::vec2(-3, 1);
  MovingPlatform& ground = Ground({-6, 3});
  StandHeroOn({-6, 3}, 0.5f);
  ASSERT_EQ(hero->transform().parent(), &ground.transform());
  GameController::DoTrigger("ride", true);
  Run(0.5f);
  HitHero(STGameModel::m_hp, std::nullopt);
  bool revival = false;
  GameController::updateRevivalCameraEvent.Add([&](glm::vec3) { revival = true; });
  ASSERT_TRUE(RunUntil([&] { return revival; }, 3));
  EXPECT_GT(ground.transform().position().x, -3.5f);  // it carried him on to its end
  GameController::BuffHeart();
  GameController::DoRevival();
  Run(1);
  EXPECT_EQ(hero->transform().parent(), &level->transform());
  EXPECT_NEAR(HeroPosition().x, -3, 0.05f);
  EXPECT_NEAR(HeroPosition().y, 0, 0.05f);
  EXPECT_NEAR(ground.transform().position().x, -6, 1e-3f);  // back on its first waypoint, at rest
  EXPECT_FALSE(ground.Started());
  GameController::DoTrigger("ride", true);  // and its key sends it again
  Run(0.5f);
  EXPECT_GT(ground.transform().position().x, -5.5f);
}

TEST_F(PlatformReviveTest, LeavingTheLevelInMidMotionLeavesNothingRunning) {
  Ground({-6, 3});
  StandHeroOn({-6, 3}, 0.5f);
  GameController::DoTrigger("ride", true);
  engine::Object& tween = Body("tween", {4, 5});
  auto& platform = tween.AddComponent<STMovingPlatform>();
  platform.localNodes = {{0, 0}, {3, 0}};
  platform.waitTimes = {0, 0};
  platform.autoPlay = true;
  tween.AddComponent<STPlatformCatcher>();
  tween.SetActive(true);
  Run(0.5f);
  engine::Ref<engine::Sequence> sequence = platform.sequence();
  ASSERT_TRUE(sequence);
  world.Destroy(*level);
  Frames(2);
  EXPECT_FALSE(sequence);
  GameController::DoTrigger("ride", false);
  GameController::buffHeartEvent.Raise({0, 0});
  Run(0.5f);
}

}  // namespace
}  // namespace game
