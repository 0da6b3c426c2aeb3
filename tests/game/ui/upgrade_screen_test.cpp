// The upgrade screen on its real templates over the hubs: rows built from the configuration, a purchase for
// coins and one for a rewarded video, what a purchase changes in the hero's values, the top level, and the
// first-time tutorial.

#include "game/ui/popup_upgrade_stats.h"

#include <gtest/gtest.h>

#include "game/core/state/stat_upgrades.h"
#include "game/scenes/home_fixture.h"

namespace game {
namespace {

class UpgradeScreenTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    UseUpgrades(0.02f, 0.02f, 0.5f, 0.01f, 0.3f, 1.5f);  // costs 100 + 10 a level
    int type = 0;
    for (VerovStats& row : Catalogue().upgradeConfig->verovUpgradeStats) {
      row.statType = static_cast<UpgradeableStat>(type++);
      row.statUnit = "%";
    }
    Catalogue().upgradeConfig->verovUpgradeStats[2].statUnit = "";  // armor is in points
  }
  PopupUpgradeStats& Open() {
    if (!home) OpenHome();
    MainController::OpenPopup(PopupType::UpgradeStats, false);
    Step();
    return *popups->Find(PopupType::UpgradeStats)->GetComponent<PopupUpgradeStats>();
  }
  void Close() {
    MainController::ClosePopup(PopupType::UpgradeStats);
    Run(0.3f);
  }
  static std::string Text(const engine::Ref<engine::UiText>& label) { return label->text; }
  static bool Shown(const engine::Ref<engine::Object>& o) { return o->activeSelf(); }
};

TEST_F(UpgradeScreenTest, ACoinPurchaseRaisesTheStatAndEveryRowFollowsTheBalance) {
  MainModel::totalCoin = 250;
  PopupUpgradeStats& screen = Open();
  ASSERT_EQ(screen.rows().size(), 6u);
  UpgradeStatsUI& damage = *screen.rows()[0];
  UpgradeStatsUI& armor = *screen.rows()[2];
  EXPECT_EQ(Text(damage.m_txtStatsName), "Damage");
  EXPECT_EQ(Text(damage.m_txtDescriptionLevel), "Lv.0/100");
  EXPECT_EQ(Text(damage.m_txtBonusStats), "Damage : +0 %");
  EXPECT_EQ(Text(armor.m_txtBonusStats), "Armor : 5 ");
  EXPECT_EQ(Text(damage.m_txtUpgradeCost), "100");
  EXPECT_TRUE(Shown(damage.m_upgradeByCoin));
  EXPECT_EQ(screen.SummaryLine("Damage")->text, "+0%");  // no space when built
  EXPECT_EQ(screen.SummaryLine("Critical Damage")->text, "175%");

  const float before = UpgradeController::GetStatsValueByConfig("Damage", 10);
  damage.UpgradeOnclick();
  damage.UpgradeOnclick();  // the second: 110 more, and 150 - 110 leaves 40
  EXPECT_EQ(MainModel::totalCoin, 40);
  EXPECT_EQ(UpgradeModel::GetStatLevelByStatName("Damage"), 2);
  EXPECT_EQ(UpgradeModel::m_upgradeTime, 2);
  EXPECT_FLOAT_EQ(UpgradeController::GetStatsValueByConfig("Damage", 10), before + 10 * 0.02f * 2);
  EXPECT_EQ(Store().GetString(UpgradeModel::KEY_STATS_UPGRADE_LEVEL).find("Damage-2"), 0u);
  Run(1);
  EXPECT_EQ(Text(damage.m_txtDescriptionLevel), "Lv.2/100");
  EXPECT_EQ(Text(damage.m_txtBonusStats), "Damage : +4 %");
  EXPECT_EQ(Text(damage.m_txtUpgradeCost), "120");
  EXPECT_EQ(screen.SummaryLine("Damage")->text, "+4 %");  // a space after a purchase
  // The balance no longer covers any price: every row turns to the video look.
  for (const auto& row : screen.rows()) {
    EXPECT_TRUE(Shown(row->m_upgradeByAds)) << row->statName();
    EXPECT_FALSE(Shown(row->m_upgradeByCoin)) << row->statName();
  }

  // Opened again, the screen is built from the saved levels.
  Close();
  PopupUpgradeStats& again = Open();
  EXPECT_EQ(Text(again.rows()[0]->m_txtDescriptionLevel), "Lv.2/100");
  EXPECT_EQ(again.SummaryLine("Damage")->text, "+4%");
}

TEST_F(UpgradeScreenTest, AVideoUpgradeIsFreeAndTheTopLevelTakesNoMore) {
  MainModel::totalCoin = 50;
  UpgradeModel::statsLevelByStatsName.Set("Armor", 99);
  PopupUpgradeStats& screen = Open();
  UpgradeStatsUI& armor = *screen.rows()[2];
  EXPECT_EQ(Text(armor.m_txtDescriptionLevel), "Lv.99/100");
  EXPECT_EQ(armor.m_imgBorder->sprite.name(), "ui/home/border-09");
  // The rewarded video's reward: the level rises, the coins stay.
  UpgradeController::UprgadeStats("Armor");
  EXPECT_EQ(MainModel::totalCoin, 50);
  Run(1);
  EXPECT_EQ(Text(armor.m_txtDescriptionLevel), "Lv.100/100");
  EXPECT_EQ(armor.m_imgBorder->sprite.name(), "ui/home/border-10");
  EXPECT_FALSE(armor.m_btnUpgrade->object().activeSelf());
  EXPECT_TRUE(Shown(armor.m_maxLevel));
  EXPECT_TRUE(Shown(armor.m_glow));
  EXPECT_FLOAT_EQ(UpgradeController::GetStatsValueByConfig("Armor", 5), 5 + 0.5f * 100);
  const int bought = UpgradeModel::m_upgradeTime;
  UpgradeController::UprgadeStats("Armor");
  EXPECT_EQ(UpgradeModel::m_upgradeTime, bought);
  EXPECT_EQ(UpgradeModel::GetStatLevelByStatName("Armor"), 100);
}

TEST_F(UpgradeScreenTest, TheTutorialHoldsUntilTheFirstDamageLevelIsBought) {
  MainModel::totalCoin = 1000;
  PopupUpgradeStats& first = Open();
  Run(0.2f);
  EXPECT_TRUE(first.displayHand());
  EXPECT_TRUE(Shown(first.mask1));
  EXPECT_TRUE(Shown(first.mask2));
  EXPECT_FALSE(first.scrollRect->enabled());
  // The home screen's hand points at the first row's button.
  EXPECT_EQ(home->m_hand->transform().parent(), &first.rows()[0]->transform());
  EXPECT_TRUE(home->m_hand->object().activeInHierarchy());
  Close();  // closed without buying: due again next time
  EXPECT_EQ(Store().GetInt(PopupUpgradeStats::KEY_FIRST_OPEN, 0), 0);
  EXPECT_FALSE(home->m_hand->object().activeSelf());

  PopupUpgradeStats& second = Open();
  Run(0.2f);
  second.rows()[1]->UpgradeOnclick();  // another stat: the hand goes, the tutorial stays
  EXPECT_FALSE(home->m_hand->object().activeSelf());
  EXPECT_TRUE(second.displayHand());
  second.rows()[0]->UpgradeOnclick();
  EXPECT_FALSE(second.displayHand());
  EXPECT_FALSE(Shown(second.mask1));
  EXPECT_TRUE(second.scrollRect->enabled());
  EXPECT_EQ(Store().GetInt(PopupUpgradeStats::KEY_FIRST_OPEN, 0), 1);
  Close();
  PopupUpgradeStats& third = Open();
  Run(0.2f);
  EXPECT_FALSE(third.displayHand());
  EXPECT_FALSE(Shown(third.mask1));
}

TEST_F(UpgradeScreenTest, TheMessagesOfAPurchaseNameTheStepOfEachStat) {
  const UpgradeConfig& config = *Catalogue().upgradeConfig;
  const char* expected[] = {"Damage: +2%",     "Health: +2%",      "Armor: +0.5",
                            "Coin Bonus: +1%", "Crit Rate: +0.3%", "Crit Dmg: +1.5%"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(PopupUpgradeStats::UpgradeMessage(config.verovUpgradeStats[i]), expected[i]);
  }
}

}  // namespace
}  // namespace game
