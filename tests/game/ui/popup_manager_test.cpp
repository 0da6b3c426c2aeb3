// The popup manager over small dialog templates: one dialog at a time with later requests served in order,
// the currency prompts on top (a repeated tap ignored), the backdrop's colour and life, requests for
// dialogs that this build lacks, and the hidden three-tap gesture.

#include "game/ui/popup_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/core_fixture.h"
#include "game/core/events/main_controller.h"

namespace game {
namespace {

class PopupManagerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine::Object& root = world.CreateObject("popups");
    engine::Object& mask = world.CreateObject("mask", &root.transform());
    mask.SetActive(false);
    cheat = &world.CreateObject("cheat", &root.transform());
    cheat->SetActive(false);
    manager = &root.AddComponent<PopupManager>();
    manager->m_mask = &mask.AddComponent<engine::UiImage>();
    manager->m_cheat = cheat;
    for (PopupType type : {PopupType::DailyReward, PopupType::Shop, PopupType::WatchAds,
                           PopupType::UnlockSkin, PopupType::ShopIngame}) {
      engine::Object& popup = world.CreateTemplate("popup");
      world.CreateObject("panel", &popup.transform());
      manager->m_popupTemplates.push_back({type, &popup});
    }
    MainController::finishPopupEvent.Add([this] { ++finished; });
  }

  bool MaskShown() const { return manager->m_mask->object().activeSelf(); }
  std::vector<PopupType> Open() const { return manager->openPopups(); }
  float PanelScale(PopupType type) const {
    engine::Object* popup = manager->Find(type);
    return popup ? popup->transform().Find("panel")->localScale().x : -1;
  }

  engine::Ref<PopupManager> manager;
  engine::Ref<engine::Object> cheat;
  int finished = 0;
};

using Types = std::vector<PopupType>;

TEST_F(PopupManagerTest, RequestsWaitTheirTurnAndTheLastCloseEndsTheSequence) {
  MainController::OpenPopup(PopupType::DailyReward, true);
  MainController::OpenPopup(PopupType::UnlockSkin, false);  // in the same frame: it waits
  EXPECT_EQ(Open(), Types{PopupType::DailyReward});
  EXPECT_EQ(manager->queued(), 1u);
  EXPECT_TRUE(MaskShown());
  EXPECT_EQ(manager->m_mask->color.a, 0.8f);  // dimmed for the daily reward
  EXPECT_EQ(PanelScale(PopupType::DailyReward), 0);
  Run(0.3f);
  EXPECT_FLOAT_EQ(PanelScale(PopupType::DailyReward), 1);

  MainController::ClosePopup(PopupType::UnlockSkin);  // not open yet: ignored
  EXPECT_EQ(manager->queued(), 1u);
  MainController::ClosePopup(PopupType::DailyReward);
  Run(0.1f);
  EXPECT_LT(PanelScale(PopupType::DailyReward), 1);  // shrinking, still open
  Run(0.2f);
  // The waiting one opens animated, whatever its request said, over an undimmed backdrop.
  EXPECT_EQ(Open(), Types{PopupType::UnlockSkin});
  EXPECT_LT(PanelScale(PopupType::UnlockSkin), 1);
  EXPECT_EQ(manager->m_mask->color, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(finished, 0);

  MainController::ClosePopup(PopupType::UnlockSkin);
  Run(0.3f);
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(MaskShown());
  EXPECT_EQ(finished, 1);
}

TEST_F(PopupManagerTest, PromptsOpenOnTopOnceAndClosingInAnyOrderLeavesTheRest) {
  MainController::OpenPopup(PopupType::Shop, false);
  EXPECT_FLOAT_EQ(PanelScale(PopupType::Shop), 1);  // no animation asked: full size at once
  MainController::OpenPopup(PopupType::WatchAds, true);
  MainController::OpenPopup(PopupType::WatchAds, true);  // a double tap: ignored
  EXPECT_EQ(Open(), (Types{PopupType::Shop, PopupType::WatchAds}));
  EXPECT_EQ(manager->queued(), 0u);

  MainController::ClosePopup(PopupType::WatchAds);
  Run(0.3f);
  EXPECT_EQ(Open(), Types{PopupType::Shop});
  EXPECT_TRUE(MaskShown());
  EXPECT_EQ(finished, 0);

  // The store under the prompt closes first: the prompt stays until it closes too.
  MainController::OpenPopup(PopupType::WatchAds, true);
  MainController::ClosePopup(PopupType::Shop);
  Run(0.3f);
  EXPECT_EQ(Open(), Types{PopupType::WatchAds});
  EXPECT_EQ(finished, 0);
  MainController::ClosePopup(PopupType::WatchAds);
  Run(0.3f);
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(MaskShown());
  EXPECT_EQ(finished, 1);
}

TEST_F(PopupManagerTest, ClosingRunsOnUnscaledTimeAndTheSellersShopGoesAtOnce) {
  engine::Time::SetTimeScale(0);
  MainController::OpenPopup(PopupType::ShopIngame, true);
  Run(0.3f);
  EXPECT_FLOAT_EQ(PanelScale(PopupType::ShopIngame), 1);
  MainController::ClosePopup(PopupType::ShopIngame);
  Step();
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(finished, 1);
  MainController::OpenPopup(PopupType::Shop, true);
  Run(0.3f);
  MainController::ClosePopup(PopupType::Shop);
  Run(0.3f);
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(finished, 2);
  engine::Time::SetTimeScale(1);
}

TEST_F(PopupManagerTest, ADialogWithoutATemplateShowsNothingAndStillEndsTheSequence) {
  // Alone: no backdrop, and the end of the sequence comes a frame later.
  MainController::OpenPopup(PopupType::BossCollection, false);
  EXPECT_FALSE(MaskShown());
  EXPECT_EQ(finished, 0);
  Step();
  EXPECT_EQ(finished, 1);
  // Queued behind a real one: passed over when its turn comes, and the real one behind it opens.
  MainController::OpenPopup(PopupType::DailyReward, true);
  MainController::OpenPopup(PopupType::Pause, true);
  MainController::OpenPopup(PopupType::UnlockSkin, true);
  MainController::ClosePopup(PopupType::DailyReward);
  Run(0.3f);
  EXPECT_EQ(Open(), Types{PopupType::UnlockSkin});
  MainController::ClosePopup(PopupType::UnlockSkin);
  Run(0.3f);
  EXPECT_FALSE(MaskShown());
  EXPECT_EQ(finished, 2);
}

TEST_F(PopupManagerTest, TheDebugPanelShowsForLeftCentreRightEachWithinASecond) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, float>> taps;  // (0 left, 1 centre, 2 right; seconds before the tap)
    bool shows;
  };
  const Case cases[] = {
      {"in order, quickly", {{0, 0}, {1, 0.9f}, {2, 0.9f}}, true},
      {"too slow after the left tap", {{0, 0}, {1, 1.1f}, {2, 0.1f}}, false},
      {"out of order", {{1, 0}, {0, 0.1f}, {2, 0.1f}}, false},
      {"a wrong tap is ignored, not a reset", {{0, 0}, {2, 0.2f}, {1, 0.2f}, {2, 0.2f}}, true},
  };
  for (const Case& c : cases) {
    cheat->SetActive(false);
    Run(1.5f);  // any running timer ends
    for (const auto& [button, wait] : c.taps) {
      Run(wait);
      if (button == 0) manager->CheatLeftOnclick();
      if (button == 1) manager->CheatCenterOnclick();
      if (button == 2) manager->CheatRightOnclick();
    }
    EXPECT_EQ(cheat->activeSelf(), c.shows) << c.what;
  }
  // The gesture's buttons are there on the home screen only.
  engine::Object& left = world.CreateObject("cheat-left", &manager->transform());
  manager->m_cheatButtons = {&left};
  MainController::OpenScene(SceneType::Game);
  EXPECT_FALSE(left.activeSelf());
  MainController::OpenScene(SceneType::Home);
  EXPECT_TRUE(left.activeSelf());
}

}  // namespace
}  // namespace game
