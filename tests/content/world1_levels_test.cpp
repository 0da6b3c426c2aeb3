// The first world's levels, each played by the keyboard from its start to the finish gate with the real hero
// and physics: the route proves the level winnable and takes its three stars on the way.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/level/pickups/chest.h"
#include "game/monsters/sporespike.h"
#include "game/monsters/undead_wanderer.h"
#include "game/player/arena_fixture.h"

namespace game {
namespace {

class World1LevelsTest : public ArenaTest {
 protected:
  void Load(const std::string& name) {
    MainModel::levelResult.emplace();
    world.DestroyImmediate(*level);  // the arena gives way to the level
    engine::Object* source = library->Get(name);
    ASSERT_NE(source, nullptr) << name;
    level = &world.Instantiate(*source);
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
    return RunUntil([&] { return right ? HeroPosition().x > x : HeroPosition().x < x; }, seconds);
  }
  bool Land(float seconds = 2) {
    Frames(2);
    return RunUntil([&] { return hero->grounded(); }, seconds);
  }
  /// Runs right to `x` (at once if he is past it), jumps there and lands.
  bool JumpAt(float x) {
    Hold("right");
    if (x > HeroPosition().x && !RunTo(x)) return false;
    Press("space");
    return Land();
  }
  /// Jumps, and jumps again in the air once the rise slows.
  void DoubleJump() {
    Press("space");
    RunUntil([&] { return HeroVelocity().y < 2; }, 1);
    Press("space");
  }
  /// Jumps twice up onto a ledge whose face is just ahead, letting go of the run once over its edge `x`.
  bool ClimbLedge(float x, float top) {
    DoubleJump();
    if (!RunUntil([&] { return HeroPosition().x > x + 0.6f && HeroPosition().y > top; }, 2)) return false;
    Release("right");
    return RunUntil([&] { return hero->grounded(); }, 2) && HeroPosition().y > top;
  }
  /// Wall jumps from side to side up a shaft the hero stands in, pressed against its right wall, until his
  /// feet are above `top`.
  bool ClimbShaft(float top) {
    bool towardRight = true;
    for (int jumps = 0; jumps < 12 && HeroPosition().y < top; ++jumps) {
      Press("space");
      if (!RunUntil([&] { return hero->onWall() || HeroPosition().y > top; }, 2)) return false;
      if (HeroPosition().y > top) break;
      Release(towardRight ? "right" : "left");
      towardRight = !towardRight;
      Hold(towardRight ? "right" : "left");
    }
    Release("left");
    return HeroPosition().y > top;
  }
  /// Stands and swings the weapon (the fight key, held) for a while.
  void Swing(float seconds) {
    Release("right");
    Release("left");
    Hold("s");
    Run(seconds);
    Release("s");
  }
  bool Finish(float seconds = 6) {
    Hold("right");
    return RunUntil([&] { return finished; }, seconds);
  }
  /// Walks up to the first monster of type T and swings at it, a swing every 0.4 s, closing in again
  /// whenever a hit knocks it beyond `reach`, until it dies.
  template <class T>
  bool Fight(float reach = 1.6f, float seconds = 6) {
    engine::Ref<T> ref(world.FindComponent<T>());
    if (!ref) return false;
    int frame = 0;
    const bool dead = RunUntil(
        [&] {
          if (!ref || ref->isDead()) return true;
          const bool near = ref->transform().position().x - HeroPosition().x <= reach;
          if (near) {
            Release("right");
            if (frame % 24 == 0) Hold("s");
            if (frame % 24 == 18) Release("s");
            ++frame;
          } else {
            Release("s");
            Hold("right");
            frame = 0;
          }
          return false;
        },
        seconds);
    Release("s");
    Release("right");
    if (!dead) ADD_FAILURE() << "monster at " << ref->transform().position().x << " hp " << ref->currentHP();
    return dead;
  }
  /// Runs right until a monster of type T is within `reach` ahead, then jumps over it and lands.
  template <class T>
  bool JumpOver(float reach) {
    auto* monster = world.FindComponent<T>();
    if (monster == nullptr) return false;
    engine::Ref<T> ref(monster);
    Hold("right");
    if (!RunUntil([&] { return ref->transform().position().x - HeroPosition().x < reach; }, 4)) return false;
    Press("space");
    return Land();
  }
  int Stars() const { return MainModel::levelResult->point; }
  std::string Where() const {
    return "hero at (" + std::to_string(HeroPosition().x) + ", " + std::to_string(HeroPosition().y) + ")";
  }

  bool finished = false;
};

TEST_F(World1LevelsTest, TheTutorialIsPlayedControlByControlToTheFinishGate) {
  Load("levels/world1/01");
  const int hearts = MainModel::totalHeart;
  // Run, jump the low block, jump the dip for the first star.
  ASSERT_TRUE(JumpAt(17)) << Where();
  EXPECT_GE(MainModel::gameInfo->levelCoin, 3);
  ASSERT_TRUE(JumpAt(24)) << Where();
  EXPECT_EQ(Stars(), 1) << Where();
  // Twice up onto the ledge, its star, and down past the checkpoint.
  ASSERT_TRUE(RunTo(32.6f)) << Where();
  DoubleJump();
  ASSERT_TRUE(RunUntil([&] { return hero->grounded() && HeroPosition().y > 6; }, 2)) << Where();
  ASSERT_TRUE(RunTo(46)) << Where();
  EXPECT_EQ(Stars(), 2) << Where();
  EXPECT_EQ(MainModel::gameInfo->savePoint, glm::vec2(45, 4));
  // Into the shaft under its left wall, and up its walls to the third star.
  ASSERT_TRUE(RunTo(52.5f)) << Where();
  ASSERT_TRUE(ClimbShaft(11.8f)) << Where();
  ASSERT_TRUE(RunTo(57.6f)) << Where();
  Release("right");
  Land();
  EXPECT_EQ(Stars(), 3) << Where();
  // The chest opens to the weapon; the heart, and the gate.
  ASSERT_TRUE(RunTo(59.6f)) << Where();
  const int before = MainModel::gameInfo->levelCoin;
  Swing(0.5f);
  Run(0.8f);
  EXPECT_EQ(world.FindComponent<ObjectChest>(), nullptr) << Where();
  EXPECT_GE(MainModel::gameInfo->levelCoin, before + 30);
  ASSERT_TRUE(Finish()) << Where();
  EXPECT_EQ(MainModel::totalHeart, hearts + 1);
}

TEST_F(World1LevelsTest, TheSecondLevelPassesTheThreeMonstersToTheFinishGate) {
  Load("levels/world1/02");
  ASSERT_TRUE(JumpAt(11.6f)) << Where();
  // The wanderer falls to the weapon; up onto the block, over the spore pit by its platform.
  ASSERT_TRUE(Fight<STMonsterUndeadWanderer>()) << Where();
  ASSERT_TRUE(JumpAt(27.5f)) << Where();
  ASSERT_TRUE(JumpAt(34.2f)) << Where();
  EXPECT_EQ(Stars(), 1) << Where();
  ASSERT_TRUE(JumpAt(41.2f)) << Where();
  ASSERT_GT(HeroPosition().x, 45.5f) << Where();
  // The checkpoint, and over the bone pig's hollow from platform to platform.
  ASSERT_TRUE(JumpAt(56.8f)) << Where();
  EXPECT_EQ(MainModel::gameInfo->savePoint, glm::vec2(52, 4));
  ASSERT_TRUE(JumpAt(0)) << Where();
  ASSERT_TRUE(JumpAt(0)) << Where();
  ASSERT_GT(HeroPosition().x, 72.5f) << Where();
  EXPECT_EQ(Stars(), 2) << Where();
  // The chest, the high ledge's star and the gate.
  Swing(0.5f);
  Run(0.8f);
  EXPECT_EQ(world.FindComponent<ObjectChest>(), nullptr) << Where();
  ASSERT_TRUE(RunTo(78.6f)) << Where();
  ASSERT_TRUE(ClimbLedge(79.5f, 6.4f)) << Where();
  ASSERT_TRUE(Finish()) << Where();
  EXPECT_EQ(Stars(), 3);
}

TEST_F(World1LevelsTest, TheThirdLevelClimbsFightsAndHopsToTheFinishGate) {
  Load("levels/world1/03");
  // Up the two steps and over the dip onto the spore stretch; over the sporespike and the next pit.
  ASSERT_TRUE(JumpAt(11.5f)) << Where();
  ASSERT_TRUE(JumpAt(0)) << Where();
  ASSERT_GT(HeroPosition().y, 6) << Where();
  ASSERT_TRUE(JumpAt(20.2f)) << Where();
  ASSERT_TRUE(JumpOver<STMonsterSporespike>(2.5f)) << Where();
  ASSERT_TRUE(JumpAt(33.2f)) << Where();
  // The wanderer, the block, the checkpoint and up the shaft for the first star.
  ASSERT_TRUE(Fight<STMonsterUndeadWanderer>()) << Where();
  ASSERT_TRUE(JumpAt(48)) << Where();
  ASSERT_TRUE(RunTo(59.5f, 5)) << Where();
  EXPECT_EQ(MainModel::gameInfo->savePoint, glm::vec2(54, 4));
  ASSERT_TRUE(ClimbShaft(11.8f)) << Where();
  ASSERT_TRUE(RunTo(64.6f)) << Where();
  Release("right");
  Land();
  EXPECT_EQ(Stars(), 1) << Where();
  // Over the pig's hollow by its platforms.
  ASSERT_TRUE(JumpAt(65.8f)) << Where();
  ASSERT_TRUE(JumpAt(0)) << Where();
  ASSERT_TRUE(JumpAt(0)) << Where();
  ASSERT_GT(HeroPosition().x, 81.5f) << Where();
  EXPECT_EQ(Stars(), 2) << Where();
  // The chest and the second wanderer, the high ledge's star, over the spore pit and to the gate.
  Swing(0.5f);
  Run(0.5f);
  EXPECT_EQ(world.FindComponent<ObjectChest>(), nullptr) << Where();
  ASSERT_TRUE(Fight<STMonsterUndeadWanderer>()) << Where();
  ASSERT_TRUE(RunTo(89.6f)) << Where();
  ASSERT_TRUE(ClimbLedge(90.5f, 6.4f)) << Where();
  ASSERT_TRUE(JumpAt(94.2f)) << Where();
  EXPECT_EQ(Stars(), 3) << Where();
  ASSERT_TRUE(Finish()) << Where();
}

}  // namespace
}  // namespace game
