// The heart store on its real template: video offers filling their bar a step a video, the coin offer that
// pays once, the price label, and every opening renewing the offers.

#include "game/ui/rewards/popup_shop_heart.h"

#include <gtest/gtest.h>

#include "game/core/state/saved_values.h"
#include "game/ui/rewards/rewards_fixture.h"

namespace game {
namespace {

// Opens the heart store and presses its offers by position: 0 gives one heart for one video, 1
// gives three hearts for three videos, and 2 gives five hearts for 500 coins. Progress is checked
// in the offer itself, in the saved counts and in the list of sold-out offers, while hearts and
// coins are read from MainModel. Hearts are compared with the total taken before the press, so the
// starting amount does not matter.
class HeartStoreTest : public RewardsTest {
 protected:
  PopupShopHeart& OpenStore() { return Open<PopupShopHeart>(PopupType::HeartStore); }
  static HeartItemUI& Offer(PopupShopHeart& store, int i) { return *store.m_items[static_cast<size_t>(i)]; }
  static float Fill(HeartItemUI& offer) { return offer.m_getProcess->fillAmount; }
};

TEST_F(HeartStoreTest, VideosFillTheBarInStepsAndTheLastOneGrantsTheHearts) {
  PopupShopHeart& store = OpenStore();
  HeartItemUI& offer = Offer(store, 1);  // three hearts for three videos
  ASSERT_EQ(offer.m_condition, 3);
  ASSERT_FALSE(offer.m_buyWithCoin);
  const int hearts = MainModel::totalHeart;
  for (int video = 1; video <= 3; ++video) {
    offer.GetOnClick();
    WatchVideo();
    Frames(1.1f);  // the bar's step
    EXPECT_EQ(offer.adsCounter(), video);
    EXPECT_EQ(PlayerPrefController::GetAdsWatchedHeartItem(1), video);
    EXPECT_NEAR(Fill(offer), video / 3.0f, 1e-4f);
    // The first two videos only move the bar; all three hearts come with the third.
    EXPECT_EQ(MainModel::totalHeart, hearts + (video == 3 ? 3 : 0)) << video;
  }
  EXPECT_FALSE(offer.m_getButton->object().activeSelf());
  EXPECT_TRUE(offer.m_soldOutText->activeSelf());
  EXPECT_TRUE(store.m_liveObj->activeSelf());
  EXPECT_EQ(TextOf(store, "panel/balance/value"), std::to_string(hearts + 3));
  // The saved list starts with a -1 entry even when nothing is sold, and claimed offers are added
  // after it.
  EXPECT_EQ(PlayerPrefController::GetSoldOutHeartList(), (std::vector<int>{-1, 1}));
  // A full offer takes no more videos.
  offer.GetOnClick();
  WatchVideo();
  EXPECT_EQ(MainModel::totalHeart, hearts + 3);
}

TEST_F(HeartStoreTest, OneVideoClaimsAnOfferOfOne) {
  PopupShopHeart& store = OpenStore();
  const int hearts = MainModel::totalHeart;
  Offer(store, 0).GetOnClick();
  WatchVideo();
  EXPECT_EQ(MainModel::totalHeart, hearts + 1);
  EXPECT_EQ(store.soldOut(), (std::vector<int>{-1, 0}));
}

TEST_F(HeartStoreTest, ACoinOfferIsRefusedWithoutTheCoinsAndPaidOnceWithThem) {
  PopupShopHeart& store = OpenStore();
  HeartItemUI& offer = Offer(store, 2);
  ASSERT_TRUE(offer.m_buyWithCoin);
  ASSERT_EQ(offer.m_condition, 500);
  EXPECT_EQ(TextOf(offer, "button/price"), "500");
  // One coin below the price: the press asks for the video prompt and leaves the coins alone.
  MainModel::totalCoin = 499;
  offer.GetOnClick();
  EXPECT_EQ(asked.back(), PopupType::WatchAds);
  EXPECT_EQ(MainModel::totalCoin, 499);
  // The prompt lies on top of the store, so it is closed before the offer is tried again.
  MainController::ClosePopup(PopupType::WatchAds);
  Frames(0.5f);

  // Twice the price, so that a second charge would go through and show up in the totals if a later
  // press were not ignored.
  MainModel::totalCoin = 1000;
  const int hearts = MainModel::totalHeart;
  offer.GetOnClick();
  // The hearts come with the payment, before the bar has filled.
  EXPECT_EQ(MainModel::totalCoin, 500);
  EXPECT_EQ(MainModel::totalHeart, hearts + 5);
  Frames(0.3f);
  offer.GetOnClick();  // during the fill
  Frames(2);
  offer.GetOnClick();  // after it
  EXPECT_EQ(MainModel::totalCoin, 500);
  EXPECT_EQ(MainModel::totalHeart, hearts + 5);
}

TEST_F(HeartStoreTest, APriceOfOneShowsNoLabel) {
  PopupShopHeart& store = OpenStore();
  HeartItemUI& offer = Offer(store, 2);
  offer.m_condition = 1;
  // The label is written by Init, so it has to run again after the price is changed by hand.
  offer.Init(false, 2);
  EXPECT_EQ(TextOf(offer, "button/price"), "");
}

TEST_F(HeartStoreTest, EveryOpeningRenewsTheOffers) {
  {
    PopupShopHeart& store = OpenStore();
    Offer(store, 0).GetOnClick();
    WatchVideo();
    // This leaves offer 0 sold out and offer 1 at one video of three, so the reopening has to
    // reset both a finished and a half-filled offer.
    Offer(store, 1).GetOnClick();
    WatchVideo();
    MainController::ClosePopup(PopupType::HeartStore);
    Frames(1);
  }
  PopupShopHeart& again = OpenStore();
  // Only the -1 entry is left. The half-filled offer starts from 0 as well, so its saved video
  // does not carry over.
  EXPECT_EQ(again.soldOut(), std::vector<int>{-1});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Offer(again, i).adsCounter(), 0) << i;
    EXPECT_FALSE(Offer(again, i).soldOut()) << i;
    EXPECT_TRUE(Offer(again, i).m_getButton->object().activeSelf()) << i;
  }
}

}  // namespace
}  // namespace game
