#pragma once
// The game screen from the real content on a canvas before the main camera, with the real configuration in
// the catalogue, the sound service and the popup manager beside it, and the stand-ins of the outside
// services (the ads manager started on them when a test asks). No level is loaded: the world's loader is
// taken out before the screen starts, so tests raise the run's events themselves. The overlay's
// continuations run at once, as if its bars had closed.

#include <string>
#include <vector>

// First: the input header must come before the skeleton's.
#include "game/services/services_fixture.h"

#include "engine/assets/content.h"
#include "engine/templates/library.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"
#include "game/scenes/game_play_scene.h"
#include "game/services/ads_manager.h"
#include "game/services/system_controller.h"
#include "game/ui/popup_manager.h"

namespace game {

class GameScreenTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    std::string error;
    ASSERT_TRUE(engine::Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
    library = std::make_unique<engine::TemplateLibrary>(world, engine::Content::Game());
    engine::TemplateLibrary::SetCurrent(library.get());
    Make();
    MainModel::currentSkin = std::string(GameConstant::DEFAULT_SKIN);
    catalogue = &world.CreateObject("catalogue").AddComponent<ConfigLoader>();
    catalogue->config = library->Get("config/game")->GetComponent<GameConfigObject>();
    catalogue->upgradeConfig = library->Get("config/upgrades")->GetComponent<UpgradeConfig>();
    world.Instantiate(*library->Get("services/sound-manager"));
    engine::Object& camera = world.CreateObject("camera");
    camera.transform().SetPosition(glm::vec3(0, 0, -10));
    camera.AddComponent<engine::Camera>().main = true;
    canvas = &world.CreateObject("canvas");
    canvas->AddComponent<engine::Canvas>();
    ear = &world.CreateObject("ear").AddComponent<engine::Component>();
    ear->Listen(MainController::sceneTransitionEvent, [](bool, std::function<void()> done) {
      if (done) done();
    });
    ear->Listen(MainController::openSceneEvent, [this](SceneType scene) { opened.push_back(scene); });
    ear->Listen(GameController::quitEvent, [this](QuitGameReason reason, bool force) {
      quits.push_back({reason, force});
    });
  }
  void TearDown() override {
    engine::TemplateLibrary::SetCurrent(nullptr);
    ServicesTest::TearDown();
  }

  /// Starts the ads manager on the stand-ins, as the boot does.
  AdsManager& StartAds() {
    AdsManager& ads = Place<AdsManager>("ads-manager");
    SystemController::InitAds();
    Frames(1.2f);
    return ads;
  }

  /// A run of the configured world at (world, level), the frontier at (frontierWorld, frontierLevel).
  void PlayAt(int worldIndex, int level, int frontierWorld, int frontierLevel,
              PlayMode mode = PlayMode::Normal) {
    ConfigLoader::SetWorldLevel(frontierWorld);
    ConfigLoader::SetMapLevel(frontierLevel);
    MainModel::InitGameInfo(level, worldIndex, mode);
  }

  /// The popup manager over the screen.
  PopupManager& Popups() {
    if (!popups) popups = &world.Instantiate(*library->Get("ui/popup-manager"), &canvas->transform());
    return *popups->GetComponent<PopupManager>();
  }

  /// The screen, started (its first frame has run).
  GamePlayScene& Screen() {
    engine::Object& holder = world.CreateObject("holder", &canvas->transform());
    holder.SetActive(false);
    engine::Object& made = world.Instantiate(*library->Get("screens/game"), &holder.transform());
    world.DestroyImmediate(made.transform().Find("world/levels")->object());
    made.transform().SetParent(&canvas->transform(), false);
    world.Destroy(holder);
    screen = made.GetComponent<GamePlayScene>();
    Frame();
    return *screen;
  }

  engine::Object& Child(const std::string& path) {
    engine::Transform* found = screen->transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found->object();
  }
  engine::UiText& Text(const std::string& path) { return *Child(path).GetComponent<engine::UiText>(); }
  engine::UiImage& Image(const std::string& path) { return *Child(path).GetComponent<engine::UiImage>(); }

  std::unique_ptr<engine::TemplateLibrary> library;
  engine::Ref<engine::Object> canvas;
  engine::Ref<engine::Object> popups;
  engine::Ref<engine::Component> ear;
  engine::Ref<GamePlayScene> screen;
  std::vector<SceneType> opened;
  std::vector<std::pair<QuitGameReason, bool>> quits;
};

}  // namespace game
