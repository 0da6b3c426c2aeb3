// The start of the real program on the built content: the boot screen starts the services one a frame and
// lets the game scene in once it has loaded; the first screen opens behind the overlay; later changes of
// screen close the overlay, swap, and report ready once it is open, one screen at a time.

#include <gtest/gtest.h>

#include <functional>

#include "app/game.h"
#include "engine/base/static_state.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/core/assets/game_asset_manager.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/scenes/game_scene_manager.h"
#include "game/scenes/loading_scene.h"
#include "game/scenes/scene_transition.h"
#include "game/services/system_controller.h"
#include "support/temp_folder.h"

namespace game {
namespace {

class BootFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::ResetStaticState();
    app::Game::Setup setup;
    setup.window = false;
    setup.options.dataDir = folder.path() / "data";
    ASSERT_EQ(game.Start(setup), 0);
    const std::pair<engine::Event<>*, int*> steps[] = {{&SystemController::initAppOpenEvent, &appOpen},
                                                       {&SystemController::initBundleEvent, &bundle},
                                                       {&SystemController::initFirebaseEvent, &firebase},
                                                       {&SystemController::initAppsflyerEvent, &appsflyer},
                                                       {&SystemController::initAdsEvent, &ads},
                                                       {&GameAssetManager::completeEvent, &complete},
                                                       {&SystemController::initInappUpdateEvent, &update}};
    for (const auto& [event, frame] : steps) event->Add([this, frame = frame] { *frame = Frame(); });
    MainController::readySceneEvent.Add([this](SceneType scene) { ready.push_back(scene); });
  }
  void TearDown() override {
    game.Stop();
    engine::ResetStaticState();
  }

  int Frame() { return game.world().clocks().frameCount; }
  void Step() { game.Frame(1.0f / 60); }
  bool RunUntil(const std::function<bool()>& condition, int frames = 600) {
    for (int i = 0; i < frames && !condition(); ++i) Step();
    return condition();
  }
  GameSceneManager* Manager() { return game.world().FindComponent<GameSceneManager>(); }
  bool Shown(SceneType scene) {
    GameSceneManager* manager = Manager();
    return manager && manager->readyScene() == scene;
  }
  engine::Object& Screens() { return Manager()->object(); }
  SceneTransition& Overlay() { return *game.world().FindComponent<SceneTransition>(); }
  engine::Object& UiCamera() { return *game.world().Find("ui-camera"); }

  TempFolder folder;
  app::Game game;
  int appOpen = -1, bundle = -1, firebase = -1, appsflyer = -1, ads = -1, complete = -1, update = -1;
  std::vector<SceneType> ready;
};

TEST_F(BootFlowTest, TheBootStartsAServiceAFrameAndLetsTheGameSceneInOnceItHasLoaded) {
  float fill = 0;
  int bootGone = -1;
  ASSERT_TRUE(RunUntil([&] {
    if (auto* boot = game.world().FindComponent<LoadingScene>()) {
      fill = boot->m_process->fillAmount;
    } else if (bootGone < 0) {
      bootGone = Frame();
    }
    return Shown(SceneType::Game);
  }));
  EXPECT_EQ(appOpen, -1);  // the cached remote flag is off on a first run
  EXPECT_GE(bundle, 1);
  EXPECT_EQ(firebase, bundle + 1);
  EXPECT_EQ(appsflyer, bundle + 2);
  EXPECT_EQ(ads, bundle + 3);
  EXPECT_GE(complete, 0);
  // From the frame after the last service on, the bar runs to its end in 0.1 s, then the game scene comes in.
  EXPECT_GE(bootGone, std::max(ads + 1, complete) + 6);
  EXPECT_GT(fill, 0.8f);

  // Straight into the game (the remote default), which opened the overlay and then reported ready.
  EXPECT_EQ(ready, std::vector<SceneType>{SceneType::Game});
  EXPECT_EQ(MainModel::currentSceneType, SceneType::Game);
  EXPECT_FALSE(Overlay().isClose());
  ASSERT_EQ(Screens().children().size(), 1u);
  EXPECT_EQ(Screens().children()[0]->name(), "game");
  ASSERT_NE(engine::Camera::Main(), nullptr);
  EXPECT_EQ(engine::Camera::Main()->object().parent(), Screens().children()[0].get());
  EXPECT_TRUE(UiCamera().activeSelf());  // no run of the normal mode yet: the interface camera stays

  // The services of the boot live on at the root.
  for (engine::Component* service : std::initializer_list<engine::Component*>{
           ConfigLoader::instance.get(), GameAssetManager::api.get(), SoundManager::s_api.get()}) {
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->object().parent(), nullptr) << service->Describe();
  }
}

TEST_F(BootFlowTest, AChangeOfScreenSwapsBehindTheOverlayAndASupersededScreenNeverStays) {
  ASSERT_TRUE(RunUntil([&] { return Shown(SceneType::Game); }));
  bool coveredAtRequest = false;
  MainController::openSceneEvent.Add([&](SceneType) { coveredAtRequest = Overlay().isClose(); });
  MainController::DoSceneTrasition(false, [] { MainController::OpenScene(SceneType::Home); });
  ASSERT_TRUE(RunUntil([&] { return Shown(SceneType::Home); }));
  EXPECT_TRUE(coveredAtRequest);
  EXPECT_FALSE(Overlay().isClose());
  ASSERT_EQ(Screens().children().size(), 1u);
  EXPECT_EQ(Screens().children()[0]->name(), "home");
  EXPECT_TRUE(UiCamera().activeSelf());
  EXPECT_EQ(MainModel::currentSceneType, SceneType::Home);

  // The store is asked for an update a second after the first home screen, once.
  const int homeFrame = Frame();
  RunUntil([&] { return update >= 0; }, 90);
  EXPECT_GE(update - homeFrame, 59);
  EXPECT_LE(update - homeFrame, 62);

  // A request for the game is superseded while its screen is on its way: only the home screen stands.
  ready.clear();
  MainController::OpenScene(SceneType::Game);
  Step();  // the game screen's instantiation has been asked for
  MainController::OpenScene(SceneType::Home);
  ASSERT_TRUE(RunUntil([&] { return Shown(SceneType::Home); }));
  for (int i = 0; i < 30; ++i) Step();
  ASSERT_EQ(Screens().children().size(), 1u);
  EXPECT_EQ(Screens().children()[0]->name(), "home");
  EXPECT_EQ(ready, std::vector<SceneType>{SceneType::Home});
  EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace
}  // namespace game
