// The run's level fetched as an enciphered bundle from a loopback HTTP server: a damaged download fails its
// CRC and the loader's retry fetches it again; when every fetch is damaged the player goes home.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/assets/asset_system.h"
#include "engine/assets/content.h"
#include "engine/templates/library.h"
#include "game/core/assets/encrypted_bundle.h"
#include "game/core/assets/level_bundles.h"
#include "game/core/assets/level_manager.h"
#include "game/core/core_fixture.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "support/http_server.h"

namespace game {
namespace {

using encrypted_asset::EncryptedBundleResource;

// The plain path, as the configuration lists it. LevelAddress turns it into the catalogue's
// address.
constexpr const char* kLevel = "levels/world1/level-3";

// The fixture drives a LevelManager from the load event to its outcome, with the real provider
// fetching from the server. The static events are counted in readies and homes, which tell a level
// that arrived from a return home.
class LevelFetchTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    EncryptedBundleResource::Reset();
    content.Put("templates/things/box.yaml", "name: box\nchildren:\n  - {name: lid}\n");
    content.Put("levels/world1/level-3.yaml", "base: things/box\nchildren:\n  - {name: floor}\n");
    engine::Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(encrypted_asset::PackLevelBundles(content, bundles.path(), catalogue, error)) << error;
    bundlePath =
        catalogue.FindBundle(catalogue.FindAsset(encrypted_asset::LevelAddress(kLevel))->bundle)->path;
    std::ifstream in(bundles.path() / bundlePath, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The intact bytes are kept so that Damaged can make a broken copy from them whenever a test
    // needs one.
    good = bytes.str();
    server.Serve("/cdn/" + bundlePath, good);
    library = std::make_unique<engine::TemplateLibrary>(world, content);
    engine::TemplateLibrary::SetCurrent(library.get());
    engine::AssetSystem& assets = world.System<engine::AssetSystem>();
    encrypted_asset::EncryptedBundleProvider::Register(assets);
    assets.SetCatalogue(catalogue);
    assets.Configure({&content, server.Url("/cdn")});
    // The events are static and the handlers capture this fixture, so both subscriptions must be
    // removed in TearDown before it is destroyed.
    ready = GameController::levelLoadedEvent.Add([this] { ++readies; });
    // The comparison adds 1 for the home scene and 0 for others.
    opened = MainController::openSceneEvent.Add([this](SceneType s) { homes += s == SceneType::Home; });
  }
  void TearDown() override {
    GameController::levelLoadedEvent.Remove(ready);
    MainController::openSceneEvent.Remove(opened);
    // The scene is unloaded and a step played while the bundles and the library are still in
    // place. They are let go after that.
    world.UnloadScene();
    Step();
    EncryptedBundleResource::Reset();
    // The current library is a plain pointer to the one owned here, so it is cleared before the
    // fixture destroys that library.
    engine::TemplateLibrary::SetCurrent(nullptr);
    CoreTest::TearDown();
  }
  /// Starts the run at the level and plays frames, with real time for the server, until it is settled.
  LevelManager& Play() {
    UseWorlds({{kLevel}});
    // World 0 and level 0 pick the single level configured above.
    MainModel::gameInfo.emplace(0, 0, 0, PlayMode::Normal);
    MainModel::levelResult.emplace();
    // The component must exist before loadMapEvent is raised, or nothing would be there to answer
    // it.
    LevelManager& manager = world.CreateObject("levels").AddComponent<LevelManager>();
    GameController::loadMapEvent.Raise();
    // Ends at the first outcome, a level or the way home. The 3000 rounds keep a load that never
    // settles from hanging the test.
    for (int i = 0; i < 3000 && !manager.level() && homes == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Step();
    }
    return manager;
  }
  // One changed bit at the same length, so the damage shows up in the CRC and not in the size.
  std::string Damaged() const {
    std::string bytes = good;
    bytes[bytes.size() / 2] ^= 0x01;
    return bytes;
  }

  engine::Content content;
  TempFolder bundles;
  LoopbackHttpServer server;
  std::unique_ptr<engine::TemplateLibrary> library;
  std::string bundlePath, good;
  engine::Subscription ready, opened;
  int readies = 0, homes = 0;
};

TEST_F(LevelFetchTest, ADamagedDownloadIsFetchedAgainByTheLoadersRetry) {
  engine::ExpectError("fails its CRC check");
  engine::ExpectError("cannot load level-levels/world1/level-3");
  // Affects one request. The next gets the good bytes served in SetUp.
  server.ServeNext("/cdn/" + bundlePath, Damaged());
  LevelManager& manager = Play();
  ASSERT_NE(manager.level(), nullptr);
  EXPECT_NE(manager.level()->transform().Find("floor"), nullptr);
  EXPECT_EQ(server.Hits("/cdn/" + bundlePath), 2);
  // The failed first attempt raises no event of its own: listeners hear of the level once, when it
  // is there.
  EXPECT_EQ(readies, 1);
  EXPECT_EQ(homes, 0);
  EXPECT_EQ(EncryptedBundleResource::bundlesCache().size(), 1u);
}

TEST_F(LevelFetchTest, WhenEveryDownloadIsDamagedThePlayerGoesHome) {
  engine::ExpectError("fails its CRC check");
  engine::ExpectError("cannot load level-levels/world1/level-3");
  // Replaces the good bytes for good, so the retry receives the damaged bundle as well.
  server.Serve("/cdn/" + bundlePath, Damaged());
  LevelManager& manager = Play();
  EXPECT_EQ(manager.level(), nullptr);
  // The first fetch and one retry, then the loader gives up without a third request.
  EXPECT_EQ(server.Hits("/cdn/" + bundlePath), 2);
  EXPECT_EQ(readies, 0);
  EXPECT_EQ(homes, 1);
  EXPECT_TRUE(EncryptedBundleResource::bundlesCache().empty());
}

}  // namespace
}  // namespace game
