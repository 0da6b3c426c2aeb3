// The boot screen's bar and steps: 0.85 in 3 s, a crawl to 1 over 15 s, and 0.1 s to the end from wherever
// it stands once the game scene has loaded; one service a frame, the app-open step taking its frame even
// when the cached flag keeps it off; which screens count as tablets.

#include "game/scenes/loading_scene.h"

#include "game/core/assets/game_asset_manager.h"
#include "game/core/config/remote_config.h"
#include "game/core/core_fixture.h"
#include "game/services/system_controller.h"

namespace game {
namespace {

class LoadingSceneTest : public CoreTest {
 protected:
  LoadingScene& Boot() {
    engine::Object& boot = world.CreateObject("boot");
    boot.SetActive(false);
    engine::Object& bar = world.CreateObject("fill", &boot.transform());
    bar.AddComponent<engine::UiImage>().fillAmount = 0.5f;
    auto& scene = boot.AddComponent<LoadingScene>();
    scene.m_process = bar.GetComponent<engine::UiImage>();
    boot.SetActive(true);
    return scene;
  }
  float Fill(const LoadingScene& scene) { return scene.m_process->fillAmount; }
  int Frame() { return world.clocks().frameCount; }
};

TEST_F(LoadingSceneTest, TheBarCrawlsUntilTheSceneHasLoadedThenRunsToItsEndIn0_1s) {
  struct Check {
    float at, fill;
  };
  const struct {
    float loadedAt;  // seconds; below 0: never
    std::vector<Check> checks;
  } cases[] = {
      {-1, {{0, 0}, {1.5f, 0.425f}, {3, 0.85f}, {10.5f, 0.925f}, {18.1f, 1}, {25, 1}}},
      {1, {{0.99f, 0.28f}, {1.14f, 1}, {4, 1}}},  // the first run is cut short; the crawl never starts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loadedAt);
    LoadingScene& scene = Boot();
    EXPECT_EQ(Fill(scene), 0);
    float t = 0;
    bool loaded = false;
    for (const Check& check : c.checks) {
      while (t < check.at - 1e-4f) {
        if (!loaded && c.loadedAt >= 0 && t >= c.loadedAt - 1e-4f) {
          GameAssetManager::completeEvent.Raise();
          loaded = true;
        }
        Step(0.01f);
        t += 0.01f;
      }
      EXPECT_NEAR(Fill(scene), check.fill, 0.012f) << "at " << check.at;
    }
    EXPECT_EQ(scene.resourceComplete(), c.loadedAt >= 0);
    world.Destroy(scene.object());
    Step();
  }
}

TEST_F(LoadingSceneTest, OneServiceAFrameAndTheAppOpenStepTakesItsFrameEitherWay) {
  for (const bool appOpenCached : {false, true}) {
    SCOPED_TRACE(appOpenCached);
    engine::ResetStaticState();
    RemoteConfig::showAppOpen = appOpenCached;
    std::vector<std::pair<std::string, int>> seen;
    const std::pair<engine::Event<>*, const char*> steps[] = {
        {&SystemController::initAppOpenEvent, "app-open"},
        {&SystemController::initBundleEvent, "bundle"},
        {&SystemController::initFirebaseEvent, "firebase"},
        {&SystemController::initAppsflyerEvent, "appsflyer"},
        {&SystemController::initAdsEvent, "ads"}};
    for (const auto& [event, name] : steps)
      event->Add([&, name = name] { seen.emplace_back(name, Frame()); });
    const int start = Frame();
    LoadingScene& scene = Boot();
    GameAssetManager::completeEvent.Raise();  // loaded before the services are done
    Run(0.5f);
    std::vector<std::pair<std::string, int>> expected;
    if (appOpenCached) expected.emplace_back("app-open", start + 1);
    for (int i = 0; i < 4; ++i) expected.emplace_back(steps[i + 1].second, start + 2 + i);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(scene.resourceComplete());
    world.Destroy(scene.object());
    Step();
  }
}

TEST(LoadingSceneTablet, AScreenAtLeastTwiceAsWideAsHighIsNoTablet) {
  const struct {
    int width, height;
    bool tablet;
  } cases[] = {
      {2400, 1080, false}, {2160, 1080, false}, {1920, 1080, true}, {1024, 768, true}, {1, 0, false}};
  for (const auto& c : cases) EXPECT_EQ(LoadingScene::IsTablet(c.width, c.height), c.tablet) << c.width;
}

}  // namespace
}  // namespace game
