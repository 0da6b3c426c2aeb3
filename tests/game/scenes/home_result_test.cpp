// The home screen's entry and the result of the last run, on the real templates over the hubs: what shows
// with no result, a win presented at once or after the popups due at its level, a boss run, a lost level,
// the coin fly-in's totals, the doubled reward and the upgrade introduction.

#include <gtest/gtest.h>

#include "game/core/config/remote_config.h"
#include "game/core/state/stat_upgrades.h"
#include "game/core/util/dates.h"
#include "game/scenes/home_fixture.h"
#include "game/ui/popup_daily_reward.h"

namespace game {
namespace {

using Types = std::vector<PopupType>;

class HomeResultTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    RemoteConfig::levelsShowBoosterStore = {"6", "9"};
    RemoteConfig::showUpgradeAtLevels = {"3", "7"};
  }
  void WithResult(const LevelResult& result) {
    MainModel::levelResult = result;
    MainModel::gameInfo = GameInfo(0, 0, 0, result.playMode);
  }
};

TEST_F(HomeResultTest, WithoutAResultThePlayButtonShowsAndTheLevelIsNamed) {
  MainScene& scene = OpenHome();
  EXPECT_TRUE(Shown("main-panel/button-play"));
  EXPECT_FALSE(Shown("main-panel/complete"));
  EXPECT_FALSE(Shown("main-panel/fail"));
  EXPECT_EQ(scene.m_textLevel->text, "Tutorial");
  EXPECT_FALSE(scene.ready());
  Ready();
  EXPECT_TRUE(scene.ready());

  ConfigLoader::SetWorldLevel(1);  // the second world's first level: global level 3
  RestartHome();
  MainScene& later = OpenHome();
  EXPECT_EQ(later.m_textLevel->text, "Level 3");
  EXPECT_EQ(later.m_textLevelButtonPlay->text, "Level 3");
}

TEST_F(HomeResultTest, AFirstWinAtAnUpgradeLevelWithNoUpgradeBoughtIsPresentedAtOnce) {
  ASSERT_EQ(UpgradeModel::m_upgradeTime, 0);
  WithResult(Won(3));
  MainScene& scene = OpenHome();
  EXPECT_TRUE(Shown("main-panel/complete"));
  EXPECT_FALSE(Shown("main-panel/button-play"));
  Ready();
  // No upgrade popup can open, so none holds the win back.
  EXPECT_FALSE(scene.hasPopup());
  EXPECT_FALSE(scene.pendingResult());
  EXPECT_TRUE(Shown("main-panel/win-effect"));
  EXPECT_TRUE(Shown("main-panel/complete/button-x2-reward"));
  EXPECT_FALSE(Shown("main-panel/complete/button-x2-reward/hand"));  // a hand only below level 3
  EXPECT_FALSE(Shown("main-panel/complete/button-x2-reward-ads"));
  Run(1.9f);
  EXPECT_FALSE(Shown("main-panel/complete/text-nothanks"));
  Run(0.2f);
  EXPECT_TRUE(Shown("main-panel/complete/text-nothanks"));
  EXPECT_TRUE(opened.empty());
}

TEST_F(HomeResultTest, TheDoubledRewardButtonsFollowTheLevelAndTheRemoteValues) {
  struct Case {
    const char* what;
    LevelResult result;
    int mod;
    bool free, hand, ads, noThanks;
  };
  const Case cases[] = {
      {"first win of level 1", Won(1), 1, true, true, false, false},
      {"first win of level 5", Won(5), 1, true, false, false, true},
      {"first win above the remote level", Won(8), 1, false, false, true, true},
      {"a replay, mod 0 taken as 1", Won(4, 10, 2, true), 0, false, false, true, true},
      {"a replay at an odd level, mod 2", Won(7, 10, 2, true), 2, false, false, false, true},
  };
  for (const Case& c : cases) {
    RemoteConfig::levelModX2Button = c.mod;
    RemoteConfig::levelsShowBoosterStore.clear();
    WithResult(c.result);
    OpenHome();
    Ready();
    Run(2.1f);
    EXPECT_EQ(Shown("main-panel/complete/button-x2-reward"), c.free) << c.what;
    EXPECT_EQ(Shown("main-panel/complete/button-x2-reward/hand"), c.hand) << c.what;
    EXPECT_EQ(Shown("main-panel/complete/button-x2-reward-ads"), c.ads) << c.what;
    EXPECT_EQ(Shown("main-panel/complete/text-nothanks"), c.noThanks) << c.what;
  }
  EXPECT_EQ(RemoteConfig::levelModX2Button, 2);
}

TEST_F(HomeResultTest, AtABoosterLevelTheShopOpensFirstAndTheWinFollowsItsEnd) {
  WithResult(Won(6));
  MainScene& scene = OpenHome();
  Ready();
  EXPECT_TRUE(scene.hasPopup());
  EXPECT_FALSE(Shown("main-panel/win-effect"));
  Run(0.5f);
  EXPECT_TRUE(opened.empty());
  Run(0.15f);
  EXPECT_EQ(opened, Types{PopupType::Shop});
  // The win waits for the shop to close.
  Run(0.5f);
  EXPECT_FALSE(Shown("main-panel/win-effect"));
  MainController::ClosePopup(PopupType::Shop);
  Run(0.5f);
  EXPECT_TRUE(Shown("main-panel/win-effect"));
  EXPECT_FALSE(scene.pendingResult());
  EXPECT_FALSE(popups->m_mask->object().activeSelf());
}

TEST_F(HomeResultTest, AWinWaitsForTheDailyRewardAndAFailWaitingThereIsDropped) {
  Store().DeleteKey(PopupDailyReward::KEY_TIME);  // a reward is due
  WithResult(Won(2));
  MainScene& scene = OpenHome();
  Ready();
  EXPECT_EQ(opened, Types{PopupType::DailyReward});
  EXPECT_TRUE(scene.hasPopup());
  Run(1);
  EXPECT_FALSE(Shown("main-panel/win-effect"));
  MainController::ClosePopup(PopupType::DailyReward);
  Run(0.3f);
  EXPECT_TRUE(Shown("main-panel/win-effect"));
  // The upgrade introduction that follows the daily reward covers the panel: its buttons show no hand.
  EXPECT_TRUE(Shown("main-panel/upgrade-mask"));
  EXPECT_TRUE(Shown("main-panel/complete/button-x2-reward"));
  EXPECT_FALSE(Shown("main-panel/complete/button-x2-reward/hand"));

  // A fail waiting behind the daily reward is not played out when it closes. The daily reward opens by itself
  // once a run of the application; after a restart it may again.
  Store().DeleteKey(PopupDailyReward::KEY_TIME);
  RestartHome();
  LevelResult lost = Won(2);
  lost.isComplete = false;
  WithResult(lost);
  MainScene& again = OpenHome();
  Ready();
  EXPECT_TRUE(Shown("main-panel/fail"));
  EXPECT_EQ(opened, Types{PopupType::DailyReward});
  MainController::ClosePopup(PopupType::DailyReward);
  Run(0.3f);
  EXPECT_FALSE(again.pendingResult());
  EXPECT_FALSE(Shown("main-panel/win-effect"));
}

TEST_F(HomeResultTest, ABossRunOpensTheBossCollectionAndNothingElse) {
  Store().DeleteKey(PopupDailyReward::KEY_TIME);
  LevelResult boss = Won(2);
  boss.playMode = PlayMode::Boss;
  WithResult(boss);
  OpenHome();
  Ready();
  Run(1);
  EXPECT_EQ(opened, Types{PopupType::BossCollection});
  EXPECT_TRUE(Shown("main-panel/button-play"));
  EXPECT_FALSE(Shown("main-panel/complete"));
  EXPECT_FALSE(Shown("main-panel/win-effect"));
}

TEST_F(HomeResultTest, TheCoinFlyInCountsToTheBalanceAsItIsWhenTheLastCoinLands) {
  MainController::UpdateCoin(1000 + 35 * 5);  // the level's 35 coins were credited five times
  std::vector<int> shown;
  MainController::updateCoinEvent.Add([&](int total) { shown.push_back(total); });
  WithResult(Won(4, 35, 0));
  OpenHome();
  Ready();
  Run(1.4f);  // 20 coins scattered (one every 0.05 s), the first ones on their way
  shown.clear();
  MainController::UpdateCoin(-50);  // a purchase while they fly
  shown.clear();
  Run(4);
  ASSERT_EQ(shown.size(), 20u);  // one a landing
  const int total = 1000 + 175 - 50;
  EXPECT_EQ(shown.back(), total);
  for (int value : shown) EXPECT_LE(value, total);
  EXPECT_EQ(shown[shown.size() - 2], std::min(1075 + 95, total));
}

TEST_F(HomeResultTest, TheStarCounterTakesTheWholeTotalJustAfterTheLastStarIsSent) {
  MainModel::totalStar = 12;  // the level's two stars are already in it
  WithResult(Won(4, 0, 2));
  OpenHome();
  Ready();
  std::vector<int> shown;
  MainController::updateStarEvent.Add([&](int total) { shown.push_back(total); });
  // 3 s before the stars appear, 0.15 s to scatter them, then one sent off every 0.1 s: the second at 3.25 s.
  Run(3.25f);
  EXPECT_TRUE(shown.empty());
  Run(0.15f);
  EXPECT_EQ(shown, std::vector<int>{12});  // one step, 0.1 s after the last was sent
}

TEST_F(HomeResultTest, TheFreeDoubleCreditsTheCoinsAgainAndReturnsToThePlayButton) {
  WithResult(Won(2, 12));
  MainModel::totalCoin = 60;
  MainScene& scene = OpenHome();
  Ready();
  scene.X2FreeLevelRewardOnclick();
  EXPECT_EQ(MainModel::totalCoin, 120);
  EXPECT_FALSE(Shown("main-panel/complete/button-x2-reward"));
  EXPECT_FALSE(Shown("main-panel/complete/button-select-level"));
  EXPECT_TRUE(Shown("main-panel/button-play"));
  Run(3);
  EXPECT_FALSE(Shown("main-panel/complete/text-nothanks"));  // its pending appearance was stopped
}

TEST_F(HomeResultTest, TheUpgradeButtonIsIntroducedWithEnoughCoinsOrAfterTheDailyReward) {
  MainModel::totalCoin = 999;
  OpenHome();
  EXPECT_FALSE(Shown("main-panel/upgrade-mask"));
  MainModel::totalCoin = 1000;
  MainScene& scene = OpenHome();
  EXPECT_TRUE(Shown("main-panel/upgrade-mask"));
  EXPECT_TRUE(Shown("hand") || Shown("main-panel/button-upgrade/hand"));
  Run(3.1f);
  EXPECT_EQ(scene.m_maskCircle->transform().localScale(), glm::vec3(1, 1, 1));
  EXPECT_EQ(scene.m_maskCircle->size, glm::vec2(0));
  // Its opening lies on the upgrade button.
  engine::UiLayout::Rebuild(*canvas);
  glm::vec2 corners[4];
  scene.m_maskCircle->WorldCorners(corners);
  const glm::vec2 hole = (corners[0] + corners[2]) * 0.5f;
  scene.m_buttonUpgradeStats->GetComponent<engine::RectTransform>()->WorldCorners(corners);
  const glm::vec2 button = (corners[0] + corners[2]) * 0.5f;
  EXPECT_NEAR(hole.x, button.x, 0.001f);
  EXPECT_NEAR(hole.y, button.y, 0.001f);
  scene.UpgradeStatsOnClick();
  EXPECT_FALSE(Shown("main-panel/upgrade-mask"));
  EXPECT_EQ(opened, Types{PopupType::UpgradeStats});
}

}  // namespace
}  // namespace game
