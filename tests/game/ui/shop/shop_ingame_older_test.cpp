// The older shop of a level on its real template: video offers that fill their bar a step a video and
// grant once, a coin offer paid once, the reward of a last video kept when the shop closes during its
// fill.

#include "game/ui/shop/popup_shop_ingame_older.h"

#include <gtest/gtest.h>

#include "game/core/state/hero_hit_points.h"
#include "game/ui/rewards/rewards_fixture.h"

namespace game {
namespace {

// Puts the older shop on the canvas straight from its template, instead of asking the popup
// manager to open it, and calls the offers' click handlers directly. OpenShop stores the instance
// that Offer reads, so it comes first. Grants wait for a bar to fill, so the tests let frames pass
// before they read the balances.
class ShopIngameOlderTest : public RewardsTest {
 protected:
  PopupShopIngame& OpenShop() {
    if (!ads) ads = &StartAds();
    Popups();
    engine::Object& made =
        world.Instantiate(*library->Get("ui/popups/shop-ingame-older"), &canvas->transform());
    Frame();
    shop = made.GetComponent<PopupShopIngame>();
    return *shop;
  }
  ShopIngameItem& Offer(int i) { return *shop->m_items[static_cast<size_t>(i)]; }
  engine::Ref<PopupShopIngame> shop;
};

TEST_F(ShopIngameOlderTest, TwoVideosFillTheBarAndGrantTheHeartsOnce) {
  OpenShop();
  ShopIngameItem& hearts = Offer(1);
  ASSERT_EQ(hearts.m_condition, 2);
  const int before = MainModel::totalHeart;
  hearts.GetOnClick();
  WatchVideo();
  Frames(1.1f);
  // One video of the two required fills 1 / 2 of the bar; the 1.1 seconds before let the fill
  // finish.
  EXPECT_NEAR(hearts.m_getProcess->fillAmount, 0.5f, 1e-3f);
  EXPECT_EQ(MainModel::totalHeart, before);
  hearts.GetOnClick();
  WatchVideo();
  EXPECT_EQ(MainModel::totalHeart, before);  // the grant waits for the fill
  Frames(1.1f);
  EXPECT_EQ(MainModel::totalHeart, before + 2);
  EXPECT_EQ(TextOf(*shop, "panel/balance/value"), std::to_string(before + 2));
  hearts.GetOnClick();
  WatchVideo();
  Frames(2);
  EXPECT_EQ(MainModel::totalHeart, before + 2);
  EXPECT_TRUE(shop->WatchedAds());
}

TEST_F(ShopIngameOlderTest, ClosingDuringTheLastFillStillGrantsOnce) {
  OpenShop();
  const int before = MainModel::totalHeart;
  for (int video = 0; video < 2; ++video) {
    Offer(1).GetOnClick();
    WatchVideo();
    // Only the first fill may finish. The second is still running when the shop is destroyed
    // below.
    if (video == 0) Frames(1.1f);
  }
  world.Destroy(shop->object());
  Frames(2);
  EXPECT_EQ(MainModel::totalHeart, before + 2);
}

TEST_F(ShopIngameOlderTest, CoinOffersArePaidOnceAndAHealHealsAHundred) {
  MainModel::totalCoin = 5000;
  OpenShop();
  ShopIngameItem& weapon = Offer(2);
  weapon.GetOnClick();
  Frames(0.3f);
  weapon.GetOnClick();  // during the fill
  Frames(1.5f);
  weapon.GetOnClick();
  // Three clicks, one during the fill and one after it, cost a single 800.
  EXPECT_EQ(MainModel::totalCoin, 5000 - 800);
  EXPECT_EQ(MainModel::currentWeapon, "w7");
  EXPECT_TRUE(ShownAt(*shop, "panel/taken"));

  STGameModel::m_maxHpByUpgrade = 500;
  STGameModel::m_hp = 100;
  ShopIngameItem& heal = Offer(0);
  heal.m_buyWithCoin = true;
  heal.m_condition = 10;
  // Init runs again so that the offer takes up the price and the coin payment set just above.
  heal.Init(0, *shop);
  heal.GetOnClick();
  Frames(1.5f);
  heal.GetOnClick();
  // 100 + 100 is 200, well under the maximum of 500, so the limit plays no part. A second heal
  // would show as 300.
  EXPECT_EQ(STGameModel::m_hp, 200);
}

TEST_F(ShopIngameOlderTest, AnUnaffordableOfferIsGreyedAndAShortBalanceAsksForVideos) {
  MainModel::totalCoin = 10;
  OpenShop();
  ShopIngameItem& weapon = Offer(2);
  EXPECT_TRUE(weapon.soldOut());
  EXPECT_FALSE(weapon.m_getButton->interactable);
  EXPECT_EQ(TextOf(weapon, "button/price"), "800");
  // Calling the handler skips the greyed button, so the offer's own check of the balance is what
  // answers.
  weapon.GetOnClick();
  EXPECT_EQ(asked.back(), PopupType::WatchAds);
  EXPECT_EQ(MainModel::totalCoin, 10);
}

}  // namespace
}  // namespace game
