// The remote values fetched over HTTP from a loopback server, through the engine's fetching as the program
// wires it: a document is read and cached; a damaged one leaves the cached values and still says that the
// values are in place; a fetch that stalls holds nobody up, and the cached values serve meanwhile.

#include <chrono>
#include <thread>

#include "engine/assets/fetch.h"
#include "game/core/config/remote_config.h"
#include "game/core/core_fixture.h"
#include "game/services/system_controller.h"
#include "outside/services.h"
#include "support/http_server.h"

namespace game {
namespace {

class RemoteFetchTest : public CoreTest {
 protected:
  void TearDown() override {
    outside::Services::Install(nullptr);
    CoreTest::TearDown();
  }
  /// A start against the server: the cache read at creation, then the start-up hub's step.
  void Boot() {
    services = std::make_unique<outside::Services>();
    outside::RemoteConfigStandIn::Options options;
    options.source = server.Url("/remote.json");
    options.fetchAddress = [](const std::string& address,
                              std::function<void(std::optional<std::string>, std::string)> done) {
      std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(address);
      request->OnCompleted([done](engine::WebRequest& r) {
        if (r.result() == engine::FetchResult::Success) {
          done(r.data(), "");
        } else {
          done(std::nullopt, r.error());
        }
        r.Dispose();
      });
      request->Send();
    };
    services->remoteConfig = std::make_unique<outside::RemoteConfigStandIn>(world, options);
    outside::Services::Install(services.get());
    world.CreateObject("remote-config").AddComponent<RemoteConfig>();
    SystemController::configLoadedEvt.Add([this] { ++loaded; });
    SystemController::InitFirebase();
  }
  /// Frames with real time for the server thread, until the values are in place or the frames run out.
  void Settle(int frames = 1500) {
    for (int i = 0; i < frames && loaded == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Step();
    }
  }

  LoopbackHttpServer server;
  std::unique_ptr<outside::Services> services;
  int loaded = 0;
};

TEST_F(RemoteFetchTest, AServedDocumentIsReadAndADamagedOneLeavesTheCachedValues) {
  const std::string document = R"({"SHOW_INTER_AT_LEVEL": 7, "FORCE_PLAY_BEGIN": false})";
  std::string damaged = document;
  damaged[0] ^= 0x01;  // "{" becomes "z"
  struct Case {
    std::string body;
    int interstitialLevel;
    bool forcePlay;
  } cases[] = {{document, 7, false}, {damaged, 9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    engine::ResetStaticState();
    loaded = 0;
    warnings.clear();
    Store().SetInt("SHOW_INTER_AT_LEVEL", 9);
    Store().DeleteKey("FORCE_PLAY_BEGIN");
    server.Serve("/remote.json", c.body);
    Boot();
    Settle();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(SystemVariable::firebaseReady);
    EXPECT_EQ(RemoteConfig::levelShowInterstitial, c.interstitialLevel);
    EXPECT_EQ(RemoteConfig::forcePlayBegin, c.forcePlay);
    EXPECT_EQ(Store().GetInt("SHOW_INTER_AT_LEVEL"), c.interstitialLevel);
    EXPECT_EQ(warnings.size(), c.body == damaged ? 1u : 0u);
    world.UnloadScene();
    Step();
  }
}

TEST_F(RemoteFetchTest, AStalledFetchHoldsNobodyUpAndTheCachedValuesServe) {
  Store().SetInt("SHOW_INTER_AT_LEVEL", 9);
  server.Stall("/remote.json");
  Boot();
  EXPECT_EQ(RemoteConfig::levelShowInterstitial, 9);  // from the cache, at once
  Settle(200);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(server.Hits("/remote.json"), 1);
  EXPECT_EQ(RemoteConfig::levelShowInterstitial, 9);
  EXPECT_TRUE(SystemVariable::firebaseReady);
}

}  // namespace
}  // namespace game
