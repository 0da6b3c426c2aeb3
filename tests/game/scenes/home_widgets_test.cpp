// The home screen's smaller parts on the real template: the keep-combo countdown across visits with
// damaged or expired saved times, and the bonus fly-ins with their counter steps.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/core/state/data_key.h"
#include "game/scenes/currency_widgets.h"
#include "game/scenes/home_fixture.h"

namespace game {
namespace {

class HomeWidgetsTest : public HomeTest {
 protected:
  void Offer() {
    MainModel::SetAvailableSkinToCollect("5");
    MainModel::SetAvailableWeaponToCollect("w1");
    MainModel::IntroduceButtonKeepSkin();
  }
  std::string Countdown() const { return home->m_textKeepComboCountdown->text; }
};

TEST_F(HomeWidgetsTest, TheCountdownReadsHoursBelowADayAndDaysAbove) {
  const std::pair<double, const char*> cases[] = {{3725, "01:02:05"}, {86399, "23:59:59"}, {86400, "1d 0h"},
                                                  {90000, "1d 1h"},   {0.5, "00:00:00"},   {0, "00:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(MainScene::FormatCountdown(seconds), text) << seconds;
}

TEST_F(HomeWidgetsTest, TheComboCountdownGoesOnFromItsSavedStartAndEndsTheOffer) {
  Offer();
  const double now = engine::Clock::UnixNow();
  Store().SetString(DataKey::KEEP_SKIN_START_TIME, fmt::format("{}", now - 100.25));
  Store().SetString(DataKey::KEEP_SKIN_COUNTDOWN_TIME, "3825.5");
  OpenHome();
  EXPECT_TRUE(home->m_buttonKeepCombo->activeSelf());
  EXPECT_EQ(Countdown(), "01:02:05");
  Run(1.02f);
  EXPECT_EQ(Countdown(), "01:02:04");

  // Saved times that no writer of numbers made count as absent: the offer starts now, for the remote life.
  for (const char* bad : {"12,5", "soon", "", "nan"}) {
    Store().SetString(DataKey::KEEP_SKIN_START_TIME, bad);
    Store().SetString(DataKey::KEEP_SKIN_COUNTDOWN_TIME, bad);
    OpenHome();
    EXPECT_EQ(Countdown(), "1d 0h") << bad;
    double saved = 0;
    const std::string text = Store().GetString(DataKey::KEEP_SKIN_START_TIME);
    EXPECT_EQ(std::sscanf(text.c_str(), "%lf", &saved), 1) << bad;
    EXPECT_NEAR(saved, engine::Clock::UnixNow(), 5) << bad;
  }

  // An offer that ran out while the game was closed ends at the first step.
  Store().SetString(DataKey::KEEP_SKIN_START_TIME, fmt::format("{}", engine::Clock::UnixNow() - 90000));
  Store().SetString(DataKey::KEEP_SKIN_COUNTDOWN_TIME, "86400");
  OpenHome();
  EXPECT_FALSE(home->m_buttonKeepCombo->activeSelf());
  EXPECT_EQ(MainModel::availableSkinToUnlock, "");
  EXPECT_EQ(Store().GetString("available-weapon-to-collect"), "");
}

TEST_F(HomeWidgetsTest, ABonusShareLandsAsAnEvenRoundedStep) {
  struct Case {
    int amount, icons, k, shown;
  };
  const Case cases[] = {{7, 2, 1, 104}, {7, 2, 2, 107}, {100, 10, 3, 130}, {5, 1, 1, 105}, {25, 3, 3, 125}};
  for (const Case& c : cases) EXPECT_EQ(BonusCoinUI::LandingTotal(100, c.amount, c.icons, c.k), c.shown);
}

TEST_F(HomeWidgetsTest, BonusFlyInsRaiseTheCountersToTheBalanceAsItIsAtTheLastLanding) {
  OpenHome();
  MainController::UpdateCoin(500);
  Run(1.5f);
  std::vector<int> coins, hearts;
  MainController::updateCoinEvent.Add([&](int v) { coins.push_back(v); });
  MainController::updateHeartEvent.Add([&](int v) { hearts.push_back(v); });

  MainController::BonusCoin(7);
  EXPECT_EQ(home->transform()
                .Find("main-panel/bonus-coin/text-coin-value")
                ->object()
                .GetComponent<engine::UiText>()
                ->text,
            "+7");
  Run(2.05f);                        // the first of two coins has landed
  MainController::UpdateCoin(-200);  // a purchase before the second lands
  Run(1.5f);
  EXPECT_EQ(coins, (std::vector<int>{504, 307, 307}));  // a landing, the purchase, the last landing
  EXPECT_FALSE(Shown("main-panel/bonus-coin"));

  const int before = MainModel::totalHeart;
  MainController::BonusHeart(3);
  Run(2);
  EXPECT_EQ(hearts, (std::vector<int>{before + 1, before + 2, before + 3}));
  EXPECT_EQ(home->m_textHeart->text, std::to_string(before + 3));

  // Nothing to fly: the panel shows +0 and goes a second and a half later.
  MainController::BonusCoin(0);
  Run(1.4f);
  EXPECT_TRUE(Shown("main-panel/bonus-coin"));
  Run(0.2f);
  EXPECT_FALSE(Shown("main-panel/bonus-coin"));
}

}  // namespace
}  // namespace game
