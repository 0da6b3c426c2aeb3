// The analytics queues before and after the backend is ready, with and without services connected; rows of
// the catalogue with their parameters on both channels; the numbered level events around 50; ad impressions.

#include "game/services/tracking_manager.h"

#include <gtest/gtest.h>

#include "game/core/core_fixture.h"
#include "game/services/analytics_log.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;
using Parameters = std::vector<TrackingParameter>;

// Sends events through TrackingManager and compares what arrives in an AnalyticsLog connected as
// its backend. Most events enter two queues, one for analytics and one for attribution, which
// empty by one entry a frame once `firebaseReady` is set and a service is connected. Numbered
// level events and the attribution and revenue reports of an ad impression skip the queues and
// arrive during the call. The cases therefore check the log both before and after running frames.
class TrackingTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // World 0 has 60 levels and world 1 has 10, so level 5 of world 1 is reported as 60 + 5 = 65.
    UseWorldSizes({60, 10});
  }
  // Connect() captures the address of this object, so a case clears it by assigning a fresh
  // AnalyticsLog; the callbacks stay attached and fill the new lists.
  AnalyticsLog log;
};

TEST_F(TrackingTest, EventsWaitForTheBackendThenLeaveOnePerServiceAFrameInOrder) {
  log.Connect(/*ready=*/false);
  TrackingManager::LoadingStart();
  TrackingManager::UnlockSkin("7");
  TrackingManager::FailLevel(2, 1);
  // Many frames pass here, so an event leaving early would show up in the logs.
  Run(0.5f);
  EXPECT_TRUE(log.analytics.empty());
  EXPECT_TRUE(log.attribution.empty());
  EXPECT_EQ(TrackingManager::m_firebaseQueue.size(), 3u);

  SystemVariable::firebaseReady = true;
  // The count must grow by exactly one a frame; a queue emptied in one go would already fail at
  // sent = 1, with 3 entries.
  for (size_t sent = 1; sent <= 3; ++sent) {
    Step();
    EXPECT_EQ(log.analytics.size(), sent);
    EXPECT_EQ(log.attribution.size(), sent);  // in the same frame as its analytics twin
  }
  EXPECT_EQ(log.AnalyticsNames(), (Lines{"LOADING_START", "UNLOCK_SKIN", "FAIL_LEVEL"}));
  EXPECT_EQ(log.AttributionNames(), (Lines{"LOADING_START", "UNLOCK_SKIN", "FAIL_LEVEL"}));

  // Ten events queued within one frame need ten frames to leave. The log already holds 3, so it
  // reads 4 after the first frame and 13 after the last, whose value 9 shows that the order was
  // kept.
  for (int i = 0; i < 10; ++i) TrackingManager::BuyItemShopIngame(i);
  for (size_t frame = 1; frame <= 10; ++frame) {
    Step();
    EXPECT_EQ(log.analytics.size(), 3 + frame);
  }
  EXPECT_EQ(log.analytics.back().parameters, (Parameters{{"value", 9}}));
}

TEST_F(TrackingTest, WithNoServiceConnectedNothingIsSentAndNothingIsLost) {
  SystemVariable::firebaseReady = true;  // as in the editor: ready, but nothing to send to
  TrackingManager::WatchAdsGameLive();
  TrackingManager::WatchAdsGameCoin();
  Run(0.5f);
  // Readiness alone takes nothing off the queues: both events stay in each until a service is
  // there to receive them.
  EXPECT_EQ(TrackingManager::m_firebaseQueue.size(), 2u);
  EXPECT_EQ(TrackingManager::m_appsflyerQueue.size(), 2u);

  // The queued events go out in their original order after connecting, without being sent again by
  // the caller.
  log.Connect();
  Run(0.5f);
  EXPECT_EQ(log.AnalyticsNames(), (Lines{"WATCH_AD_INGAME_LIVE", "WATCH_AD_INGAME_COIN"}));
  EXPECT_TRUE(TrackingManager::m_firebaseQueue.empty());
}

TEST_F(TrackingTest, CatalogueRowsCarryTheirParametersTypedAndAsText) {
  log.Connect();
  // Each row pairs a call with the event expected on both channels. Numbers stay typed for
  // analytics and become text for attribution, as with deco_id 12 and "12". A boss level is passed
  // on as given, and an interstitial without a level carries no parameters.
  const struct {
    std::function<void()> send;
    const char* name;
    Parameters parameters;  // none: a bare event
    TrackingTextMap text;
  } rows[] = {
      {[] { TrackingManager::FailLevel(5, 1); }, "FAIL_LEVEL", {{"game_level", 65}}, {{"game_level", "65"}}},
      {[] { TrackingManager::WatchAdsGameBigMike(5, 1); },
       "WATCH_AD_INGAME_X4_SIZE",
       {{"game_level", 65}},
       {{"game_level", "65"}}},
      {[] { TrackingManager::CompleteBossLevel(3); },
       "COMPLETE_BOSS_LEVEL",
       {{"game_level", 3}},
       {{"game_level", "3"}}},
      {[] { TrackingManager::TryComboAdsInGame("7", "w3"); },
       "WATCH_AD_INGAME_TRY_COMBO",
       {{"skin", "7"}, {"weapon", "w3"}},
       {{"skin", "7"}, {"weapon", "w3"}}},
      {[] { TrackingManager::PubscaleIngameClick("board-2"); },
       "CLICK_PUBSCALE_INGAME",
       {{"game_level", "board-2"}},
       {{"game_level", "board-2"}}},
      {[] { TrackingManager::BuyTheme("lamp", 12); },
       "BUY_THEME",
       {{"deco_name", "lamp"}, {"deco_id", 12}},
       {{"deco_name", "lamp"}, {"deco_id", "12"}}},
      {[] { TrackingManager::ShowInterstitial("check_point_shop", 2, 0); },
       "INTERSTITIAL_CHECK_POINT_SHOP",
       {{"game_level", 2}},
       {{"game_level", "2"}}},
      {[] { TrackingManager::ShowInterstitial("back_home"); }, "INTERSTITIAL_BACK_HOME", {}, {}},
      {[] { TrackingManager::CustomWatchAdsReward("shop_coin"); }, "WATCH_AD_SHOP_COIN", {}, {}},
      {[] { TrackingManager::WatchAdsBuyBooster("gold_potion_1"); },
       "WATCH_AD_BUY_BOOSTER_gold_potion_1",
       {},
       {}},
      {[] { TrackingManager::Impression("IMPRESSION_AVATAR"); }, "IMPRESSION_AVATAR", {}, {}},
      {[] { TrackingManager::LoadingEnd(); }, "LOADING_FINISH", {}, {}},
      {[] { TrackingManager::InterstitialShow(); }, "interstial_show", {}, {}},
      {[] { TrackingManager::StartSurvivalLevel(3); }, "SURVIVAL_START_3", {}, {}},
  };
  for (const auto& row : rows) {
    log = AnalyticsLog();
    row.send();
    // One frame is enough because the queues are empty before each row and a row sends a single
    // event.
    Step();
    ASSERT_EQ(log.analytics.size(), 1u) << row.name;
    // The last field expects `bare` for rows without parameters, so an empty list sent in place of
    // a null pointer would not match.
    EXPECT_EQ(log.analytics[0], (AnalyticsLog::Call{row.name, row.parameters, row.parameters.empty()}));
    ASSERT_EQ(log.attribution.size(), 1u) << row.name;
    EXPECT_EQ(log.attribution[0], (std::pair<std::string, TrackingTextMap>{row.name, row.text}));
  }
}

TEST_F(TrackingTest, LevelsUpToFiftyAlsoSendANumberedEvent) {
  log.Connect(/*ready=*/false);
  // Levels 0 and 50 are the two ends of the numbered range and 51 is the first level past it.
  const struct {
    int level;
    Lines atOnce, afterReady;
  } cases[] = {
      {0, {"LEVEL_START_0"}, {"LEVEL_START", "COMPLETE_LEVEL_0", "COMPLETE_LEVEL"}},
      {50, {"LEVEL_START_50"}, {"LEVEL_START", "COMPLETE_LEVEL_50", "COMPLETE_LEVEL"}},
      {51, {}, {"LEVEL_START", "COMPLETE_LEVEL"}},
  };
  for (const auto& c : cases) {
    log = AnalyticsLog();
    // Holding the queues back separates the events sent during the calls from those that wait.
    SystemVariable::firebaseReady = false;
    TrackingManager::StartLevel(c.level, 0);
    TrackingManager::CompleteLevel(c.level, 0);
    EXPECT_EQ(log.AnalyticsNames(), c.atOnce) << c.level;  // sent whether or not the backend is ready
    EXPECT_EQ(log.AttributionNames(), c.atOnce) << c.level;
    // The social service gets the numbered completion at once, although the analytics event of the
    // same name waits in the queue.
    EXPECT_EQ(log.social, c.level <= 50 ? Lines{"COMPLETE_LEVEL_" + std::to_string(c.level)} : Lines{});
    SystemVariable::firebaseReady = true;
    Run(0.2f);
    // For level 50 the full order is LEVEL_START_50, LEVEL_START, COMPLETE_LEVEL_50,
    // COMPLETE_LEVEL.
    Lines expected = c.atOnce;
    expected.insert(expected.end(), c.afterReady.begin(), c.afterReady.end());
    EXPECT_EQ(log.AnalyticsNames(), expected) << c.level;
    // World 0 has no levels before it, so the reported number equals the level passed in.
    EXPECT_EQ(log.analytics.back().parameters, (Parameters{{"game_level", c.level}}));
  }
}

TEST_F(TrackingTest, AnAdImpressionWithoutRevenueReportsZeroEverywhere) {
  log.Connect();
  // An absent impression reports nothing; the counts of 1 below come from the second call alone.
  TrackingManager::AdsImpression(std::nullopt);
  // The revenue is left unset, which must come out as the text "0" for attribution and as the
  // number 0.0 for the revenue report and analytics.
  AdImpression impression;
  impression.adNetwork = "net";
  impression.adUnit = "unit-1";
  impression.instanceName = "video";
  impression.precision = "estimated";
  impression.country = "NO";
  impression.placement = "revive";
  impression.encryptedCPM = "x1";
  TrackingManager::AdsImpression(impression);
  ASSERT_EQ(log.attribution.size(), 1u);  // at once
  const TrackingTextMap text{{"ad_platform", "mediation"}, {"ad_source", "net"}, {"ad_unit_name", "unit-1"},
                             {"ad_format", "video"},       {"currency", "USD"},  {"value", "0"},
                             {"precision", "estimated"}};
  EXPECT_EQ(log.attribution[0], (std::pair<std::string, TrackingTextMap>{"ad_impression", text}));
  ASSERT_EQ(log.revenue.size(), 1u);
  EXPECT_EQ(log.revenue[0].revenue, 0.0);
  EXPECT_EQ(log.revenue[0].extra, (TrackingTextMap{{"country", "NO"},
                                                   {"ad_unit", "unit-1"},
                                                   {"ad_type", "net"},
                                                   {"placement", "revive"},
                                                   {"ecpm_payload", "x1"}}));
  // The two analytics events go through the queue and need a frame each.
  Run(0.2f);
  ASSERT_EQ(log.AnalyticsNames(), (Lines{"ad_impression", "ad_impression_pelk"}));
  EXPECT_EQ(log.analytics[0].parameters[5], TrackingParameter("value", 0.0));
  EXPECT_EQ(log.analytics[1].parameters, (Parameters{{"currency", "USD"}, {"value", 0.0}}));
}

}  // namespace
}  // namespace game
