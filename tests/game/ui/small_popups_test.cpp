// The prompts that offer a video for coins or stars, over the ads stand-in: a video watched to its reward
// grants and closes, none available grants nothing and leaves the prompt open; and the update prompt.

#include "game/ui/small_popups.h"

#include <gtest/gtest.h>

#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/services/ads_manager.h"
#include "game/services/services_fixture.h"
#include "game/services/system_controller.h"

namespace game {
namespace {

// Each test reads its outcome from three places: the static totals of MainModel, the popup types
// heard in `closed`, and the star counts heard in `starFlights`.
class SmallPopupsTest : public ServicesTest {
 protected:
  // Comes first in a test: `noVideo` has to be set before Make, and the 1.2 s of frames give the
  // ads time to answer before a prompt asks for a video.
  void Start(bool videos) {
    settings.noVideo = !videos;
    Make();
    Place<AdsManager>("ads-manager");
    SystemController::InitAds();
    Frames(1.2f);
    ear = &Place<engine::Component>("ear");
    ear->Listen(MainController::closePopupEvent, [this](PopupType type) { closed.push_back(type); });
    ear->Listen(GameController::getStarsEvent, [this](int stars) { starFlights.push_back(stars); });
  }

  engine::Ref<engine::Component> ear;
  std::vector<PopupType> closed;
  std::vector<int> starFlights;
};

TEST_F(SmallPopupsTest, WithoutAVideoNothingIsGrantedAndThePromptStays) {
  Start(false);
  PopupWatchAds& coins = Place<PopupWatchAds>("watch-ads");
  coins.WatchAdsOnclick();
  // The same wait as for a watched video, so that a late grant or close would show up here.
  Frames(5);
  EXPECT_EQ(MainModel::totalCoin, 0);
  EXPECT_TRUE(closed.empty());
  coins.CloseOnclick();
  EXPECT_EQ(closed, std::vector<PopupType>{PopupType::WatchAds});
}

TEST_F(SmallPopupsTest, AWatchedVideoGrantsItsCurrencyAndClosesThePrompt) {
  Start(true);
  Place<PopupWatchAds>("watch-ads").WatchAdsOnclick();
  Frames(5);
  EXPECT_EQ(MainModel::totalCoin, PopupWatchAds::kCoins);
  PopupWatchAdsStars& stars = Place<PopupWatchAdsStars>("watch-ads-stars");
  // The prompt grants the amount put in this field, so 3 must come back both in the total and in
  // the star event.
  stars.stars = 3;
  stars.WatchAdsOnclick();
  Frames(5);
  EXPECT_EQ(MainModel::totalStar, 3);
  EXPECT_EQ(starFlights, std::vector<int>{3});
  // `closed` gathers over both prompts, so this also checks their order and that neither closed
  // twice.
  EXPECT_EQ(closed, (std::vector<PopupType>{PopupType::WatchAds, PopupType::WatchAdsStars}));
}

TEST_F(SmallPopupsTest, DecliningTheUpdateStopsItsOffer) {
  Start(true);
  SystemVariable::updateReady = true;
  Place<PopupUpdate>("update").CloseOnclick();
  // Closing the prompt has to clear the flag as well as send the closing event.
  EXPECT_FALSE(SystemVariable::updateReady);
  EXPECT_EQ(closed, std::vector<PopupType>{PopupType::Update});
}

}  // namespace
}  // namespace game
