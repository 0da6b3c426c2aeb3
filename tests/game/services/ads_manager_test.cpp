// Advertising through the mediation stand-in: rewarded videos grant their reward only when watched, the
// interstitial's level gate and cool-down, a continuation that an action stores itself, and app-open ads
// behind the consent form.

#include "game/services/ads_manager.h"

#include "engine/scene/time.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/system_controller.h"
#include "game/services/tracking_manager.h"
#include "services_fixture.h"

namespace game {
namespace {

class AdsTest : public ServicesTest {
 protected:
  /// The stand-ins, the service started as the boot starts it, and an interstitial loaded.
  AdsManager& Start() {
    Make();
    AdsManager& ads = Place<AdsManager>("ads-manager");
    Listen();
    SystemController::InitAds();
    Frames(1.2f);  // initialised, then the first interstitial asked for after a second
    return ads;
  }
  /// Hears the notices and the input switch through a component of its own (a new one for each case: the
  /// hubs' events start over with the static state).
  void Listen() {
    if (ear) world.DestroyImmediate(ear->object());
    ear = &Place<engine::Component>("ear");
    ear->Listen(MainController::noticeEvent, [this](std::string text) { notices.push_back(text); });
    ear->Listen(GameController::activeInputEvent, [this](bool on) { input.push_back(on); });
  }

  engine::Ref<engine::Component> ear;

  std::vector<std::string> notices;
  std::vector<bool> input;
};

TEST_F(AdsTest, ARewardedVideoGrantsItsRewardOnlyWhenWatchedToTheEnd) {
  const struct {
    const char* name;
    bool noVideo, started, closeEarly;
    int rewards;
    bool notice;
  } cases[] = {
      {"watched", false, true, false, 1, false},
      {"closed before its reward", false, true, true, 0, false},
      {"no video", true, true, false, 0, true},
      {"service not started", false, false, false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.noVideo = c.noVideo;
    AdsManager* ads = nullptr;
    if (c.started) {
      ads = &Start();
    } else {
      Make();
      ads = &Place<AdsManager>("ads-manager");
      Listen();
    }
    int rewards = 0;
    ads->ShowVideoReward("revive", [&] { ++rewards; });
    Frame();
    if (c.closeEarly) {
      Frames(1);
      Click("card-close");
    }
    Frames(5);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(notices, c.notice ? std::vector<std::string>{"No Video ads are available at the moment"}
                                : std::vector<std::string>{});
    EXPECT_EQ(Find("card-rewarded"), nullptr);
    EXPECT_FALSE(ads->m_resumeFromAds);  // the guard of five frames has run, or nothing showed

    engine::Destroy(ads->object());
    Frame();
    engine::ResetStaticState();
    notices.clear();
    input.clear();
  }
}

TEST_F(AdsTest, DuringACutsceneTheVideoLeavesTheInputOff) {
  AdsManager& ads = Start();
  ads.ShowVideoReward("ingame-live", {});
  EXPECT_EQ(input, (std::vector<bool>{false, true}));
  Frames(5);
  input.clear();
  MainModel::inCutscene = true;
  ads.ShowVideoReward("ingame-live", {});
  EXPECT_EQ(input, std::vector<bool>{false});
}

TEST_F(AdsTest, InterstitialsWaitForTheFrontierLevelAndTheCoolDown) {
  RemoteConfig::levelShowInterstitial = 3;
  RemoteConfig::interstitialTimes.data = {{0, 4, 2}, {4, 9, 30}};  // inclusive: level 4 takes 2 s
  AdsManager& ads = Start();
  int after = 0;
  auto show = [&] {
    const int before = after;
    ads.ShowInterstitial("back_home", [&] { ++after; });
    Frame();
    return after == before && Find("card-interstitial");
  };

  Frontier(3);  // not above the remote level
  EXPECT_FALSE(MainModel::CanShowInterstitial());
  EXPECT_FALSE(show());
  EXPECT_EQ(after, 1);  // the flow goes on at once

  Frontier(4);
  EXPECT_TRUE(MainModel::CanShowInterstitial());
  ASSERT_TRUE(show()) << "the game clock is past the first cool-down";
  EXPECT_TRUE(ads.m_resumeFromAds);
  Click("card-close");
  Frame();
  EXPECT_EQ(after, 2);
  EXPECT_NEAR(ads.m_lastTimeShowInterstitial, engine::Time::time(), 0.1f);

  Frames(0.5f);
  EXPECT_FALSE(ads.m_canShowInterstitial());
  EXPECT_FALSE(show());
  EXPECT_EQ(after, 3);
  Frames(2);
  EXPECT_TRUE(ads.m_canShowInterstitial());
  EXPECT_TRUE(show());
}

TEST_F(AdsTest, AnInterstitialAskedForByARewardKeepsItsContinuation) {
  RemoteConfig::interstitialTimes.data = {{0, 100, 0}};
  Frontier(5);
  AdsManager& ads = Start();
  bool fight = false;
  ads.ShowVideoReward("play_mode_bosses",
                      [&] { ads.ShowInterstitial("play_bosses", [&] { fight = true; }); });
  Frames(5);  // watched; the reward shows the interstitial
  ASSERT_TRUE(Find("card-interstitial"));
  EXPECT_FALSE(fight);
  Click("card-close");
  Frame();
  EXPECT_TRUE(fight);
}

class AppOpenTest : public AdsTest {
 protected:
  AppOpenAdManager& StartAppOpen() {
    settings.consentRequired = true;
    Make();
    Frontier(1);  // returns from the background count only once the catalogue exists
    AppOpenAdManager& manager = Place<AppOpenAdManager>("app-open");
    SystemController::InitAppOpen();
    Frame();
    return manager;
  }
};

TEST_F(AppOpenTest, TheConsentFormStopsTimeAndOnlyAnAllowedRunShowsTheAd) {
  const struct {
    const char* name;
    const char* answer;
    bool showAppOpen, paused;
    float timeScale;
    bool shown;
  } cases[] = {
      {"allowed", "card-allow", true, false, 1, true},
      {"declined", "card-decline", true, false, 1, false},
      {"allowed, flag off", "card-allow", false, false, 1, false},
      {"allowed behind the pause panel", "card-allow", true, true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteConfig::showAppOpen = c.showAppOpen;
    MainModel::paused = c.paused;
    AppOpenAdManager& manager = StartAppOpen();
    ASSERT_TRUE(Find("card-consent"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Click(c.answer);
    Frames(0.2f);
    EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
    EXPECT_EQ(manager.m_initStatus, c.showAppOpen && std::string(c.answer) == "card-allow");
    EXPECT_EQ(Find("card-app-open") != nullptr, c.shown);
    if (c.shown) {
      EXPECT_TRUE(manager.isShowingAd);
      Click("card-close");
      Frames(0.2f);
      EXPECT_FALSE(manager.isShowingAd);
      EXPECT_TRUE(manager.ad);  // the next one is loaded at once
      EXPECT_EQ(Find("card-app-open"), nullptr);
    }
    engine::Destroy(manager.object());
    Frame();
    engine::ResetStaticState();
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(AppOpenTest, AReturnFromTheBackgroundShowsTheAppOpenAdUnlessAnAdCausedIt) {
  RemoteConfig::showAppOpen = true;
  AdsManager& ads = Start();
  AppOpenAdManager& manager = StartAppOpen();
  manager.configOpenApp = false;  // the first loaded ad waits for a return
  Click("card-allow");
  Frames(0.2f);
  ASSERT_TRUE(manager.ad);
  EXPECT_EQ(Find("card-app-open"), nullptr);

  ads.m_resumeFromAds = true;  // an ad sent the game to the background
  world.SetApplicationPaused(true);
  world.SetApplicationPaused(false);
  Frame();
  EXPECT_EQ(Find("card-app-open"), nullptr);
  EXPECT_FALSE(ads.m_resumeFromAds);

  world.SetApplicationPaused(true);
  world.SetApplicationPaused(false);
  Frame();
  EXPECT_TRUE(Find("card-app-open"));
}

TEST_F(AppOpenTest, ALoadedAdServesForFourHours) {
  AppOpenAdManager& manager = Place<AppOpenAdManager>("app-open");
  manager.ad = true;
  const double now = engine::Clock::UnixNow();
  for (const auto& [age, available] : {std::pair{0.0, true}, {4 * 3600.0 - 60, true}, {4 * 3600.0, false}}) {
    manager.loadTime = now - age;
    EXPECT_EQ(manager.IsAdAvailable(), available) << age;
  }
}

}  // namespace
}  // namespace game
