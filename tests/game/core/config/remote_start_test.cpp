// The remote values' start-up: a document of the backend read into the fields and cached under their keys,
// the cache used at the next start, and a document that does not read never reaching the cache.

#include <fstream>

#include "game/core/config/remote_config.h"
#include "game/core/core_fixture.h"
#include "game/services/system_controller.h"
#include "outside/services.h"

namespace game {
namespace {

class RemoteStartTest : public CoreTest {
 protected:
  void TearDown() override {
    outside::Services::Install(nullptr);
    CoreTest::TearDown();
  }

  /// A backend that serves this document (from a file), or one that cannot fetch.
  void Backend(const std::string& document, bool offline = false) {
    const std::filesystem::path file = folder.path() / "remote.json";
    std::ofstream(file) << document;
    services = std::make_unique<outside::Services>();
    services->remoteConfig = std::make_unique<outside::RemoteConfigStandIn>(
        world, outside::RemoteConfigStandIn::Options{.source = file.string(), .offline = offline});
    outside::Services::Install(services.get());
  }
  /// A start: the component made, then the start-up hub's step, then the backend's answers.
  void Boot() {
    world.CreateObject("remote-config").AddComponent<RemoteConfig>();
    SystemController::configLoadedEvt.Add([this] { ++loaded; });
    SystemController::InitFirebase();
    Run(0.2f);
  }
  /// Closes and reopens the store, every static state as at a new start.
  void NewStart() {
    world.UnloadScene();
    Step();
    Restart();
    loaded = 0;
  }

  TempFolder folder;
  std::unique_ptr<outside::Services> services;
  int loaded = 0;
};

const char* const kDocument = R"({
  "SHOW_INTER_AT_LEVEL": 7,
  "LEVELS_SHOW_RATE_US": " 4,9 ",
  "FORCE_PLAY_BEGIN": false,
  "NOT_BACK_TO_MAIN": 4294967299,
  "LEVEL_TEST_LIST": "LEVEL_TEST_levels/w1/2,LEVEL_TEST_levels/w1/5, LEVEL_TEST_levels/w1/3",
  "LEVEL_TEST_levels/w1/2": "levels/test/a",
  "LEVEL_TEST_levels/w1/5": "  ",
  "LEVELS_SHOW_SHOP_BOOSTER": "6, 9",
  "TIME_DELAY_SHOW_INTER": {"data": [{"level_start": 1, "level_end": 10, "time": 30, "note": "x"}]},
  "SHOW_APP_OPEN": "true",
  "SET_UP_BOSSES_POWER": "{\"data\": [{\"bossName\": \"Golem\", \"hp\": 40}]}"
})";

TEST_F(RemoteStartTest, ValuesAreReadCachedAndServeTheNextStartBeforeAnyFetch) {
  Backend(kDocument);
  Boot();
  EXPECT_TRUE(SystemVariable::firebaseReady);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(RemoteConfig::levelShowInterstitial, 7);
  EXPECT_EQ(RemoteConfig::levelsShowRateUs, (std::vector<std::string>{"4", "9"}));
  EXPECT_FALSE(RemoteConfig::forcePlayBegin);
  EXPECT_EQ(RemoteConfig::levelBackToMain, 3);  // the low 32 bits
  EXPECT_EQ(RemoteConfig::testLevels, (std::map<std::string, std::string>{{"levels/w1/2", "levels/test/a"}}));
  EXPECT_EQ(RemoteConfig::levelsShowBoosterStore, (std::vector<std::string>{"6", " 9"}));
  EXPECT_EQ(RemoteConfig::showUpgradeAtLevels, (std::vector<std::string>{"3", "7"}));  // the remote default
  EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(10), 30);
  EXPECT_EQ(RemoteConfig::levelsUpBossPower.GetHpUp("BossGolem"), 40);
  EXPECT_TRUE(RemoteConfig::showAppOpen);
  EXPECT_EQ(RemoteConfig::skinComboLifetime, 86400);  // not in the document: the default in code

  // Cached under the keys themselves; the lists of levels are not.
  EXPECT_EQ(Store().GetInt("SHOW_INTER_AT_LEVEL"), 7);
  EXPECT_EQ(Store().GetInt("FORCE_PLAY_BEGIN", 1), 0);
  EXPECT_EQ(Store().GetString("LEVELS_SHOW_RATE_US"), "4,9");
  EXPECT_FALSE(Store().HasKey("LEVELS_SHOW_SHOP_BOOSTER"));
  EXPECT_FALSE(Store().HasKey("LEVEL_TEST_LIST"));

  NewStart();
  EXPECT_EQ(RemoteConfig::levelShowInterstitial, 1);  // as at start-up until the component reads the cache
  Backend("", /*offline=*/true);
  world.CreateObject("remote-config").AddComponent<RemoteConfig>();
  EXPECT_EQ(RemoteConfig::levelShowInterstitial, 7);
  EXPECT_FALSE(RemoteConfig::forcePlayBegin);
  EXPECT_TRUE(RemoteConfig::showAppOpen);
  EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(10), 60);  // documents wait for the backend's check
  SystemController::configLoadedEvt.Add([this] { ++loaded; });
  SystemController::InitFirebase();
  Run(0.2f);
  // Offline, the read serves the defaults handed over: the cached values.
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(RemoteConfig::levelShowInterstitial, 7);
  EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(10), 30);  // an empty document keeps the record
  EXPECT_TRUE(RemoteConfig::testLevels.empty());
}

TEST_F(RemoteStartTest, ADocumentThatDoesNotReadIsNeverCached) {
  Backend(R"({"SHOW_INTER_AT_LEVEL": 4, "TIME_DELAY_SHOW_INTER": "{\"data\": [", "SHOW_APP_OPEN": true})");
  Boot();
  EXPECT_EQ(loaded, 0);  // the read ended at the document
  EXPECT_EQ(RemoteConfig::levelShowInterstitial, 4);
  EXPECT_FALSE(RemoteConfig::showAppOpen);  // after it: as before
  EXPECT_FALSE(Store().HasKey("TIME_DELAY_SHOW_INTER"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("TIME_DELAY_SHOW_INTER"), std::string::npos) << warnings[0];

  // A bad document left in the cache by an older build counts as none, and the start goes on.
  NewStart();
  Store().SetString("TIME_DELAY_SHOW_INTER", "not a document");
  Backend(R"({"SHOW_APP_OPEN": true})");
  Boot();
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(RemoteConfig::showAppOpen);
  EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(3), 60);
  EXPECT_EQ(Store().GetString("TIME_DELAY_SHOW_INTER", "none"), "");
}

TEST_F(RemoteStartTest, AnUnavailableBackendLeavesTheCachedScalarsAndNothingElse) {
  Store().SetInt("SHOW_INTER_AT_LEVEL", 9);
  Store().SetString("LEVELS_SHOW_RATE_US", "2");
  services = std::make_unique<outside::Services>();
  services->remoteConfig = std::make_unique<outside::RemoteConfigStandIn>(
      world, outside::RemoteConfigStandIn::Options{.unavailable = true});
  outside::Services::Install(services.get());
  SystemVariable::firebaseReady = true;
  Boot();
  EXPECT_FALSE(SystemVariable::firebaseReady);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(RemoteConfig::levelShowInterstitial, 9);
  EXPECT_EQ(RemoteConfig::m_levelsShowRateUs, "2");
  EXPECT_TRUE(RemoteConfig::levelsShowRateUs.empty());
}

}  // namespace
}  // namespace game
