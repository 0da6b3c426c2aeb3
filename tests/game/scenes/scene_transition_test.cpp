// The transition overlay of the real content: changes of screen that animate or, when their end already
// holds, act at once; the loading indicator only for a screen that stays covered; a teleport's covered
// stretch; a cutscene's letterbox; the V mask finishing changes of screen through its animation.

#include "game/scenes/scene_transition.h"

#include <gtest/gtest.h>

#include "app/components.h"
#include "engine/assets/content.h"
#include "engine/base/static_state.h"
#include "engine/templates/library.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/scenes/cutscene_controller.h"
#include "support/world_fixture.h"

namespace game {
namespace {

class SceneTransitionTest : public WorldTest {
 protected:
  void SetUp() override {
    app::RegisterComponents();
    engine::ResetStaticState();
  }
  /// The overlay under a canvas, with the V mask standing in for the bars or not.
  void Make(bool mask = false) {
    RemoteConfig::useVMask = mask;
    std::string error;
    ASSERT_TRUE(engine::Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
    library = std::make_unique<engine::TemplateLibrary>(world, engine::Content::Game());
    engine::TemplateLibrary::SetCurrent(library.get());
    engine::Object& canvas = world.CreateObject("canvas");
    canvas.SetActive(false);
    auto& plane = canvas.AddComponent<engine::Canvas>();
    engine::Object& made = world.Instantiate(*library->Get("scenes/transition"), &canvas.transform());
    overlay = made.GetComponent<SceneTransition>();
    overlay->m_canvas = &plane;
    canvas.SetActive(true);
    top = made.transform().Find("top")->object().GetComponent<engine::RectTransform>();
    bottom = made.transform().Find("bottom")->object().GetComponent<engine::RectTransform>();
    loading = &made.transform().Find("loading")->object();
    blocker = &made.transform().Find("blocker")->object();
  }
  void TearDown() override {
    world.UnloadScene();
    Step();
    engine::TemplateLibrary::SetCurrent(nullptr);
    engine::ResetStaticState();
  }
  /// Whether the indicator shows the look of a change of screen.
  bool Loading() const {
    return loading->activeSelf() && loading->transform().GetChild(1).object().activeSelf() &&
           !loading->transform().GetChild(0).object().activeSelf();
  }

  std::unique_ptr<engine::TemplateLibrary> library;
  SceneTransition* overlay = nullptr;
  engine::RectTransform* top = nullptr;
  engine::RectTransform* bottom = nullptr;
  engine::Object* loading = nullptr;
  engine::Object* blocker = nullptr;
  int runs = 0;
  std::function<void()> count = [this] { ++runs; };
};

TEST_F(SceneTransitionTest, ChangesOfScreenAnimateOrActAtOnceAndTheIndicatorShowsOnlyForALongCover) {
  Make();
  // Authored closed, at half the canvas height each, with the indicator up while the first screen comes.
  EXPECT_TRUE(overlay->isClose());
  EXPECT_FLOAT_EQ(top->size.y, 540);
  EXPECT_FLOAT_EQ(bottom->size.y, 540);
  Step();
  EXPECT_TRUE(Loading());

  MainController::DoSceneTrasition(true, count);
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_FALSE(MainModel::readyToCheckInternet);
  EXPECT_FALSE(loading->activeSelf());
  Run(0.45f);
  EXPECT_EQ(runs, 0);
  EXPECT_GT(top->size.y, 0);
  EXPECT_LT(top->size.y, 540);
  Run(0.1f);
  EXPECT_EQ(runs, 1);
  EXPECT_FLOAT_EQ(top->size.y, 0);
  EXPECT_FLOAT_EQ(bottom->size.y, 0);
  EXPECT_FALSE(overlay->isClose());
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_TRUE(MainModel::readyToCheckInternet);

  MainController::DoSceneTrasition(true, count);  // already open
  EXPECT_EQ(runs, 2);

  MainController::DoSceneTrasition(false, count);
  Run(0.55f);
  EXPECT_EQ(runs, 3);
  EXPECT_TRUE(overlay->isClose());
  EXPECT_FLOAT_EQ(bottom->size.y, 540);
  Run(0.9f);
  EXPECT_FALSE(loading->activeSelf());
  Run(0.1f);
  EXPECT_TRUE(Loading());  // a second after the cover was complete
  Run(5.1f);
  EXPECT_FALSE(loading->activeSelf());  // it hides by itself

  MainController::DoSceneTrasition(false, count);  // already closed
  EXPECT_EQ(runs, 4);
  Run(0.5f);
  MainController::DoSceneTrasition(true, count);  // opened within the second: no indicator
  Run(2);
  EXPECT_EQ(runs, 5);
  EXPECT_FALSE(loading->activeSelf());
}

TEST_F(SceneTransitionTest, ATeleportCoversTheScreenFor1_6sAndACutsceneStandsInALetterbox) {
  Make();
  MainController::DoSceneTrasition(true, {});
  Run(0.6f);
  std::vector<glm::vec3> closed;
  GameController::maskTeleClosedEvent.Add([&](glm::vec3 at) { closed.push_back(at); });
  GameController::Teleport({3, 4, 0});
  Run(0.27f);
  EXPECT_TRUE(closed.empty());
  Run(0.05f);
  EXPECT_EQ(closed, (std::vector<glm::vec3>{{3, 4, 0}}));  // handed over once the bars have closed
  EXPECT_FLOAT_EQ(top->size.y, 540);
  Run(1.2f);
  EXPECT_TRUE(blocker->activeSelf());
  Run(0.12f);
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_FLOAT_EQ(top->size.y, 0);
  EXPECT_FALSE(overlay->isClose());

  CutSceneController::nextActionEvent.Add(count);
  CutSceneController::DoCutSceneTransition(true, 2, false);
  Run(0.48f);
  EXPECT_EQ(runs, 0);
  Run(0.04f);
  EXPECT_EQ(runs, 1);  // the bars have closed
  Run(0.65f);
  EXPECT_FLOAT_EQ(top->size.y, SceneTransition::kLetterboxTop);
  EXPECT_FLOAT_EQ(bottom->size.y, SceneTransition::kLetterboxBottom);
  CutSceneController::Finish();
  Run(0.65f);
  EXPECT_EQ(runs, 2);
  EXPECT_FLOAT_EQ(top->size.y, 0);
}

TEST_F(SceneTransitionTest, WithTheMaskItsAnimationFinishesEachChangeOfScreenAndNoIndicatorShows) {
  Make(/*mask=*/true);
  engine::Object& mask = loading->parent()->transform().Find("mask-v")->object();
  EXPECT_TRUE(mask.activeSelf());
  MainController::DoSceneTrasition(true, count);
  EXPECT_FLOAT_EQ(top->size.y, 0);  // the bars stand aside
  Run(0.5f);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(blocker->activeSelf());
  Run(0.2f);
  EXPECT_EQ(runs, 1);  // at the end of the uncovering
  EXPECT_FALSE(overlay->isClose());
  EXPECT_FALSE(blocker->activeSelf());
  MainController::DoSceneTrasition(false, count);
  Run(0.7f);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(overlay->isClose());
  Run(2);
  EXPECT_FALSE(loading->activeSelf());
}

}  // namespace
}  // namespace game
