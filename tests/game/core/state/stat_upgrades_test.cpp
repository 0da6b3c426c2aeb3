// Stat upgrades on the real store: buying a level, the maximum, the free level of a rewarded video, the saved
// text and damage to it, and the coin bonus in 32-bit floats.

#include "game/core/state/stat_upgrades.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/core_fixture.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"
#include "game/services/system_controller.h"

namespace game {
namespace {

// The upgrade rates are set before the config is loaded, and every test begins with no coins.
// Purchases go through UpgradeController, which changes the levels in UpgradeModel, charges
// MainModel and reports the stat's name, collected in bought.
class StatUpgradesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    UseUpgrades(0.1f, 0.05f, 0.5f, 0.1f, 0.3f, 1.5f);
    MainModel::LoadConfig();
    UpgradeController::onUpgradeStats.Add([this](const std::string& stat) { bought.push_back(stat); });
  }
  std::vector<std::string> bought;
};

// The order matters, because looking a stat up through GetStatsValueByConfig also stores it at
// level 0. The badge is checked before that, and the saved text then holds Damage but not Armor,
// whose rate was read without adding it.
TEST_F(StatUpgradesTest, AFreshStartHasEveryStatAtZero) {
  UpgradeModel::LoadConfig();
  EXPECT_EQ(UpgradeModel::UpgradeTime(), 0);
  EXPECT_FALSE(UpgradeModel::CheckNotiUpgrade());  // nothing looked up yet
  EXPECT_EQ(UpgradeController::GetStatsValueByConfig("Damage", 10), 10);
  EXPECT_EQ(UpgradeController::GetRateValue("Armor"), 0);  // not stored, and not added
  UpgradeModel::SaveUserUpgradeInfo();
  EXPECT_EQ(Store().GetString("stats-upgrade-level"), "Damage-0");
  EXPECT_EQ(Store().GetInt("upgrade-time", -1), 0);
  SystemController::LoadConfigSuccess();  // the remote values change nothing here
}

TEST_F(StatUpgradesTest, BuyingALevelTakesItsPriceUpToTheMaximum) {
  MainModel::UpdateTotalCoin(5000);
  // The level is set directly, without a purchase, so the upgrade count below covers only the one
  // real step from 99 to 100.
  UpgradeModel::statsLevelByStatsName.Set("Armor", 99);
  UpgradeController::UprgadeStats("Armor");
  EXPECT_EQ(UpgradeModel::GetStatLevelByStatName("Armor"), 100);
  // The price grows with the level held before the purchase: 100 + 99 x 10 = 1090, which leaves
  // 3910.
  EXPECT_EQ(MainModel::totalCoin, 5000 - (100 + 99 * 10));
  EXPECT_EQ(Store().GetInt("user-coin"), MainModel::totalCoin);
  EXPECT_EQ(UpgradeModel::UpgradeTime(), 1);
  UpgradeController::UprgadeStats("Armor");  // at the maximum: nothing
  EXPECT_EQ(MainModel::totalCoin, 5000 - 1090);
  EXPECT_EQ(UpgradeModel::UpgradeTime(), 1);
  EXPECT_EQ(bought, std::vector<std::string>{"Armor"});
  EXPECT_TRUE(UpgradeModel::CheckNotiUpgrade());  // a stat at the maximum still lights the badge
}

// Too few coins do not refuse the level, so a caller that wants it paid for must compare the
// balance first. The balance stays at 0 and no coin event is raised, yet the level is counted and
// saved like a paid one.
TEST_F(StatUpgradesTest, ALevelGrantedWithTooFewCoinsIsFree) {
  int coinEvents = 0;
  MainController::updateCoinEvent.Add([&](int) { ++coinEvents; });
  UpgradeController::UprgadeStats("Damage");
  EXPECT_EQ(UpgradeModel::GetStatLevelByStatName("Damage"), 1);
  EXPECT_EQ(MainModel::totalCoin, 0);
  EXPECT_EQ(coinEvents, 0);
  EXPECT_EQ(UpgradeModel::UpgradeTime(), 1);
  EXPECT_EQ(Store().GetString("stats-upgrade-level"), "Damage-1");
}

// The width of the type decides the first case. In 32 bits 10 x 0.1f rounds to exactly 1, so 11 x
// 5 = 55; widened to double the product is slightly over 1, the ceiling becomes 12 and the credit
// 60.
TEST_F(StatUpgradesTest, TheCoinBonusIsReckonedInFloats) {
  UpgradeModel::statsLevelByStatsName.Set("Coin Bonus", 1);
  const struct {
    int levelCoins, credited;
  } cases[] = {{10, 55}, {7, 40}, {0, 0}};  // ceil(10 + 10 x 0.1) x 5; ceil(7.7) x 5
  for (const auto& c : cases) {
    const float won =
        UpgradeController::GetStatsValueByConfig("Coin Bonus", static_cast<float>(c.levelCoins));
    EXPECT_EQ(static_cast<int>(std::ceil(won)) * MapConstant::COIN_RATIO, c.credited) << c.levelCoins;
  }
  EXPECT_FLOAT_EQ(UpgradeController::GetRateValue("Coin Bonus"), 0.1f);
}

TEST_F(StatUpgradesTest, SavedLevelsSurviveARestartAndDamageIsLeftOut) {
  UpgradeController::UprgadeStats("Damage");
  UpgradeController::UprgadeStats("Max HP");
  UpgradeController::UprgadeStats("Damage");
  // Each stat has one entry with its final level, while the upgrade count records all three
  // purchases.
  EXPECT_EQ(Store().GetString("stats-upgrade-level"), "Damage-2,Max HP-1");
  Restart();
  UpgradeModel::LoadConfig();
  EXPECT_EQ(UpgradeModel::GetStatLevelByStatName("Damage"), 2);
  EXPECT_EQ(UpgradeModel::GetStatLevelByStatName("Max HP"), 1);
  EXPECT_EQ(UpgradeModel::UpgradeTime(), 3);

  // Bad entries are dropped one by one and the rest still count. "Armor" without a level does not
  // claim the name, so the later Armor-250 is used and held to 100; a level that is not a number
  // or is negative reads as 0.
  Store().SetString("stats-upgrade-level", "Damage-3,Armor,Max HP-x,Armor-250,Critical Rate--2,Damage-9,-4");
  // Clears the levels bought above, so that what is read next comes from the damaged text alone.
  UpgradeModel::Reset();
  UpgradeModel::LoadUserUpgradeInfo();
  EXPECT_EQ(UpgradeModel::GetStatLevelByStatName("Damage"), 3);  // the first entry of a name wins
  EXPECT_EQ(UpgradeModel::GetStatLevelByStatName("Armor"), 100);
  EXPECT_EQ(UpgradeModel::GetStatLevelByStatName("Max HP"), 0);
  EXPECT_EQ(UpgradeModel::GetStatLevelByStatName("Critical Rate"), 0);
  EXPECT_EQ(warnings.size(), 5u);

  UpgradeController::UpgradeAllStatsMax();
  EXPECT_TRUE(UpgradeModel::IsMaxedAllStat());
  // Every level gained counts as one upgrade on top of the 3 already saved: 97 for Damage, none
  // for Armor, which is full, and 100 each for Max HP and Critical Rate, 300 in all. Coin Bonus
  // was never looked up or saved here and adds nothing.
  EXPECT_EQ(UpgradeModel::UpgradeTime(), 3 + (100 - 3) + 0 + 100 + 100);
}

TEST_F(StatUpgradesTest, TheScreenEventsCarryTheirValues) {
  std::vector<std::string> seen;
  UpgradeController::onGuideSelectUpgrade.Add([&](bool show, engine::Ref<engine::Transform> container) {
    // Only a true flag together with an empty container gives "show"; any other combination is
    // recorded as "?" and fails the comparison.
    seen.push_back(show && !container ? "show" : "?");
  });
  UpgradeController::onStatsInfoUpgrade.Add(
      [&](const std::string& stat, float value, const std::string& unit) {
        // The cast drops the decimals that to_string would print for a float, so 12 reads "12" and
        // not "12.000000".
        seen.push_back(stat + "=" + std::to_string(static_cast<int>(value)) + unit);
      });
  UpgradeController::GuideSelectUpgrade(true, nullptr);
  UpgradeController::HandleUpdateStatsInfo("Coin Bonus", 12, "%");
  EXPECT_EQ(seen, (std::vector<std::string>{"show", "Coin Bonus=12%"}));
}

}  // namespace
}  // namespace game
