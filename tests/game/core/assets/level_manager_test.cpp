// Loading the run's level: the test replacement, the retry with the catalogue's path, the way home when
// both fail, and the world loop.

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/assets/catalogue.h"
#include "engine/assets/content.h"
#include "engine/templates/library.h"
#include "game/core/assets/level_manager.h"
#include "game/core/config/remote_config.h"
#include "game/core/core_fixture.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"

namespace game {
namespace {

// Here levels are plain templates without bundles, so the tests deal with which path is chosen and
// not with fetching.
class LevelManagerTest : public CoreTest {
 protected:
  engine::Content content;
  std::unique_ptr<engine::TemplateLibrary> templates;
  int ready = 0, home = 0;

  // Levels named here can be loaded. A path that the configuration lists but this leaves out has
  // no address, which is how the tests make a load fail.
  void Prepare(const std::vector<std::string>& levels) {
    engine::Catalogue catalogue;
    for (const std::string& path : levels) {
      content.Put("templates/" + path + ".yaml", "name: level\n");
      // The empty bundle name means that the template comes straight from the content.
      catalogue.AddAsset({"level-" + path, path, ""});
    }
    templates = std::make_unique<engine::TemplateLibrary>(world, content);
    engine::TemplateLibrary::SetCurrent(templates.get());
    engine::AssetSystem& assets = world.System<engine::AssetSystem>();
    assets.Configure({&content, ""});
    assets.SetCatalogue(catalogue);
    Listen(GameController::levelLoadedEvent, [this] { ++ready; });
    Listen(MainController::openSceneEvent, [this](SceneType s) { home += s == SceneType::Home ? 1 : 0; });
  }
  void TearDown() override {
    // The library is still alive here and is destroyed with the fixture's members, so the global
    // pointer to it goes first.
    engine::TemplateLibrary::SetCurrent(nullptr);
    CoreTest::TearDown();
  }
  template <class E, class F>
  void Listen(E& event, F fn) {
    subscriptions.push_back(event.Add(fn));
    // The subscription is captured by value because the vector may move its elements as it grows.
    // The event is captured by reference and must outlive the fixture, as the static events do.
    removers.push_back([&event, s = subscriptions.back()] { event.Remove(s); });
  }
  // Runs after TearDown but before the members are destroyed, so the handlers are gone while the
  // counters they write to still exist.
  ~LevelManagerTest() override {
    for (auto& r : removers) r();
  }
  // The parameter hides the fixture's world, hence this->world below. Note that the run's
  // information takes the level before the world.
  LevelManager& Start(int world, int level, PlayMode mode = PlayMode::Normal) {
    MainModel::gameInfo.emplace(0, level, world, mode);
    MainModel::levelResult.emplace();
    LevelManager& manager = this->world.CreateObject("levels").AddComponent<LevelManager>();
    GameController::loadMapEvent.Raise();
    // Long enough for a failed first load and its retry, so the tests can look at the final
    // outcome straight away.
    Run(0.5f);
    return manager;
  }
  std::vector<engine::Subscription> subscriptions;
  // Events differ in type, so each removal is wrapped in a plain function that one vector can
  // hold.
  std::vector<std::function<void()>> removers;
};

TEST_F(LevelManagerTest, AFailedTestReplacementFallsBackToTheCataloguesPath) {
  engine::ExpectError("level-levels/missing");
  UseWorlds({{"levels/w1/a", "levels/w1/b"}});
  Prepare({"levels/w1/a", "levels/w1/b"});
  // World 0, level 1 is levels/w1/b, which this sends to a path that was never prepared. The first
  // load fails and the retry uses the configured path, which the run's information must then show
  // too.
  RemoteConfig::testLevels["levels/w1/b"] = "levels/missing";
  LevelManager& m = Start(0, 1);
  EXPECT_EQ(m.levelName(), "levels/w1/b");
  EXPECT_EQ(MainModel::gameInfo->levelPath, "levels/w1/b");
  ASSERT_NE(m.level(), nullptr);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(home, 0);
}

TEST_F(LevelManagerTest, WhenBothLoadsFailItGoesHomeWithNoResultLeft) {
  engine::ExpectError("level-levels/w1/a");
  UseWorlds({{"levels/w1/a"}});
  // The level is configured but has no catalogue entry, so the retry fails just like the first
  // load.
  Prepare({});
  LevelManager& m = Start(0, 0);
  EXPECT_EQ(m.level(), nullptr);
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(home, 1);
  // Start had put a result in place, so its absence shows that the failure cleared it.
  EXPECT_FALSE(MainModel::levelResult.has_value());
}

TEST_F(LevelManagerTest, TheWorldLoopLoadsAnEarlierWorldButCountsTheRealOne) {
  UseWorlds({{"levels/w1/a"}, {"levels/w2/a"}, {"levels/w3/a"}, {"levels/w4/a"}});
  Prepare({"levels/w1/a", "levels/w2/a", "levels/w3/a", "levels/w4/a"});
  // With the loop at 3, world index 3 loads from world 3 % 3 = 0, while the level count below
  // still uses the real index 3.
  RemoteConfig::worldLoopBegin = 3;
  LevelManager& m = Start(3, 0);
  EXPECT_EQ(m.levelName(), "levels/w1/a");  // world 3 modulo 3
  EXPECT_EQ(MainModel::levelResult->fakeLevelIndex, ConfigLoader::instance->GetFakeLevelIndex(0, 3));
  MainController::OpenScene(SceneType::Home);  // leaving releases the level
  Run(0.1f);
  EXPECT_EQ(m.level(), nullptr);
}

TEST_F(LevelManagerTest, BossModeCountsTheBossPosition) {
  engine::ExpectError("address level-");  // this configuration lists no boss levels
  UseWorlds({{"levels/w1/a"}});
  Prepare({"levels/w1/a"});
  Start(0, 2, PlayMode::Boss);
  // The position is counted from one, so index 2 gives 3.
  EXPECT_EQ(MainModel::levelResult->fakeLevelIndex, 3);
}

TEST_F(LevelManagerTest, WhatALevelLeavesBehindBelongsToTheLevelElseToTheTopmostObject) {
  engine::Object& screen = world.CreateObject("screen");
  engine::Object& holder = world.CreateObject("levels", &screen.transform());
  holder.AddComponent<LevelManager>();
  engine::Object& level = world.CreateObject("level", &holder.transform());
  engine::Object& map = world.CreateObject("map", &level.transform());
  engine::Object& mole = world.CreateObject("mole", &map.transform());
  // The level root is the ancestor directly below the object with the LevelManager, however deep
  // the search starts: mole, map, level, and there it stops.
  EXPECT_EQ(LevelManager::LevelRootOf(mole), &level.transform());
  EXPECT_EQ(LevelManager::LevelRootOf(map), &level.transform());
  engine::Object& loose = world.CreateObject("loose", &map.transform());
  // Moved out of the level, the object has no LevelManager above it, so the topmost ancestor is
  // the answer. The screen itself has no parent and gets null.
  loose.transform().SetParent(&screen.transform());
  EXPECT_EQ(LevelManager::LevelRootOf(loose), &screen.transform());
  EXPECT_EQ(LevelManager::LevelRootOf(screen), nullptr);
}

}  // namespace
}  // namespace game
