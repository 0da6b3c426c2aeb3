// The first world's playground, played by the keyboard from start to finish with the real hero: it runs,
// jumps, climbs a ledge, wall-jumps up a shaft, opens a chest with the sword, takes the coins, a heart, the
// three stars and the checkpoint, and walks into the finish gate.

#include <gtest/gtest.h>

#include "game/level/checkpoints/save_point.h"
#include "game/level/finish/home.h"
#include "game/level/pickups/chest.h"
#include "game/player/arena_fixture.h"
#include "game/player/camera/camera_movement.h"

namespace game {
namespace {

class PlaygroundTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    MainModel::levelResult.emplace();
    world.DestroyImmediate(*level);  // the arena gives way to the level
    engine::Object* playground = library->Get("levels/world1/01");
    ASSERT_NE(playground, nullptr);
    level = &world.Instantiate(*playground);
    controls = &world.CreateObject("controls", &level->transform()).AddComponent<InputController>();
    hero = world.FindComponent<STPlayerController>();
    ASSERT_NE(hero, nullptr);
    Frames(2);
    GameController::ReadyPlay();
    GameController::finishEvent.Add([this](glm::vec2, glm::vec2) { finished = true; });
  }

  /// Holds a direction until the hero is past `x` (or the time is up).
  bool RunTo(float x, float seconds = 4) {
    const bool right = x > HeroPosition().x;
    Release(right ? "left" : "right");
    Hold(right ? "right" : "left");
    const bool ok = RunUntil([&] { return right ? HeroPosition().x > x : HeroPosition().x < x; }, seconds);
    return ok;
  }
  /// Jumps, and jumps again in the air once the rise slows.
  void DoubleJump() {
    Press("space");
    RunUntil([&] { return HeroVelocity().y < 2; }, 1);
    Press("space");
  }
  std::string Where() const {
    return "hero at (" + std::to_string(HeroPosition().x) + ", " + std::to_string(HeroPosition().y) + ")";
  }

  bool finished = false;
};

TEST_F(PlaygroundTest, TheHeroRunsJumpsClimbsAndCollectsHisWayToTheFinishGate) {
  const int hearts = MainModel::totalHeart;
  // The first coins, and over the dip.
  ASSERT_TRUE(RunTo(12.6f)) << Where();
  EXPECT_GE(MainModel::gameInfo->levelCoin, 3);
  Press("space");
  // Up onto the ledge with the first star above it.
  ASSERT_TRUE(RunTo(17.6f)) << Where();
  DoubleJump();
  ASSERT_TRUE(RunUntil([&] { return hero->grounded() && HeroPosition().y > 6; }, 2)) << Where();
  ASSERT_TRUE(RunTo(21)) << Where();
  Release("left");
  Release("right");
  Press("space");  // the star hangs above the ledge's middle
  ASSERT_TRUE(RunUntil([&] { return MainModel::levelResult->point == 1; }, 1)) << Where();
  ASSERT_TRUE(RunUntil([&] { return hero->grounded(); }, 2)) << Where();
  // Down past the checkpoint, into the shaft under its left wall.
  ASSERT_TRUE(RunTo(29, 5)) << Where();
  RunUntil([&] { return hero->grounded(); }, 2);
  EXPECT_EQ(MainModel::gameInfo->savePoint, glm::vec2(28, 4));
  ASSERT_TRUE(RunTo(33.5f)) << Where();
  // Wall jumps from side to side, up to the second star and out over the right wall.
  bool towardRight = true;
  for (int jumps = 0; jumps < 12 && HeroPosition().y < 11.8f; ++jumps) {
    Press("space");
    ASSERT_TRUE(RunUntil([&] { return hero->onWall() || HeroPosition().y > 11.8f; }, 2)) << Where();
    if (HeroPosition().y > 11.8f) break;
    Release(towardRight ? "right" : "left");
    towardRight = !towardRight;
    Hold(towardRight ? "right" : "left");
  }
  Release("left");
  ASSERT_TRUE(RunTo(38.6f)) << Where();
  Release("right");
  RunUntil([&] { return hero->grounded(); }, 2);
  // The chest opens to the sword and pays its packets.
  const int before = MainModel::gameInfo->levelCoin;
  Hold("s");  // the fight button, held through a swing
  Run(0.5f);
  Release("s");
  Run(0.8f);
  EXPECT_EQ(world.FindComponent<ObjectChest>(), nullptr) << Where();
  EXPECT_GE(MainModel::gameInfo->levelCoin, before + 30);
  // The heart, the high ledge with the third star, the last coins and the gate.
  ASSERT_TRUE(RunTo(44.6f)) << Where();
  EXPECT_EQ(MainModel::totalHeart, hearts + 1);
  Release("right");
  RunUntil([&] { return std::abs(HeroVelocity().x) < 0.1f; }, 1);
  Press("space");  // straight up, then across onto the high ledge with the air jump
  RunUntil([&] { return HeroVelocity().y < 2; }, 1);
  Press("space");
  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return HeroPosition().x > 46.6f; }, 2)) << Where();
  Release("right");
  ASSERT_TRUE(RunUntil([&] { return hero->grounded() && HeroPosition().y > 7; }, 2)) << Where();
  ASSERT_TRUE(RunTo(49.5f)) << Where();
  EXPECT_EQ(MainModel::levelResult->point, 3);
  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return finished; }, 6)) << Where();
  EXPECT_GE(MainModel::gameInfo->levelCoin, 3 + 3 + 3 + 30);
}

}  // namespace
}  // namespace game
