// Each failure switch of the settings, seen through the services' interfaces.

#include "outside_fixture.h"

namespace outside {
namespace {

using Error = std::optional<std::string>;

// Start must come after a test has set its switches, and listeners go on after it, so nothing
// raised during the mediation's Init and first frame lands in `heard`. The services answer through
// callbacks over the following frames, so the tests ask, step with Frame, and then compare `heard`
// as a whole, which checks the order and number of the answers as well as their content.
class SwitchesTest : public OutsideTest {
 protected:
  /// Makes the stand-ins and starts the mediation service.
  Services& Start() {
    Make();
    services->ads->Init(Secret(), {AdFormat::RewardedVideo, AdFormat::Interstitial, AdFormat::Banner});
    Frame();
    return *services;
  }
  std::vector<std::string> heard;
  // The returned callable takes and ignores any arguments, so one helper fits events of different
  // signatures. It keeps its own copy of the word but points at the fixture, so it must not be
  // called after the test ends.
  auto Note(std::string what) {
    return [this, what](auto&&...) { heard.push_back(what); };
  }
};

TEST_F(SwitchesTest, DefaultsReachEverythingAndNeedNoConsent) {
  Services& s = Start();
  EXPECT_EQ(s.platform, "android");
  EXPECT_FALSE(s.editor());
  EXPECT_TRUE(s.ads->RewardedAvailable());
  s.remoteConfig->CheckDependencies(
      [&](bool available) { heard.push_back(available ? "available" : "not"); });
  s.consent->UpdateInfo([&](const Error& e) { heard.push_back(e ? *e : "updated"); });
  s.update->Check([&](const UpdateCheck& c) { heard.push_back(c.available ? "update" : "no update"); });
  Frame();
  // Asked only after a frame has delivered the answer of UpdateInfo, which is why "no form" comes
  // last in the expected list.
  s.consent->ShowFormIfRequired([&](const Error& e) { heard.push_back(e ? *e : "no form"); });
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"available", "updated", "no update", "no form"}));
  EXPECT_TRUE(s.consent->canRequestAds());
  EXPECT_EQ(Find("card-consent"), nullptr);
}

TEST_F(SwitchesTest, NoVideoAndShowFailures) {
  settings.noVideo = true;
  Services& s = Start();
  s.ads->rewardedShowFailed.Add(Note("rewarded failed"));
  EXPECT_FALSE(s.ads->RewardedAvailable());
  // With no video available the show is still asked for: it has to report through
  // rewardedShowFailed within a frame and leave no card behind.
  s.ads->ShowRewarded("WATCH_AD_REVIVE");
  Frame();
  EXPECT_EQ(Find("card-rewarded"), nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"rewarded failed"});

  // The second half starts the services anew under other switches, so the words heard so far are
  // dropped and the listeners are added again, on `t`.
  heard.clear();
  settings.noVideo = false;
  settings.showFails = true;
  Services& t = Start();
  t.ads->rewardedShowFailed.Add(Note("rewarded failed"));
  t.ads->interstitialShowFailed.Add(Note("interstitial failed"));
  t.appOpen->failedToOpen.Add(Note("app-open failed"));
  t.ads->LoadInterstitial();
  t.appOpen->Start({});
  Frame();
  t.appOpen->Load(Secret(), {});
  Frame();
  // With showFails the ads still load. These are assertions that end the test, because without a
  // loaded ad a failed show would say nothing about the switch.
  ASSERT_TRUE(t.ads->InterstitialReady());
  ASSERT_TRUE(t.appOpen->loaded());
  t.ads->ShowRewarded("WATCH_AD_REVIVE");
  t.ads->ShowInterstitial("INTERSTITIAL_PLAY");
  t.appOpen->Show();
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"rewarded failed", "interstitial failed", "app-open failed"}));
  EXPECT_FALSE(engine::Input::held());
}

TEST_F(SwitchesTest, OfflineNothingLoadsOrFetches) {
  settings.offline = true;
  settings.remoteSource = (folder.path() / "remote.json").string();
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // Start. Since the source exists, the failed fetch below comes from being offline and not from a
  // missing file.
  std::ofstream(settings.remoteSource) << R"({"A": 2})";
  Services& s = Start();
  s.ads->interstitialLoadFailed.Add(Note("interstitial"));
  s.ads->bannerLoadFailed.Add(Note("banner"));
  s.attribution->conversionFailed.Add(Note("conversion"));
  EXPECT_FALSE(s.ads->RewardedAvailable());
  EXPECT_FALSE(s.ads->online());
  s.ads->LoadInterstitial();
  s.ads->LoadBanner(BannerSize::Adaptive);
  s.appOpen->Start({});
  // Each callback notes a different word for success and for failure, so an answer that wrongly
  // succeeds shows up in the comparison.
  s.remoteConfig->Fetch(0, [&](const FetchResult& r) { heard.push_back(r.ok ? "fetched" : "fetch"); });
  s.consent->UpdateInfo([&](const Error& e) { heard.push_back(e ? "consent" : "updated"); });
  s.review->RequestFlow([&](const Error& e) { heard.push_back(e ? "review" : "flow"); });
  s.update->Check([&](const UpdateCheck& c) { heard.push_back(c.error ? "update" : "checked"); });
  s.nativeAds->Fetch([&](const std::optional<NativeAd>& ad, const std::string&) {
    heard.push_back(ad ? "native ad" : "native");
  });
  s.attribution->Init(Secret(), Secret(), true);
  s.attribution->Start();
  Frame();
  // Asked one frame after the other requests, so its failure is the last of the nine expected
  // words.
  s.appOpen->Load(Secret(), [&](const Error& e) { heard.push_back(e ? "app-open" : "app-open ad"); });
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial", "banner", "fetch", "consent", "review", "update",
                                             "native", "conversion", "app-open"}));
  EXPECT_FALSE(s.ads->InterstitialReady());
  EXPECT_FALSE(s.appOpen->loaded());
  // The file gives A the value 2; reading 0 shows that nothing of it got in.
  EXPECT_EQ(s.remoteConfig->Int64("A"), 0);
}

TEST_F(SwitchesTest, BackendUnavailableUpdateAvailableAndAPushAtStart) {
  settings.backendUnavailable = true;
  settings.updateAvailable = true;
  settings.pushAtStart = "The moon is up";
  Services& s = Start();
  s.remoteConfig->CheckDependencies(
      [&](bool available) { heard.push_back(available ? "available" : "unavailable"); });
  s.update->Check([&](const UpdateCheck& c) { heard.push_back(c.available ? "update" : "no update"); });
  s.push->tokenReceived.Add([&](const Secret&) { heard.push_back("token"); });
  s.push->messageReceived.Add([&](const PushMessage& m) { heard.push_back("message: " + m.body); });
  // The listeners are added before Connect so that they hear the token. One frame brings the
  // token, and the push set for the start follows in the next.
  s.push->Connect();
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"unavailable", "update", "token"}));
  Frame();
  EXPECT_EQ(heard.back(), "message: The moon is up");

  // The update runs behind its card, which closes by itself.
  heard.clear();
  s.update->StartImmediate([&](const Error& e) { heard.push_back(e ? *e : "updated"); });
  Frame();
  EXPECT_NE(Find("card-update"), nullptr);
  EXPECT_TRUE(engine::Input::held());
  Frames(2.2f);
  EXPECT_EQ(heard, std::vector<std::string>{"updated"});
  EXPECT_EQ(Find("card-update"), nullptr);
}

}  // namespace
}  // namespace outside
