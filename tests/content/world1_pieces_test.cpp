// The first world's pieces from content, with the real hero: the finish gate's opening, wheel and finish,
// the playground's stars and sign, and the camera that follows the hero across it.

#include <gtest/gtest.h>

#include "game/core/audio/sound_manager.h"
#include "game/level/finish/home.h"
#include "game/level/pickups/coin_burst.h"
#include "game/level/pickups/star.h"
#include "game/player/arena_fixture.h"
#include "game/player/camera/camera_movement.h"

namespace game {
namespace {

class World1PiecesTest : public ArenaTest {
 protected:
  engine::Object& Spawn(std::string_view name, glm::vec2 at) {
    engine::Object* t = library->Get(name);
    EXPECT_NE(t, nullptr) << name;
    return world.Instantiate(*t, glm::vec3(at, 0), &level->transform());
  }
  std::string GateAnimation(const ObjectHome& gate) const {
    const engine::TrackEntry* e = gate.m_spine->state().GetCurrent(0);
    return e ? e->name() : "";
  }
  int WheelLoops(const ObjectHome& gate) const {
    int loops = 0;
    for (auto* source : gate.object().GetComponentsInChildren<engine::AudioSource>()) loops += source->loop;
    return loops;
  }
};

TEST_F(World1PiecesTest, TheGateOpensAndClosesWithTheHeroNearItAndFinishesOnceAtItsDoor) {
  Spawn("services/sound-manager", {0, 0});
  ObjectHome& gate = *Spawn("finish/gate", {5.5f, 0.5f}).GetComponent<ObjectHome>();
  int finishes = 0;
  GameController::finishEvent.Add([&](glm::vec2, glm::vec2) { ++finishes; });
  Frames(2);
  EXPECT_EQ(GateAnimation(gate), "idle");
  for (int visit = 0; visit < 2; ++visit) {
    Hold("right");
    ASSERT_TRUE(RunUntil([&] { return GateAnimation(gate) == "open"; }, 2));
    Release("right");
    ASSERT_TRUE(RunUntil([&] { return GateAnimation(gate) == "open2"; }, 2));
    EXPECT_EQ(WheelLoops(gate), 1);  // the second opening replaced the first loop
    Hold("left");
    ASSERT_TRUE(RunUntil([&] { return GateAnimation(gate) == "close"; }, 2));
    Release("left");
    Run(0.3f);
  }
  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return finishes > 0; }, 4));
  EXPECT_TRUE(gate.stopped());
  EXPECT_EQ(WheelLoops(gate), 0);  // the finish stops the wheel
  Run(2);
  EXPECT_EQ(finishes, 1);
  EXPECT_NE(GateAnimation(gate), "close");
}

TEST_F(World1PiecesTest, LoopingSoundsEndWithTheGateAndTheCameraThatKeepThem) {
  Spawn("services/sound-manager", {0, 0});
  ObjectHome& gate = *Spawn("finish/gate", {-10, 0.5f}).GetComponent<ObjectHome>();
  engine::Object& rig = Spawn("camera/rig", {0, 0});
  auto* camera = rig.GetComponentInChildren<STCameraMovement>();
  ASSERT_NE(camera, nullptr);
  Frames(2);
  gate.Open();
  GameController::UpdateWeather(Weather::Rain);
  GameController::UpdateWeather(Weather::Rain);  // one rain sound only
  ASSERT_TRUE(RunUntil([&] { return gate.wheelPlaying(); }, 2));
  auto loops = [&] {
    int n = 0;
    for (auto* source : world.FindComponents<engine::AudioSource>()) n += source->isPlaying() && source->loop;
    return n;
  };
  EXPECT_EQ(loops(), 2);
  world.Destroy(gate.object());
  Frames(1);
  EXPECT_EQ(loops(), 1);
  world.Destroy(rig);
  Frames(1);
  EXPECT_EQ(loops(), 0);
}

TEST_F(World1PiecesTest, ThePlaygroundHoldsThreeStarsAtLoadItsSignAndACameraThatFollows) {
  world.DestroyImmediate(*level);  // the arena and its hero give way to the level's
  engine::Object* source = library->Get("levels/world1/01");
  ASSERT_NE(source, nullptr);
  engine::Object& playground = world.Instantiate(*source);
  auto stars = playground.GetComponentsInChildren<STObjectStar>();
  EXPECT_EQ(stars.size(), 3u);
  for (auto* s : stars) EXPECT_TRUE(s->object().CompareTag("star"));
  Frames(3);
  auto* sign = playground.transform().Find("sign/text");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->object().GetComponent<engine::TextRenderer>()->text, "Tutorial");  // the first level of all

  auto* camera = playground.GetComponentInChildren<STCameraMovement>();
  ASSERT_NE(camera, nullptr);
  auto* newHero = playground.GetComponentInChildren<STPlayerController>();
  ASSERT_NE(newHero, nullptr);
  EXPECT_EQ(camera->m_player.get(), &newHero->transform());
  GameController::ReadyPlay();
  newHero->transform().SetPosition(glm::vec2(20, 3));
  Run(2);
  EXPECT_NEAR(camera->transform().position().x, 20, 0.2f);
  // The background's layers cover the view wherever it looks.
  for (const auto& layer : camera->parallaxes()) EXPECT_TRUE(layer->isActiveAndEnabled());
}

TEST_F(World1PiecesTest, ABossesCoinsScatterWhenSwitchedOnAndAllReachTheHero) {
  engine::Object& burst = Spawn("pickups/coin-burst-boss", {2, 3});
  auto* coins = burst.GetComponent<STObjectCoinPhysics>();
  ASSERT_NE(coins, nullptr);
  coins->UpdateCoin(100);  // a boss of 100 displayed coins
  EXPECT_EQ(coins->m_numberCoin, 20);
  burst.SetActive(true);
  Frames(1);
  EXPECT_EQ(coins->m_coins.size(), 20u);
  Run(3.5f);
  EXPECT_EQ(MainModel::gameInfo->levelCoin, 20);
}

// Every level of every world: one hero, one camera rig, and at most three stars, all there at load (the run
// counts the active ones when the level is ready).
TEST_F(World1PiecesTest, EveryLevelHoldsOneHeroOneCameraAndAtMostThreeStarsAtLoad) {
  world.DestroyImmediate(*level);
  int levels = 0;
  for (const std::string& name : library->Names()) {
    if (name.rfind("levels/", 0) != 0 || name.find('/', 7) == std::string::npos) continue;
    engine::Object* source = library->Get(name);
    ASSERT_NE(source, nullptr) << name;
    engine::Object& copy = world.Instantiate(*source);
    EXPECT_EQ(copy.GetComponentsInChildren<STPlayerController>().size(), 1u) << name;
    EXPECT_EQ(copy.GetComponentsInChildren<STCameraMovement>().size(), 1u) << name;
    const auto stars = copy.GetComponentsInChildren<STObjectStar>(true);
    EXPECT_LE(stars.size(), 3u) << name;
    for (auto* star : stars) EXPECT_TRUE(star->object().activeInHierarchy()) << name;
    world.DestroyImmediate(copy);
    ++levels;
  }
  EXPECT_GE(levels, 1);
}

}  // namespace
}  // namespace game
