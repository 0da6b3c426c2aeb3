// The native ad board: the hero's walks past fetch and re-arm its ad, a popup hides it, and a click keeps
// the way back from the ad free of a resume ad and fetches a fresh one.

#include <gtest/gtest.h>

#include "game/level/offers/native_ad_board.h"
#include "offers_fixture.h"

namespace game {
namespace {

class AdBoardTest : public OffersTest {
 protected:
  void Place(float x) {
    hero->transform().SetPosition(glm::vec2(x, 0));
    Frames(3);
  }
};

TEST_F(AdBoardTest, WalksPastFetchAnAdAndLeavingTwiceWithinTenSecondsReArmsItOnce) {
  StartAds();
  engine::Object& object = Spawn("offers/ad-board", {6, 0.5f});
  auto& board = *object.GetComponent<ObjectPubscaleAd>();
  outside::NativeAdHolder& holder = *board.m_adHolder;
  int loads = 0;
  engine::Component& ear = world.CreateObject("ear").AddComponent<engine::Component>();
  ear.Listen(holder.loaded, [&] { ++loads; });
  Frames(2);

  Place(6);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(holder.hasAd());
  Place(0);  // left: the re-arm waits ten seconds
  EXPECT_TRUE(board.reArmPending());
  Run(3);
  Place(6);
  Place(0);  // left again within them: the same re-arm
  EXPECT_EQ(loads, 1);
  Run(6.8f);
  EXPECT_TRUE(board.reArmPending());
  Run(0.3f);
  EXPECT_FALSE(board.reArmPending());
  Place(6);
  EXPECT_EQ(loads, 2);

  GameController::DisableIngamePubscaleAd(true);  // a popup opens over the level
  EXPECT_TRUE(holder.hidden());
  GameController::DisableIngamePubscaleAd(false);
  EXPECT_FALSE(holder.hidden());
}

TEST_F(AdBoardTest, AClickMarksTheComingPauseAsTheAdsAndTheReturnFetchesAFreshAd) {
  StartAds();
  engine::Object& object = Spawn("offers/ad-board", {6, 0.5f});
  auto& board = *object.GetComponent<ObjectPubscaleAd>();
  int loads = 0;
  engine::Component& ear = world.CreateObject("ear").AddComponent<engine::Component>();
  ear.Listen(board.m_adHolder->loaded, [&] { ++loads; });
  Place(6);
  ASSERT_EQ(loads, 1);

  board.m_adHolder->clicked.Raise();
  EXPECT_TRUE(board.m_adClicked);
  EXPECT_TRUE(ads->m_resumeFromAds);
  board.OnAdImpression();
  Frames(3);
  EXPECT_EQ(Sent("CLICK_PUBSCALE_INGAME"), 1);
  EXPECT_EQ(Sent("IMPRESSION_PUBSCALE_INGAME"), 1);

  world.SetApplicationPaused(true);
  Frames(2);
  EXPECT_EQ(loads, 1);  // pausing does nothing
  world.SetApplicationPaused(false);
  Frames(3);
  EXPECT_EQ(loads, 2);
  EXPECT_FALSE(board.m_adClicked);
  EXPECT_EQ(Videos(), 0);  // no resume ad
  world.SetApplicationPaused(true);
  world.SetApplicationPaused(false);
  Frames(3);
  EXPECT_EQ(loads, 2);  // an ordinary return fetches nothing
}

}  // namespace
}  // namespace game
