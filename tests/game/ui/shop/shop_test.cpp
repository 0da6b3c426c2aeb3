// The shop on its real template and configuration: the tabs and their dots, the deal page for stars, the
// sale page with its daily video limits, the skin page, and the fly-in of bought coins and hearts.

#include "game/ui/shop/popup_shop.h"

#include <gtest/gtest.h>

#include "game/core/config/config_loader.h"
#include "game/ui/rewards/rewards_fixture.h"
#include "game/ui/shop/shop_items.h"

namespace game {
namespace {

// Opens the shop through the popup manager and checks what its cards do to the balances and the
// owned items in MainModel. SetUp hands the real shop configuration to the catalogue before a
// popup opens, and a test that edits a row does so before OpenShop. A tab click builds the page's
// cards anew, so cards are looked up again after it. Star and coin purchases show at once, while
// video rows need WatchVideo first.
class ShopTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    catalogue->shopConfig = library->Get("config/shop")->GetComponent<ShopConfig>();
  }
  PopupShop& OpenShop() {
    PopupShop& shop = Open<PopupShop>(PopupType::Shop);
    Frame();
    return shop;
  }
  static ShopConfig& Config() { return *ConfigLoader::instance->shopConfig; }
  static TabBtn& Tab(PopupShop& shop, const std::string& name) {
    return *Under(shop, "panel/tabs/" + name).GetComponent<TabBtn>();
  }
  static bool Dot(PopupShop& shop, const std::string& tab) {
    return ShownAt(shop, "panel/tabs/" + tab + "/noti");
  }
  void ClickTab(PopupShop& shop, const std::string& name) {
    TabBtn& tab = Tab(shop, name);
    // Goes through the tab group as a press does. Selecting by type through MainController takes
    // another way, on which flying coins and hearts are not dropped.
    tab.m_tabGroup->OnTabSelected(tab);
    Frame();  // the cards of the page before are gone
  }
  // The cards of a page, in order.
  template <class Item>
  static std::vector<Item*> Cards(PopupShop& shop, const std::string& page) {
    std::vector<Item*> cards;
    engine::Transform& content = Under(shop, "panel/" + page + "/viewport/content").transform();
    for (int i = 0; i < content.childCount(); ++i) {
      // Children without the component are skipped, so an index into the result counts cards only.
      if (auto* card = content.GetChild(i).object().GetComponent<Item>()) cards.push_back(card);
    }
    return cards;
  }
  static std::string ButtonText(engine::Component& card) { return TextOf(card, "button"); }
  static bool Interactable(engine::Component& card) {
    return Under(card, "button").GetComponent<engine::Button>()->interactable;
  }
  static void Buy(engine::Component& card) {
    // Unlike Press, this does not ask whether the button is interactable, so a test can click an
    // owned card and see that the handler takes nothing.
    Under(card, "button").GetComponent<engine::Button>()->onClick.Invoke();
  }
};

TEST_F(ShopTest, OpensOnTheSalePageAndTabsShowTheirPages) {
  PopupShop& shop = OpenShop();
  EXPECT_TRUE(ShownAt(shop, "panel/page-sale"));
  EXPECT_FALSE(ShownAt(shop, "panel/page-skins"));
  ClickTab(shop, "tab-skins");
  EXPECT_TRUE(ShownAt(shop, "panel/page-skins"));
  EXPECT_FALSE(ShownAt(shop, "panel/page-sale"));
  EXPECT_EQ(Cards<SkinShopItemUI>(shop, "page-skins").size(), Config().SkinItems.size());
  // A type with no tab changes nothing.
  MainController::SelectTabShopByType(static_cast<ShopTabTypes>(7));
  EXPECT_TRUE(ShownAt(shop, "panel/page-skins"));
  MainController::SelectTabShopByType(ShopTabTypes::Deal);
  EXPECT_TRUE(ShownAt(shop, "panel/page-deals"));
  Press(shop, "panel/close");
  EXPECT_EQ(closed.back(), PopupType::Shop);
}

TEST_F(ShopTest, DotsLightForWhatCanBeTakenNow) {
  MainModel::totalCoin = 100000;
  MainModel::totalStar = 0;
  MainModel::unlockedSkins = {"5", "6", "7", "8", "9", "10"};
  // A count of zero means that no videos are left in the row today, which keeps the two video rows
  // from lighting the sale dot.
  MainModel::countAdsItemShop.Set("Heart1", 0);
  MainModel::countAdsItemShop.Set("Coin2000", 0);
  // Marks today as the last login, so building the page does not count as a new day and refill the
  // two rows.
  MainModel::SaveLoginTime();
  PopupShop& shop = OpenShop();
  EXPECT_FALSE(Dot(shop, "tab-skins"));  // all owned, however many coins
  EXPECT_FALSE(Dot(shop, "tab-deals"));
  EXPECT_TRUE(Dot(shop, "tab-sale"));  // the coin heart pack
  // One coin short of the heart pack's 900, so the last reason for the sale dot goes.
  MainModel::totalCoin = 899;
  MainModel::unlockedSkins = {"5"};
  // The tab is clicked after the balances change so that the dots are worked out again.
  ClickTab(shop, "tab-sale");
  EXPECT_FALSE(Dot(shop, "tab-sale"));  // both video rows are spent today
  EXPECT_FALSE(Dot(shop, "tab-skins"));
  MainModel::totalCoin = 2000;
  MainModel::totalStar = 10;
  ClickTab(shop, "tab-sale");
  EXPECT_TRUE(Dot(shop, "tab-skins"));
  EXPECT_TRUE(Dot(shop, "tab-deals"));
}

TEST_F(ShopTest, DealsTakeStarsOnlyForWhatTheyGrant) {
  PopupShop& shop = OpenShop();
  ClickTab(shop, "tab-deals");
  std::vector<DealShopItemUI*> cards = Cards<DealShopItemUI>(shop, "page-deals");
  ASSERT_EQ(cards.size(), Config().DealItems.size());
  DealShopItemUI& hearts = *cards[1];
  // Ties the index to the row the numbers below rely on: a reordered configuration stops the test
  // here.
  ASSERT_EQ(hearts.dealItem().valueHeart, 25);
  const int price = hearts.dealItem().price;

  // Exactly the price buys: the 25 hearts at once, ten of them flying.
  MainModel::totalStar = price;
  const int before = MainModel::totalHeart;
  Buy(hearts);
  // No frame has run since the click: stars and hearts are booked at once, and the flight is only
  // for show.
  EXPECT_EQ(MainModel::totalStar, 0);
  EXPECT_EQ(MainModel::totalHeart, before + 25);
  Frames(0.05f);
  EXPECT_EQ(hearts.flyingCount(), 10u);
  EXPECT_TRUE(ShownAt(shop, "panel/heart-bar"));

  // Too few stars: the stars dialog, nothing taken.
  Buy(hearts);
  EXPECT_EQ(asked.back(), PopupType::WatchAdsStars);
  EXPECT_EQ(MainModel::totalHeart, before + 25);
  MainController::ClosePopup(PopupType::WatchAdsStars);

  // A row that grants nothing on this page takes nothing.
  hearts.InitUI(DealItem{"Both", ShopItemGetType::HeartCoin, WeaponName::Sword, {}, 5, 100, 5, ""});
  MainModel::totalStar = 50;
  Buy(hearts);
  EXPECT_EQ(MainModel::totalStar, 50);

  // A weapon is bought once and then owned.
  DealShopItemUI& weapon = *cards[2];
  EXPECT_EQ(ButtonText(weapon), std::to_string(weapon.dealItem().price));
  MainModel::totalStar = 100;
  Buy(weapon);
  EXPECT_EQ(MainModel::totalStar, 100 - weapon.dealItem().price);
  EXPECT_NE(std::find(MainModel::unlockedWeapons.begin(), MainModel::unlockedWeapons.end(), "w8"),
            MainModel::unlockedWeapons.end());
  EXPECT_EQ(ButtonText(weapon), "Owned");
  EXPECT_FALSE(Interactable(weapon));
  // The button is already off, but Buy still reaches the handler, which must not take the price a
  // second time.
  Buy(weapon);
  EXPECT_EQ(MainModel::totalStar, 100 - weapon.dealItem().price);
}

TEST_F(ShopTest, ATabPressDropsEveryFlyingBatchButKeepsTheAmounts) {
  PopupShop& shop = OpenShop();
  ClickTab(shop, "tab-deals");
  DealShopItemUI& coins = *Cards<DealShopItemUI>(shop, "page-deals")[0];
  // Enough for both purchases below, so the second is not turned away for lack of stars.
  MainModel::totalStar = 100;
  const int before = MainModel::totalCoin;
  Buy(coins);
  Frames(0.05f);
  Buy(coins);  // a second batch while the first still flies
  Frames(0.05f);
  // Ten coins for each purchase: the second batch joins the first and does not replace it.
  EXPECT_EQ(coins.flyingCount(), 20u);
  MainController::SelectTabShopByType(ShopTabTypes::Deal);  // by type: they fly on
  EXPECT_EQ(coins.flyingCount(), 20u);
  ClickTab(shop, "tab-deals");
  EXPECT_EQ(coins.flyingCount(), 0u);
  // Each purchase is worth 1000 coins, and both stay although their flying coins were dropped.
  EXPECT_EQ(MainModel::totalCoin, before + 2000);
  // Time for a tween left over from a dropped coin to run, if there were one.
  Frames(2);
}

TEST_F(ShopTest, ALimitedVideoRowStepsThroughItsAmountsAndRefillsOnANewDay) {
  // A reference into the configuration itself, changed before the shop opens so that the card is
  // built from the new limit and amounts.
  SafesOffItem& row = Config().SafesOffItems[2];
  row.limitedCount = 3;
  row.valueListAds = {100, 200, 300};
  PopupShop& shop = OpenShop();
  SalesShopItemUI& card = *Cards<SalesShopItemUI>(shop, "page-sale")[2];
  EXPECT_EQ(ButtonText(card), "(3/3)");
  EXPECT_EQ(TextOf(card, "description"), "100 COINS");
  const int before = MainModel::totalCoin;
  // The granted column is a running total: 100, then 100 + 200 = 300, then 300 + 300 = 600. The
  // description names the amount of the next video and stays on the last one when none is left.
  const struct {
    int granted;
    const char* button;
    const char* description;
  } steps[] = {{100, "(2/3)", "200 COINS"}, {300, "(1/3)", "300 COINS"}, {600, "(0/3)", "300 COINS"}};
  for (const auto& step : steps) {
    Buy(card);
    WatchVideo();
    EXPECT_EQ(MainModel::totalCoin, before + step.granted);
    EXPECT_EQ(ButtonText(card), step.button);
    EXPECT_EQ(TextOf(card, "description"), step.description);
  }
  EXPECT_FALSE(Interactable(card));

  // Past midnight with the page open, refreshes keep the day's count...
  SetDate("2026-03-11T00:10:00");
  // A refresh updates the existing card in place. The new date alone does not give the videos
  // back.
  MainController::UpdateShopItem();
  EXPECT_EQ(ButtonText(card), "(0/3)");
  // ...the next building of the page refills it.
  ClickTab(shop, "tab-skins");
  ClickTab(shop, "tab-sale");
  // Looked up again because the page was rebuilt; the earlier card reference belongs to the page
  // that is gone.
  SalesShopItemUI& again = *Cards<SalesShopItemUI>(shop, "page-sale")[2];
  EXPECT_EQ(ButtonText(again), "(3/3)");
  EXPECT_TRUE(Interactable(again));
  // A second rebuild on the same day finds the row still full.
  ClickTab(shop, "tab-skins");
  ClickTab(shop, "tab-sale");
  EXPECT_EQ(ButtonText(*Cards<SalesShopItemUI>(shop, "page-sale")[2]), "(3/3)");
}

TEST_F(ShopTest, AVideoNotWatchedGrantsNothing) {
  // Has to be set before OpenShop, because the ads start with the first dialog opened.
  settings.noVideo = true;
  Make();
  PopupShop& shop = OpenShop();
  SalesShopItemUI& card = *Cards<SalesShopItemUI>(shop, "page-sale")[0];
  const int hearts = MainModel::totalHeart;
  Buy(card);
  WatchVideo();
  EXPECT_EQ(MainModel::totalHeart, hearts);
  // A video that was not watched uses up none of the day's three.
  EXPECT_EQ(ButtonText(card), "(3/3)");
}

TEST_F(ShopTest, ACoinRowIsEnabledByTheBalanceAtEachRefresh) {
  MainModel::totalCoin = 899;
  PopupShop& shop = OpenShop();
  SalesShopItemUI& card = *Cards<SalesShopItemUI>(shop, "page-sale")[1];
  EXPECT_EQ(ButtonText(card), "900");
  EXPECT_FALSE(Interactable(card));
  // 899 + 1 meets the price of 900 exactly, and the refresh that follows enables the button.
  MainController::UpdateCoin(1);
  MainController::UpdateShopItem();
  ASSERT_TRUE(Interactable(card));
  const int hearts = MainModel::totalHeart;
  Buy(card);
  EXPECT_EQ(MainModel::totalCoin, 0);
  EXPECT_EQ(MainModel::totalHeart, hearts + 5);
  // The purchase itself brings the refresh that greys the button; the test does not ask for one.
  EXPECT_FALSE(Interactable(card));
}

TEST_F(ShopTest, SkinsAreBoughtOnceForCoinsAndNotWorn) {
  MainModel::currentSkin = "5";
  PopupShop& shop = OpenShop();
  ClickTab(shop, "tab-skins");
  SkinShopItemUI& card = *Cards<SkinShopItemUI>(shop, "page-skins")[1];
  EXPECT_EQ(TextOf(card, "name"), "Red Verov");
  const int price = Config().SkinItems[1].price;

  // Too few coins: the sale page, nothing else.
  MainModel::totalCoin = price - 1;
  int refreshes = 0;
  // Counts the announcements of a purchase, so a refused click must leave it at zero.
  ear->Listen(MainController::updateShopPurchaseEvent, [&] { ++refreshes; });
  Buy(card);
  EXPECT_TRUE(ShownAt(shop, "panel/page-sale"));
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(MainModel::totalCoin, price - 1);

  ClickTab(shop, "tab-skins");
  // The refused purchase moved the shop to the sale page, so the skin cards were built anew and
  // the earlier reference is no longer used.
  SkinShopItemUI& red = *Cards<SkinShopItemUI>(shop, "page-skins")[1];
  MainModel::totalCoin = price;
  Buy(red);
  EXPECT_EQ(MainModel::totalCoin, 0);
  EXPECT_EQ(ButtonText(red), "Owned");
  EXPECT_FALSE(Interactable(red));
  // Buying only adds the skin to the owned ones; the worn one stays as set at the start.
  EXPECT_EQ(MainModel::currentSkin, "5");
  EXPECT_NE(std::find(MainModel::unlockedSkins.begin(), MainModel::unlockedSkins.end(), "7"),
            MainModel::unlockedSkins.end());
}

TEST_F(ShopTest, ClosingWhileCoinsFlyEndsTheirTweens) {
  PopupShop& shop = OpenShop();
  ClickTab(shop, "tab-deals");
  MainModel::totalStar = 100;
  Buy(*Cards<DealShopItemUI>(shop, "page-deals")[0]);
  // Short enough that the coins are still in the air when the shop closes.
  Frames(0.3f);
  MainController::ClosePopup(PopupType::Shop);
  // Runs on past the flight, so a tween that outlived the shop would have time to touch what is
  // gone.
  Frames(2);
  EXPECT_EQ(Popups().Find(PopupType::Shop), nullptr);
}

}  // namespace
}  // namespace game
