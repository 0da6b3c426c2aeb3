// The home screen and its dialogs drawn at 4:3, 16:9 and 21:9: every button that shows lies wholly on the
// screen and overlaps no other. The pictures are left in the temporary folder's verov-shots/ to look at.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/display.h"
#include "engine/render/draw_pass.h"
#include "engine/ui/button.h"
#include "game/core/util/dates.h"
#include "game/scenes/home_fixture.h"
#include "game/ui/popup_daily_reward.h"

namespace game {
namespace {

struct Rect {
  std::string name;
  glm::vec2 min, max;
};

class HomeLayoutTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    MainModel::newBossUnlock = "";
  }

  /// Draws what shows now at a size and checks its buttons; the picture is kept under `name`.
  void Check(const std::string& name, glm::ivec2 size) {
    engine::DisplayOptions options;
    options.window = false;
    options.size = size;
    Run(0.5f);
    engine::Display display(options);
    display.Attach(world);
    Step();
    std::vector<Rect> shown;
    for (engine::Button* button : canvas->GetComponentsInChildren<engine::Button>()) {
      glm::vec2 min, max;
      if (!button->IsInteractable() || !display.pass().InterfaceBounds(button->object(), min, max)) continue;
      if (button->object().name().starts_with("cheat-")) continue;  // the hidden gesture draws nothing
      shown.push_back({button->object().Path(), min, max});
    }
    const std::string where = name + " at " + std::to_string(size.x) + "x" + std::to_string(size.y);
    EXPECT_GE(shown.size(), 2u) << where;
    for (size_t i = 0; i < shown.size(); ++i) {
      const Rect& a = shown[i];
      EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max.x <= size.x && a.max.y <= size.y)
          << where << ": " << a.name << " leaves the screen";
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Rect& b = shown[j];
        const bool apart =
            a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
        // A dialog's buttons lie over the screen's; only buttons of one layer must keep apart.
        if (Layer(a.name) == Layer(b.name)) {
          EXPECT_TRUE(apart) << where << ": " << a.name << " and " << b.name;
        }
      }
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "verov-shots";
    std::filesystem::create_directories(folder);
    display.Screenshot(folder /
                       (name + "-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png"));
  }
  static std::string Layer(const std::string& path) {
    const size_t popup = path.find("popup-manager/");
    return popup == std::string::npos ? "home" : path.substr(0, path.find('/', popup + 14));
  }

  static constexpr glm::ivec2 kSizes[] = {{1024, 768}, {1920, 1080}, {2520, 1080}};
};

TEST_F(HomeLayoutTest, TheScreenAndItsResultsFitFromFourThirdsToUltraWide) {
  ConfigLoader::SetMapLevel(2);
  for (glm::ivec2 size : kSizes) {
    MainModel::levelResult.reset();
    OpenHome();
    Ready();
    Check("home", size);

    MainController::UpdateCoin(30 * 5);  // the run's coins, credited
    MainModel::levelResult = Won(8, 30, 2);
    OpenHome();
    Ready();
    Run(2.5f);
    Check("home-win", size);

    LevelResult lost = Won(8);
    lost.isComplete = false;
    MainModel::levelResult = lost;
    OpenHome();
    Ready();
    Check("home-fail", size);
  }
}

TEST_F(HomeLayoutTest, TheDialogsFitFromFourThirdsToUltraWide) {
  for (glm::ivec2 size : kSizes) {
    OpenHome();
    Ready();
    Store().DeleteKey(PopupDailyReward::KEY_TIME);  // due, so that the claim button shows
    MainController::OpenPopup(PopupType::DailyReward, false);
    Check("daily-reward", size);
    MainController::ClosePopup(PopupType::DailyReward);
    Run(0.3f);
    MainController::OpenPopup(PopupType::UpgradeStats, false);
    Check("upgrade-stats", size);
    MainController::ClosePopup(PopupType::UpgradeStats);
    Run(0.3f);
    for (PopupType prompt : {PopupType::WatchAds, PopupType::WatchAdsStars, PopupType::Update}) {
      MainController::OpenPopup(prompt, false);
      Check(EnumName(prompt), size);
      MainController::ClosePopup(prompt);
      Run(0.3f);
    }
    ClaimedToday();
  }
}

}  // namespace
}  // namespace game
