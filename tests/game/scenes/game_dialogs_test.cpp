// The game screen's dialogs from the real templates through the popup manager: the pause panel stops time
// and its buttons restore it (restart and home leave the level), the skip only at the frontier, and the
// revive panel's count and its video through the ads stand-in.

#include "game_screen_fixture.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "game/core/audio/sound_manager.h"
#include "game/scenes/panel_pause.h"
#include "game/scenes/panel_revive.h"

namespace game {
namespace {

class GameDialogsTest : public GameScreenTest {
 protected:
  /// The screen above the pause threshold, the popup manager over it and the pause panel open.
  void OpenPause(int level, int frontierLevel, PlayMode mode = PlayMode::Normal) {
    PlayAt(0, level, 1, frontierLevel, mode);
    Popups();
    Screen();
    Click("pause");
    Frames(0.3f);
  }
  void ClickOn(const engine::Object& o) {
    const glm::vec2 at = Middle(o);
    engine::Input::PointerDown(0, at);
    Frame();
    engine::Input::PointerUp(0, at);
    Frame();
  }
};

TEST_F(GameDialogsTest, PauseStopsTimeAndEveryWayOutRestoresIt) {
  const struct {
    const char* button;
    std::vector<std::pair<QuitGameReason, bool>> quits;
  } cases[] = {
      {"button-resume", {}},
      {"button-close", {}},
      {"button-restart", {{QuitGameReason::Restart, true}}},
      {"button-home", {{QuitGameReason::Back, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    OpenPause(0, 0);
    ASSERT_NE(Popups().Find(PopupType::Pause), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(MainModel::paused);
    const float gameTime = engine::Time::time();
    Frames(0.5f);
    EXPECT_EQ(engine::Time::time(), gameTime);  // game time stands still

    quits.clear();
    Click(c.button);
    Frames(0.3f);
    EXPECT_EQ(Popups().Find(PopupType::Pause), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(MainModel::paused);
    EXPECT_EQ(quits, c.quits);
    EXPECT_EQ(MainModel::levelResult.has_value(), std::string(c.button) != "button-home");
    world.Destroy(screen->object());
    Frame();
  }
}

TEST_F(GameDialogsTest, TheSkipButtonWorksOnlyAtTheFrontierOfANormalRun) {
  const struct {
    const char* name;
    int level, frontierLevel;
    PlayMode mode;
    bool skip;
  } cases[] = {
      {"the frontier", 1, 1, PlayMode::Normal, true},
      {"a replay", 0, 1, PlayMode::Normal, false},
      {"a boss fight", 1, 1, PlayMode::Boss, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The frontier's world is the run's own here, so that only the level and the mode differ.
    ConfigLoader::SetWorldLevel(0);
    ConfigLoader::SetMapLevel(c.frontierLevel);
    MainModel::InitGameInfo(c.level, 0, c.mode);
    Popups();
    MainController::OpenPopup(PopupType::Pause, true);
    Frames(0.3f);
    engine::Button* skip = Find("button-skip")->GetComponent<engine::Button>();
    EXPECT_EQ(skip->interactable, c.skip);
    EXPECT_EQ(PanelPause::CanSkip(), c.skip);
    MainController::ClosePopup(PopupType::Pause);
    Frames(0.3f);
  }
}

TEST_F(GameDialogsTest, TheMusicSwitchIsSavedAtOnce) {
  OpenPause(0, 0);
  EXPECT_TRUE(SoundManager::IsMusicOn());
  engine::Transform& panel = Popups().Find(PopupType::Pause)->transform();
  ClickOn(panel.Find("panel/music/toggle")->object());
  EXPECT_FALSE(SoundManager::IsMusicOn());
  EXPECT_EQ(store.GetInt("music-setting", 1), 0);
  ClickOn(panel.Find("panel/sound/toggle")->object());
  EXPECT_FALSE(SoundManager::IsSoundOn());
}

TEST_F(GameDialogsTest, TheReviveCountFailsTheLevelAfterTenSeconds) {
  PlayAt(0, 1, 0, 1);
  Popups();
  Screen();
  MainController::OpenPopup(PopupType::ReviveStick, true);
  Frame();
  engine::UiText& time = *Popups()
                              .Find(PopupType::ReviveStick)
                              ->transform()
                              .Find("panel/time")
                              ->object()
                              .GetComponent<engine::UiText>();
  EXPECT_EQ(time.text, "(10)");
  Frames(9.5f);
  EXPECT_EQ(time.text, "(1)");
  EXPECT_TRUE(quits.empty());
  Frames(0.6f);
  EXPECT_EQ(quits, (std::vector<std::pair<QuitGameReason, bool>>{{QuitGameReason::Fail, true}}));
  ASSERT_TRUE(MainModel::levelResult.has_value());
  EXPECT_FALSE(MainModel::levelResult->isComplete);
  Frames(0.3f);
  EXPECT_EQ(Popups().Find(PopupType::ReviveStick), nullptr);
}

TEST_F(GameDialogsTest, AWatchedVideoRevivesAndAClosedPanelFailsAtOnce) {
  StartAds();
  PlayAt(0, 1, 0, 1);
  GameController::SavePoint({4, 2});
  Popups();
  Screen();
  int buffs = 0;
  ear->Listen(GameController::updateRevivalCameraEvent, [&](glm::vec3) { ++buffs; });
  MainController::OpenPopup(PopupType::ReviveStick, true);
  Frames(8.5f);
  Click("button-revive");  // at "(2)": the count stops while the video plays
  ASSERT_NE(Find("card-rewarded"), nullptr);
  Frames(6);
  EXPECT_EQ(buffs, 1);  // back at the checkpoint
  EXPECT_TRUE(quits.empty());
  Frames(0.3f);
  EXPECT_EQ(Popups().Find(PopupType::ReviveStick), nullptr);

  MainController::OpenPopup(PopupType::ReviveStick, true);
  Frames(0.3f);
  Click("button-close");
  EXPECT_EQ(quits, (std::vector<std::pair<QuitGameReason, bool>>{{QuitGameReason::Fail, true}}));
}

}  // namespace
}  // namespace game
