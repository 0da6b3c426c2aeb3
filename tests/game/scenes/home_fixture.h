#pragma once
// The real home screen and popup manager templates under a canvas, over the hubs on the real store (the
// catalogue, the saved state and the screens' side of a run as in hubs_fixture.h). A test sets the result
// of the last run, opens home and reports it ready as the scene swap would.

#include <memory>

#include "engine/assets/content.h"
#include "engine/templates/library.h"
#include "engine/ui/canvas.h"
#include "game/core/events/hubs_fixture.h"
#include "game/core/util/dates.h"
#include "game/scenes/main_scene.h"
#include "game/ui/popup_daily_reward.h"
#include "game/ui/popup_manager.h"

namespace game {

class HomeTest : public HubsTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(engine::Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
    library = std::make_unique<engine::TemplateLibrary>(world, engine::Content::Game());
    engine::TemplateLibrary::SetCurrent(library.get());
    engine::DateTime noon;
    engine::Clock::ParseDateTime("2026-03-10T12:00:00", noon);
    engine::Clock::FixStart(noon);
    HubsTest::SetUp();
    Equip();
    ClaimedToday();
    MainController::openPopupEvent.Add([this](PopupType type, bool) { opened.push_back(type); });
  }
  void TearDown() override {
    HubsTest::TearDown();
    engine::TemplateLibrary::SetCurrent(nullptr);
  }

  /// The daily reward was taken today, so that it opens by itself only where a test wants it.
  void ClaimedToday() {
    Store().SetInt(PopupDailyReward::KEY_COUNT, 0);
    Store().SetString(PopupDailyReward::KEY_TIME, FormatSavedDate(engine::Clock::LocalNow()));
  }
  /// The hero wears what the rig of this build has.
  void Equip() { MainModel::currentWeapon = "w1"; }

  /// A new application start, the same saved state.
  void RestartHome() {
    if (home) world.DestroyImmediate(home->object());
    if (canvas) world.DestroyImmediate(*canvas);
    RestartApplication();
    Equip();
    opened.clear();
    MainController::openPopupEvent.Add([this](PopupType type, bool) { opened.push_back(type); });
  }

  /// The home screen and the popup manager as the persistent canvas holds them; not yet reported ready.
  MainScene& OpenHome() {
    if (!canvas) {
      canvas = &world.CreateObject("canvas");
      canvas->AddComponent<engine::Canvas>();
      popups = world.Instantiate(*library->Get("ui/popup-manager"), &canvas->transform())
                   .GetComponent<PopupManager>();
    }
    if (home) world.DestroyImmediate(home->object());
    engine::Object& screen = world.Instantiate(*library->Get("screens/home"));
    screen.transform().SetParent(&canvas->transform(), false);
    screen.transform().SetSiblingIndex(0);  // under the popups
    home = screen.GetComponent<MainScene>();
    Step();
    return *home;
  }
  void Ready() {
    MainController::SceneReady(SceneType::Home);
    Step();
  }

  /// A result of the last run, as the level's end leaves it.
  static LevelResult Won(int level, int coins = 10, int stars = 2, bool replay = false) {
    LevelResult r;
    r.isComplete = true;
    r.isReplay = replay;
    r.fakeLevelIndex = level;
    r.coin = coins;
    r.point = stars;
    return r;
  }

  engine::Object* Child(std::string_view path) const {
    engine::Transform* t = home->transform().Find(path);
    return t ? &t->object() : nullptr;
  }
  bool Shown(std::string_view path) const {
    engine::Object* o = Child(path);
    return o && o->activeInHierarchy();
  }

  std::unique_ptr<engine::TemplateLibrary> library;
  engine::Ref<engine::Object> canvas;
  engine::Ref<PopupManager> popups;
  engine::Ref<MainScene> home;
  std::vector<PopupType> opened;
};

}  // namespace game
