// The asset start-up on a small content with a bundled level: the configuration loads into the catalogue
// asset by asset, then the frontier level's bundle is warmed, then the game scene loads; it replaces the
// boot scene only once allowed, in the very frame it loads when allowed early. A configuration asset that
// does not load stops the start with its name and a failing exit code.

#include "game/core/assets/game_asset_manager.h"

#include "engine/assets/bundle.h"
#include "engine/assets/content.h"
#include "engine/templates/library.h"
#include "game/core/assets/encrypted_bundle.h"
#include "game/core/assets/level_bundles.h"
#include "game/core/core_fixture.h"
#include "game/services/system_controller.h"
#include "support/log_capture.h"

namespace game {
namespace {

using encrypted_asset::EncryptedBundleResource;

class GameAssetManagerTest : public CoreTest {
 protected:
  /// The content, its catalogue without the templates named in `missing`, and a boot scene holding the
  /// catalogue and the asset start-up.
  void Prepare(const std::vector<std::string>& missing = {}) {
    EncryptedBundleResource::Reset();
    content.Put("templates/config/game.yaml",
                "name: game-config\nGameConfigObject:\n  worlds:\n"
                "    - {levels: [{levelName: '1', levelPath: levels/world1/level-1}]}\n");
    content.Put("templates/config/buttons.yaml", "name: buttons\nCutsceneButtonStyleConfig: {}\n");
    content.Put("templates/config/shop.yaml", "name: shop\nShopConfig: {}\n");
    content.Put("templates/config/upgrades.yaml", "name: upgrades\nUpgradeConfig: {}\n");
    content.Put("templates/config/shop-ingame.yaml", "name: shop-ingame\nShopIngameConfig: {}\n");
    content.Put("templates/config-loader.yaml",
                "name: config-loader\nConfigLoader: {configAsset: config/game, buttonStyleConfigAsset: "
                "config/buttons, shopConfigAsset: config/shop, statsUpgradeConfigAsset: config/upgrades, "
                "shopIngameConfigAsset: config/shop-ingame}\n");
    content.Put("templates/scenes/game.yaml", "name: game-scene\nchildren:\n  - {name: marker}\n");
    content.Put("templates/boot.yaml",
                "name: boot\nchildren:\n  - {base: config-loader}\n"
                "  - {name: assets, GameAssetManager: {m_preloadAssets: [config/shop]}}\n");
    content.Put("levels/world1/level-1.yaml", "name: level\n");
    engine::Catalogue packed, catalogue;
    std::string error;
    ASSERT_TRUE(encrypted_asset::PackLevelBundles(content, bundles.path(), packed, error)) << error;
    for (const auto& [name, bundle] : packed.bundles()) catalogue.AddBundle(bundle);
    for (const std::string& address : packed.Addresses()) {
      if (std::find(missing.begin(), missing.end(), address) == missing.end())
        catalogue.AddAsset(*packed.FindAsset(address));
    }
    content.Put(std::string(engine::AssetSystem::kCatalogueFile), catalogue.Write());
    library = std::make_unique<engine::TemplateLibrary>(world, content);
    engine::TemplateLibrary::SetCurrent(library.get());
    engine::AssetSystem& assets = world.System<engine::AssetSystem>();
    encrypted_asset::EncryptedBundleProvider::Register(assets);
    assets.Configure({&content, bundles.path().string()});
    completed = GameAssetManager::completeEvent.Add([this] { completeFrame = Frame(); });
    boot = &world.Instantiate(*library->Get("boot"));
  }
  void TearDown() override {
    GameAssetManager::completeEvent.Remove(completed);
    world.UnloadScene();
    for (const auto& root : world.roots()) world.Destroy(*root);
    Step();
    EncryptedBundleResource::Reset();
    engine::TemplateLibrary::SetCurrent(nullptr);
    CoreTest::TearDown();
  }
  int Frame() { return world.clocks().frameCount; }
  GameAssetManager& Manager() { return *GameAssetManager::api; }

  engine::Content content;
  TempFolder bundles;
  std::unique_ptr<engine::TemplateLibrary> library;
  engine::Subscription completed;
  engine::Ref<engine::Object> boot;
  int completeFrame = -1;
};

TEST_F(GameAssetManagerTest, LoadsTheConfigurationThenWarmsTheLevelThenLoadsTheSceneThatWaitsToBeLetIn) {
  Prepare();
  ASSERT_TRUE(GameAssetManager::api);
  ConfigLoader& catalogue = *ConfigLoader::instance;
  // The frame in which each step's result is first seen, in the order of loading.
  const std::function<bool()> steps[] = {
      [] { return SystemVariable::assetReady; },
      [&] { return bool(catalogue.config); },
      [&] { return bool(catalogue.buttonStyleConfig); },
      [&] { return bool(catalogue.shopConfig); },
      [&] { return bool(catalogue.upgradeConfig); },
      [&] { return bool(catalogue.shopIngameConfig); },
      [] { return !EncryptedBundleResource::bundlesCache().empty(); },
      [&] { return completeFrame >= 0; },
  };
  std::vector<int> seen(std::size(steps), -1);
  for (int i = 0; i < 200 && completeFrame < 0; ++i) {
    Step();
    for (size_t s = 0; s < seen.size(); ++s) {
      if (seen[s] < 0 && steps[s]()) seen[s] = Frame();
    }
  }
  for (size_t s = 1; s < seen.size(); ++s) EXPECT_GT(seen[s], seen[s - 1]) << "step " << s;
  EXPECT_EQ(catalogue.GetCurrentLevel(), "levels/world1/level-1");
  EXPECT_TRUE(EncryptedBundleResource::bundlesCache().begin()->second->loaded());  // the bundle stays

  // Loaded, it waits: the boot scene stays until the scene is let in, then goes; the services live on.
  Run(0.5f);
  EXPECT_FALSE(Manager().sceneActivated());
  EXPECT_TRUE(boot);
  Manager().ActiveScene();
  Step();
  EXPECT_TRUE(Manager().sceneActivated());
  EXPECT_NE(world.Find("marker"), nullptr);
  Step();
  EXPECT_FALSE(boot);
  EXPECT_TRUE(GameAssetManager::api);
  EXPECT_TRUE(ConfigLoader::instance);
  EXPECT_EQ(GameAssetManager::api->object().parent(), nullptr);
}

TEST_F(GameAssetManagerTest, LetInBeforeItHasLoadedTheSceneReplacesTheBootInTheFrameItLoads) {
  Prepare();
  Manager().ActiveScene();
  int activated = -1;
  for (int i = 0; i < 200 && activated < 0; ++i) {
    Step();
    if (Manager().sceneActivated()) activated = Frame();
  }
  EXPECT_GE(completeFrame, 0);
  EXPECT_EQ(activated, completeFrame);
}

TEST_F(GameAssetManagerTest, AConfigurationAssetThatDoesNotLoadStopsTheStartAndNamesIt) {
  engine::ExpectError("config/upgrades");
  LogCapture log;
  Prepare({"config/upgrades"});
  Run(2);
  EXPECT_EQ(world.exitCode(), 1);
  EXPECT_TRUE(world.quitRequested());
  EXPECT_EQ(log.Count("the configuration asset config/upgrades (statsUpgradeConfigAsset) did not load"), 1);
  EXPECT_TRUE(ConfigLoader::instance->shopConfig);
  EXPECT_FALSE(ConfigLoader::instance->upgradeConfig);
  EXPECT_FALSE(ConfigLoader::instance->shopIngameConfig);  // nothing after it is read
  EXPECT_LT(completeFrame, 0);
}

}  // namespace
}  // namespace game
