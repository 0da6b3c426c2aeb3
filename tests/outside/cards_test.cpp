// The stand-ins' cards as a player meets them: a rewarded video that counts 3 s of real time, an interstitial
// that any key closes, the consent form, and while one shows the game gets no input and every press lands on
// the card.

#include "engine/render/renderers.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "outside_fixture.h"

namespace outside {
namespace {

/// What the game would see of the keyboard each frame.
class KeyProbe : public engine::Component {
 public:
  int spaceDowns = 0;

 protected:
  void OnUpdate() override { spaceDowns += engine::Input::GetKeyDown(engine::Key::Space) ? 1 : 0; }
};

class CardsTest : public OutsideTest {
 protected:
  CardsTest() {
    engine::Object& eye = world.CreateObject("game-camera");
    eye.transform().SetLocalPosition(glm::vec3(0, 0, -10));
    eye.AddComponent<engine::Camera>().main = true;
    // A control of the game's own interface in the middle of the screen, above most of its art.
    engine::Object& play = world.CreateObject("game-play");
    auto& art = play.AddComponent<engine::SpriteRenderer>();
    art.sprite = engine::SpriteLibrary::Game().Get("ui/button");
    art.sortingLayer = engine::SortingLayer::UI;
    art.sortingOrder = 10000;
    play.AddComponent<engine::Button>();
    probe = &world.CreateObject("probe").AddComponent<KeyProbe>();
    Make();
    services->ads->Init(Secret(), {AdFormat::RewardedVideo, AdFormat::Interstitial, AdFormat::Banner});
    auto& ads = *services->ads;
    ads.rewardedRewarded.Add([this](const std::string& p) { heard.push_back("rewarded " + p); });
    ads.rewardedClosed.Add([this](const std::string& p) { heard.push_back("closed " + p); });
    ads.rewardedShowFailed.Add([this](const std::string&) { heard.push_back("show failed"); });
    ads.interstitialClosed.Add([this](const std::string& p) { heard.push_back("closed " + p); });
    Frame();
  }

  /// Whatever a press at this pixel reaches belongs to the card that shows.
  bool CoveredByCard(glm::vec2 pixel) {
    engine::Pointable* target = pointers.TargetAt(pixel);
    return target && target->object().GetComponentInParent<Card>() != nullptr;
  }

  KeyProbe* probe = nullptr;
  std::vector<std::string> heard;
};

TEST_F(CardsTest, ARewardedVideoWatchedToItsEndRewardsOnceAlsoAtTimeScaleZero) {
  world.clocks().timeScale = 0;
  services->ads->ShowRewarded("WATCH_AD_REVIVE");
  Frame();
  ASSERT_NE(Find("card-rewarded"), nullptr);
  EXPECT_TRUE(engine::Input::held());
  for (glm::vec2 pixel : {glm::vec2(640, 360), glm::vec2(2, 2), glm::vec2(1278, 718)}) {
    EXPECT_TRUE(CoveredByCard(pixel)) << pixel.x << "," << pixel.y;
  }
  Frames(2.5f);
  EXPECT_TRUE(heard.empty());
  Frames(0.6f);
  EXPECT_EQ(heard, std::vector<std::string>{"rewarded WATCH_AD_REVIVE"});
  Frames(1.2f);  // the card closes by itself a second after the reward
  EXPECT_EQ(heard, (std::vector<std::string>{"rewarded WATCH_AD_REVIVE", "closed WATCH_AD_REVIVE"}));
  EXPECT_EQ(Find("card-rewarded"), nullptr);
  EXPECT_FALSE(engine::Input::held());
  Frames(4);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(CardsTest, ARewardedVideoClosedEarlyGivesNoReward) {
  services->ads->ShowRewarded("WATCH_AD_SKIP_LEVEL");
  Frames(1);
  Click("card-close");
  Frames(4);
  EXPECT_EQ(heard, std::vector<std::string>{"closed WATCH_AD_SKIP_LEVEL"});

  // Escape closes it early too.
  heard.clear();
  services->ads->ShowRewarded("WATCH_AD_MENU_LIVE");
  Frames(2);
  Press(engine::Key::Escape);
  Frames(2);
  EXPECT_EQ(heard, std::vector<std::string>{"closed WATCH_AD_MENU_LIVE"});
}

TEST_F(CardsTest, AnyKeyClosesAnInterstitialAndTheGameNeverSeesThatKey) {
  auto& ads = *services->ads;
  ads.LoadInterstitial();
  Frame();
  ASSERT_TRUE(ads.InterstitialReady());
  ads.ShowInterstitial("INTERSTITIAL_WIN_LEVEL");
  EXPECT_FALSE(ads.InterstitialReady());
  Frame();
  Press(engine::Key::Space);
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{"closed INTERSTITIAL_WIN_LEVEL"});
  EXPECT_EQ(probe->spaceDowns, 0);
  EXPECT_FALSE(engine::Input::held());
  EXPECT_FALSE(CoveredByCard({640, 360}));
  Press(engine::Key::Space);
  EXPECT_EQ(probe->spaceDowns, 1);

  // A click anywhere closes one as well.
  heard.clear();
  ads.LoadInterstitial();
  Frame();
  ads.ShowInterstitial("INTERSTITIAL_RESTART_LEVEL");
  Frame();
  Click("veil");
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{"closed INTERSTITIAL_RESTART_LEVEL"});
}

TEST_F(CardsTest, TheConsentFormDecidesWhetherAdsMayBeRequested) {
  for (const char* answer : {"card-allow", "card-decline"}) {
    settings.consentRequired = true;
    Make();
    auto& consent = *services->consent;
    int done = 0;
    consent.UpdateInfo([&](const std::optional<std::string>& error) { EXPECT_FALSE(error); });
    Frame();
    EXPECT_FALSE(consent.canRequestAds()) << answer;
    consent.ShowFormIfRequired([&](const std::optional<std::string>& error) {
      EXPECT_FALSE(error);
      ++done;
    });
    Frames(0.5f);
    EXPECT_EQ(done, 0);
    Click(answer);
    Frame();
    EXPECT_EQ(done, 1) << answer;
    EXPECT_EQ(consent.canRequestAds(), std::string(answer) == "card-allow");
    // Once decided, the form is not shown again in the run.
    consent.ShowFormIfRequired([&](const std::optional<std::string>&) { ++done; });
    Frame();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Find("card-consent"), nullptr);
  }
}

TEST_F(CardsTest, TheBannerShowsAndHidesWithoutHoldingTheGame) {
  auto& ads = *services->ads;
  bool loaded = false;
  ads.bannerLoaded.Add([&] { loaded = true; });
  ads.LoadBanner(BannerSize::Standard);
  Frame();
  Frame();
  EXPECT_TRUE(loaded);
  ASSERT_NE(Find("ad-banner"), nullptr);
  EXPECT_FALSE(engine::Input::held());
  const glm::vec2 strip = Middle(*Find("ad-banner"));
  EXPECT_GT(strip.y, 600);  // at the bottom of a 720-pixel screen
  EXPECT_FALSE(CoveredByCard({640, 360}));
  ads.HideBanner();
  Frame();
  EXPECT_EQ(Find("ad-banner"), nullptr);
  ads.ShowBanner();
  Frame();
  EXPECT_NE(Find("ad-banner"), nullptr);
}

TEST_F(CardsTest, ANativeAdLoadsOnContactCountsOneImpressionAndReportsItsClick) {
  engine::Object& board = world.CreateObject("board");
  board.transform().SetLocalPosition(glm::vec3(-3, 1, 0));
  auto& holder = board.AddComponent<NativeAdHolder>();
  int loaded = 0, impressions = 0, clicks = 0;
  holder.loaded.Add([&] { ++loaded; });
  holder.impression.Add([&] { ++impressions; });
  holder.clicked.Add([&] { ++clicks; });
  engine::Object& hero = world.CreateObject("hero");
  hero.SetTag("Player");
  holder.ContactEntered(world.CreateObject("bat"));
  Frame();
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(Find("native-ad"), nullptr);  // nothing shows before an ad has loaded
  holder.ContactEntered(hero);
  holder.ContactEntered(hero);
  Frame();
  EXPECT_EQ(loaded, 1);
  Frames(0.2f);
  EXPECT_EQ(impressions, 1);
  Click("native-ad");
  EXPECT_EQ(clicks, 1);
  ASSERT_NE(Find("card-link"), nullptr);  // leaving for the advertiser, which the stand-in does not
  Click("card-back");
  holder.SetHidden(true);
  Frame();
  EXPECT_EQ(Find("native-ad"), nullptr);
  holder.SetHidden(false);
  Frames(0.2f);
  EXPECT_EQ(impressions, 1);  // the same ad again is no new impression

  // Contact fetches again only once re-armed; a new ad is a new impression.
  holder.ContactEntered(hero);
  Frame();
  EXPECT_EQ(loaded, 1);
  holder.ReArm();
  holder.ContactEntered(hero);
  Frames(0.2f);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(impressions, 2);
}

}  // namespace
}  // namespace outside
