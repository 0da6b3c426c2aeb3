// The boost panel on its real template: offers arriving by the hub, buying with too few coins for both,
// an inactive offer, and a video that does not pay.

#include "game/ui/rewards/panel_boost_items.h"

#include <gtest/gtest.h>

#include "game/ui/rewards/rewards_fixture.h"

namespace game {
namespace {

// Opens the boost panel and then sends it two offers through GameController: damage for 300 coins
// and health for 500. The tests call the panel's click handlers directly and read the outcome from
// three places: the coin total, the offers announced as used, and the popups reported closed. An
// offer can be taken with coins or with a video, and the panel closes itself once no offer is left
// to take.
class BoostItemsTest : public RewardsTest {
 protected:
  PanelBoostItems& OpenPanel(bool damageActive = true, bool healthActive = true) {
    PanelBoostItems& panel = Open<PanelBoostItems>(PopupType::BoostItems);
    // Listening starts before the offers go out, and each use is recorded by the index of the
    // offer's type in the variant, so the order of uses can be checked as well.
    ear->Listen(GameController::useBoostItemEvent,
                [this](const BoostItemOffer& offer) { used.push_back(offer.index()); });
    GameController::ActiveBoostItem(BoostDamageItem{300, 2, damageActive});
    GameController::ActiveBoostItem(BoostHealthItem{500, 3, healthActive});
    return panel;
  }
  static bool Interactable(PanelBoostItems& panel, const std::string& block) {
    return Under(panel, "panel/offers/" + block + "/button-buy").GetComponent<engine::Button>()->interactable;
  }
  std::vector<size_t> used;  // 0 damage, 1 health
};

TEST_F(BoostItemsTest, OffersShowTheirTitlesAndPricesAndBuyingOneRetestsTheOther) {
  // 600 coins pay for either offer but not for both: after the damage boost 300 are left, below
  // the 500 that health costs.
  MainModel::totalCoin = 600;
  PanelBoostItems& panel = OpenPanel();
  EXPECT_EQ(panel.count(), 2);
  EXPECT_EQ(TextOf(panel, "panel/offers/damage/title"), "X2 DAMAGE");
  EXPECT_EQ(TextOf(panel, "panel/offers/health/title"), "X3 HEALTH");
  EXPECT_EQ(TextOf(panel, "panel/offers/health/button-buy/text"), "500");
  EXPECT_TRUE(Interactable(panel, "damage"));
  EXPECT_TRUE(Interactable(panel, "health"));
  panel.BuyItemDamageOnclick();
  EXPECT_EQ(MainModel::totalCoin, 300);
  EXPECT_EQ(used, std::vector<size_t>{0});
  EXPECT_FALSE(ShownAt(panel, "panel/offers/damage/button-buy"));
  EXPECT_FALSE(ShownAt(panel, "panel/offers/damage/button-get"));
  EXPECT_FALSE(Interactable(panel, "health"));
  panel.BuyItemHealthOnclick();  // too few coins left
  EXPECT_EQ(MainModel::totalCoin, 300);
  // The health offer is still open, so one purchase does not close the panel here.
  EXPECT_TRUE(closed.empty());
}

TEST_F(BoostItemsTest, AnInactiveOfferStaysHiddenAndTheOnlyActiveOneClosesThePanel) {
  int boosts = 0;
  ear->Listen(GameController::boostItemEvent, [&boosts] { ++boosts; });
  PanelBoostItems& panel = OpenPanel(true, false);
  EXPECT_FALSE(ShownAt(panel, "panel/offers/health"));
  // The inactive offer is not counted either, so taking the damage boost uses up the last one and
  // closes the panel.
  EXPECT_EQ(panel.count(), 1);
  panel.GetItemDamageOnclick();
  WatchVideo();
  EXPECT_EQ(used, std::vector<size_t>{0});
  EXPECT_EQ(closed, std::vector<PopupType>{PopupType::BoostItems});
  EXPECT_EQ(boosts, 1);
}

TEST_F(BoostItemsTest, AVideoThatDoesNotPayAnnouncesNothing) {
  settings.noVideo = true;
  Make();
  PanelBoostItems& panel = OpenPanel();
  panel.GetItemHealthOnclick();
  WatchVideo();
  // The use is announced when a video pays, not when the button is pressed. Both buttons stay, so
  // the offer can still be taken.
  EXPECT_TRUE(used.empty());
  EXPECT_TRUE(ShownAt(panel, "panel/offers/health/button-get"));
  EXPECT_TRUE(ShownAt(panel, "panel/offers/health/button-buy"));
}

}  // namespace
}  // namespace game
