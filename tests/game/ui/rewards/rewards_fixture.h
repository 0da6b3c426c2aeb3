#pragma once
// The reward dialogs from the real templates, opened through the real popup manager over the game screen's
// fixture (real content and configuration, the stand-ins of the outside services), with a set calendar.
// Videos are watched to their reward unless a test turns them off before starting the ads.

#include <stdexcept>
#include <string>
#include <vector>

#include "game/scenes/game_screen_fixture.h"

#include "engine/scene/time.h"
#include "engine/ui/button.h"

namespace game {

class RewardsTest : public GameScreenTest {
 protected:
  void SetUp() override {
    SetDate("2026-03-10T12:00:00");
    GameScreenTest::SetUp();
    ear->Listen(MainController::openPopupEvent, [this](PopupType type, bool) { asked.push_back(type); });
    ear->Listen(MainController::closePopupEvent, [this](PopupType type) { closed.push_back(type); });
  }

  static void SetDate(const std::string& when) {
    engine::DateTime d;
    engine::Clock::ParseDateTime(when, d);
    engine::Clock::FixNow(d);
  }

  /// Opens the dialog of the type through the manager and runs its first frames; returns the component.
  template <class T>
  T& Open(PopupType type) {
    if (!ads) ads = &StartAds();
    Popups();
    MainController::OpenPopup(type, false);
    Frame();
    Frame();
    engine::Object* dialog = Popups().Find(type);
    if (!dialog) throw std::runtime_error("the dialog did not open");
    return *dialog->GetComponent<T>();
  }

  /// A video's card shown and closed after its reward.
  void WatchVideo() { Frames(5); }

  static engine::Object& Under(engine::Component& c, const std::string& path) {
    engine::Transform* t = c.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->object();
  }
  static std::string TextOf(engine::Component& c, const std::string& path) {
    return Under(c, path).GetComponent<engine::UiText>()->text;
  }
  static bool ShownAt(engine::Component& c, const std::string& path) {
    return Under(c, path).activeInHierarchy();
  }
  /// Clicks the button as a press would.
  static void Press(engine::Component& c, const std::string& path) {
    auto* button = Under(c, path).GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->interactable) << path;
    button->onClick.Invoke();
  }

  engine::Ref<AdsManager> ads;
  std::vector<PopupType> asked;
  std::vector<PopupType> closed;
};

}  // namespace game
