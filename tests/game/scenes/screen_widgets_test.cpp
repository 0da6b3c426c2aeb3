// The small widgets of the screens: the no-internet panel against transitions and the pause, the notice's
// slide, and new play modes introduced one after the other.

#include "game/scenes/screen_widgets.h"

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/remote_config.h"
#include "game/core/core_fixture.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/util/enum_text.h"

namespace game {
namespace {

// Gives the widgets hand-built objects to work on in place of templates, so a test sets the
// pointers and times it needs itself.
class ScreenWidgetsTest : public CoreTest {
 protected:
  // Without a parent the object is made with a null one; the RectTransform is added here so that
  // each piece has a UI rectangle before a widget uses it.
  engine::Object& Make(const char* name, engine::Transform* parent = nullptr) {
    engine::Object& o = world.CreateObject(name, parent);
    o.AddComponent<engine::RectTransform>();
    return o;
  }
};

TEST_F(ScreenWidgetsTest, TheNoInternetPanelStopsTimeOnlyOutsideTransitionsAndKeepsThePause) {
  engine::Object& panel = Make("no-internet");
  panel.SetActive(false);
  InternetUI& ui = world.CreateObject("internet").AddComponent<InternetUI>();
  ui.m_panel = &panel;

  // While this flag is false a lost connection is ignored: the same Check(false) opens the panel
  // only once the flag is true again.
  MainModel::readyToCheckInternet = false;  // a transition runs
  ui.Check(false);
  EXPECT_FALSE(panel.activeSelf());
  MainModel::readyToCheckInternet = true;
  ui.Check(false);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The panel and the pause both want time at 0. When the connection returns the panel closes, but
  // the scale must stay 0 because the pause still holds; setting it back to 1 there would run the
  // game behind the pause panel.
  MainModel::paused = true;  // the pause panel opened meanwhile
  ui.Check(true);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  MainModel::paused = false;
  // With the remote flag off, a lost connection no longer opens the panel, even though no
  // transition runs and nothing is paused.
  RemoteConfig::showNoInternet = false;
  ui.Check(false);
  EXPECT_FALSE(panel.activeSelf());
  // The time scale is static and was last seen at 0, so it is put back by hand.
  engine::Time::SetTimeScale(1);
}

TEST_F(ScreenWidgetsTest, ANoticeSlidesFurtherOverACutsceneOfTheGameAndGoesAgain) {
  engine::Object& content = Make("notice");
  Make("text", &content.transform()).AddComponent<engine::UiText>();
  content.transform().SetLocalPosition(glm::vec2(0, 400));
  content.SetActive(false);
  // Its fields are set before its creation, as a template builds it.
  engine::Object& holder = world.CreateObject("messages");
  holder.SetActive(false);
  MessageUI& notice = holder.AddComponent<MessageUI>();
  notice.m_content = &content;
  holder.SetActive(true);

  const struct {
    SceneType scene;
    bool cutscene;
    // The height where the notice rests. From 400 it drops 300 units to 100, or 500 units to -100
    // when a cutscene runs in the Game scene; a cutscene flag in Home changes nothing.
    float low;
  } cases[] = {{SceneType::Home, true, 100}, {SceneType::Game, false, 100}, {SceneType::Game, true, -100}};
  for (const auto& c : cases) {
    MainModel::currentSceneType = c.scene;
    MainModel::inCutscene = c.cutscene;
    engine::Time::SetTimeScale(0);  // real time: it moves in a frozen game too
    MainController::ShowNotice("No Video ads are available at the moment");
    EXPECT_EQ(content.transform().Find("text")->object().GetComponent<engine::UiText>()->text,
              "No Video ads are available at the moment");
    Run(0.6f);
    EXPECT_FLOAT_EQ(content.transform().localPosition().y, c.low);
    // 3.2 s after the call the notice is back at 400 and inactive, which is also the state the
    // next case starts from.
    Run(2.6f);
    EXPECT_FLOAT_EQ(content.transform().localPosition().y, 400);
    EXPECT_FALSE(content.activeSelf());
  }
  engine::Time::SetTimeScale(1);
}

TEST_F(ScreenWidgetsTest, TwoNewModesAreIntroducedOneAfterTheOther) {
  engine::Object& panel = Make("modes");
  panel.AddComponent<engine::UiImage>();
  engine::Object& icon = Make("boss-icon", &panel.transform());
  engine::Object& button = Make("button-bosses");
  ModeIntroduction& intro = world.CreateObject("intro").AddComponent<ModeIntroduction>();
  intro.m_panel = &panel;
  intro.m_objectToShow = &icon;
  intro.m_buttonModeSelection = &button;
  // One introduction takes 3 x 0.5 = 1.5 s, so each 1.6 s run below passes the end of one: the
  // first at 1.5 s, the second by 3.2 s.
  intro.m_moveInTime = intro.m_moveOutTime = intro.m_idleTime = 0.5f;
  std::vector<std::string> hands;
  MainController::activeHandOnButtonEvent.Add([&](PopupType type, bool show) {
    hands.push_back(std::string(show ? "show " : "hide ") + EnumName(type));
  });
  // Make leaves the panel active; with no mode waiting, the widget hides it itself.
  Step();
  EXPECT_FALSE(panel.activeSelf());

  MainController::IntroduceNewMode(PlayMode::Boss, true);
  MainController::IntroduceNewMode(PlayMode::Normal, true);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(intro.showing());
  // The mode on show stays in the list until its introduction ends, so both count here and only
  // Normal is left after the first run.
  EXPECT_EQ(intro.waiting().size(), 2u);
  Run(1.6f);  // in, idle, out: the first has flown into the button
  EXPECT_EQ(hands, std::vector<std::string>{"show ModeSelection"});
  EXPECT_EQ(intro.waiting(), std::vector<PlayMode>{PlayMode::Normal});
  EXPECT_TRUE(intro.showing());  // the second began at once
  Run(1.6f);
  EXPECT_TRUE(intro.waiting().empty());
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(ConfigLoader::LoadIntroducedModes(), (std::vector<PlayMode>{PlayMode::Boss, PlayMode::Normal}));
}

}  // namespace
}  // namespace game
