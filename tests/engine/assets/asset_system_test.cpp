// The asset system on real content: templates of the pack and of plain bundles fetched over HTTP from a
// loopback server or from files, instantiated under a parent, released, scenes loaded and activated later;
// results on a later frame also at time scale 0; addresses outside the catalogue refused.

#include "engine/assets/asset_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/bundle.h"
#include "engine/assets/checksum.h"
#include "engine/assets/content.h"
#include "engine/assets/fetch.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/templates/library.h"
#include "support/http_server.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// The tests run the asset system in a real world, with two templates in the pack and one level in
// a bundle. SetUp packs the level once and offers the same bytes as a file and over the loopback
// server; Root then picks the place that the catalogue's relative bundle path is joined to. A
// request gives back a handle at once, and StepUntil runs frames until the handle is done. What a
// handle loaded stays until its last release, so tests that load twice or in a loop must balance
// their releases.
constexpr const char* kLevelFile = "levels/world1/level-1.yaml";
// Three names belong to one level: this address, the template name levels/world1/level-1 that the
// catalogue maps it to, and the file in the bundle. Unlike the pack's files, the bundle's file has
// no templates/ folder in front.
constexpr const char* kLevelAddress = "level-levels/world1/level-1";

// Members are destroyed from the last to the first: the library goes before the world it builds
// in, and the server, folder and content go after both. Keep that order when adding members.
class AssetSystemTest : public testing::Test {
 protected:
  // The content outlives the world, as the game's does.
  Content content;
  TempFolder folder;
  LoopbackHttpServer server;
  World world{1};
  std::unique_ptr<TemplateLibrary> library;
  AssetSystem& assets = world.System<AssetSystem>();
  Catalogue catalogue;
  std::string bundleBytes;

  void SetUp() override {
    content.Put("templates/things/box.yaml", "name: box\nat: [1, 2]\nchildren:\n  - {name: lid}\n");
    content.Put("templates/scenes/game.yaml", "name: game\nchildren:\n  - {name: hud}\n");
    library = std::make_unique<TemplateLibrary>(world, content);
    TemplateLibrary::SetCurrent(library.get());
    Content files;
    // The base things/box is in the pack and not in the bundle, so this level can be built only
    // when the templates of both are visible together.
    files.Put(kLevelFile, "base: things/box\nchildren:\n  - {name: floor, at: [0, -1]}\n");
    bundleBytes = Bundle::Pack(files);
    Content::WriteFile(folder.path() / "bundles/level-1.bundle", bundleBytes, error);
    server.Serve("/cdn/bundles/level-1.bundle", bundleBytes);
    catalogue.AddAsset({"things/box", "things/box", ""});
    catalogue.AddAsset({"scenes/game", "scenes/game", ""});
    // Comes after the packing, because the checksum is taken from bundleBytes.
    UseBundle(BundleOptions{});
    Root(folder.path().string());
  }

  void TearDown() override {
    world.Frame(1.0f / 60);  // let released instances go
  }

  // A crc of 0 counts as not given and is replaced by the real checksum; another value is kept,
  // which lets a test put in a wrong one. Calling this again after SetUp relies on the later entry
  // taking the place of the earlier one with the same name.
  void UseBundle(BundleOptions options) {
    options.crc = options.crc ? options.crc : Crc32(bundleBytes);
    catalogue.AddBundle({"level-1", "bundles/level-1.bundle", std::string(BundleProvider::kId), options});
    catalogue.AddAsset({kLevelAddress, "levels/world1/level-1", "level-1"});
    assets.SetCatalogue(catalogue);
  }
  void Root(std::string root) { assets.Configure({&content, std::move(root)}); }

  // The sleep gives the fetching and the server real time, which simulated frames alone would not.
  // The condition is asked once more after the loop, so a result from the last frame still counts.
  // A small limit, such as 3 frames, also checks that no long wait is needed.
  bool StepUntil(const std::function<bool()>& condition, int frames = 2000) {
    for (int i = 0; i < frames && !condition(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world.Frame(1.0f / 60);
    }
    return condition();
  }

  std::string error;
};

TEST_F(AssetSystemTest, ResultsArriveOnALaterFrameAlsoAtTimeScaleZero) {
  for (const float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    world.clocks().timeScale = scale;
    for (const char* address : {"things/box", kLevelAddress}) {
      SCOPED_TRACE(address);
      AssetHandle handle = assets.LoadAsync(address);
      // Starts below any frame number, so the comparison with requestFrame also fails if the
      // handler has not run.
      int completedFrame = -1;
      handle.OnCompleted([&](const AssetHandle&) { completedFrame = world.clocks().frameCount; });
      const int requestFrame = world.clocks().frameCount;
      EXPECT_FALSE(handle.isDone());
      ASSERT_TRUE(StepUntil([&] { return handle.isDone(); }));
      EXPECT_GT(completedFrame, requestFrame);
      EXPECT_EQ(handle.status(), AsyncStatus::Succeeded);
      ASSERT_NE(handle.result(), nullptr);
      EXPECT_TRUE(handle.result()->isTemplate());
      EXPECT_EQ(handle.percentComplete(), 1.0f);

      // A second load of a loaded address shares it, and still answers on a later frame.
      AssetHandle again = assets.LoadAsync(address);
      EXPECT_EQ(again, handle);
      bool told = false;
      again.OnCompleted([&](const AssetHandle&) { told = true; });
      EXPECT_FALSE(told);
      world.Frame(1.0f / 60);
      EXPECT_TRUE(told);
      // The handles compare equal, but each load counts for itself: both must be released before
      // the bundle can go, and only then does the pass at time scale 0 load it afresh.
      assets.Release(again);
      assets.Release(handle);
    }
  }
}

TEST_F(AssetSystemTest, InstantiatesABundledTemplateUnderAParentFromEachKindOfSource) {
  Object& parent = world.CreateObject("level-root");
  // The parent stands off the origin to tell local from world placement: the box's (1, 2) under x
  // = 10 becomes (11, 2, 0).
  parent.transform().SetLocalPosition(glm::vec3(10, 0, 0));
  for (const std::string& root :
       {folder.path().string(), FileUrl(folder.path().string()), server.Url("/cdn/")}) {
    SCOPED_TRACE(root);
    Root(root);
    AssetHandle level = assets.InstantiateAsync(kLevelAddress, &parent.transform());
    ASSERT_TRUE(StepUntil([&] { return level.isDone(); }));
    ASSERT_EQ(level.status(), AsyncStatus::Succeeded) << level.error();
    Object* instance = level.result();
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->isTemplate());
    EXPECT_EQ(instance->parent(), &parent);
    EXPECT_EQ(instance->transform().position(), glm::vec3(11, 2, 0));  // local placement kept
    EXPECT_NE(instance->transform().Find("floor"), nullptr);
    EXPECT_NE(instance->transform().Find("lid"), nullptr);  // from its base in the pack
    EXPECT_TRUE(library->Has("levels/world1/level-1"));
    EXPECT_TRUE(content.Has(kLevelFile));

    // The last release destroys the instance, and the standard provider unloads the bundle with its template.
    Ref<Object> made = instance;
    assets.Release(level);
    // The instance goes away during a frame, not inside Release; the reference then reads as empty
    // instead of dangling.
    world.Frame(1.0f / 60);
    EXPECT_FALSE(made);
    EXPECT_FALSE(library->Has("levels/world1/level-1"));
    EXPECT_FALSE(content.Has(kLevelFile));
  }
  // Three passes but one request: the plain path and the file address read from disk.
  EXPECT_EQ(server.Hits("/cdn/bundles/level-1.bundle"), 1);
}

TEST_F(AssetSystemTest, WaitingForCompletionFetchesOnThisThread) {
  Root(server.Url("/cdn"));
  AssetHandle level = assets.LoadAsync(kLevelAddress);
  // No frame is run in this test, so the wait has to bring the load to its end by itself.
  EXPECT_TRUE(level.WaitForCompletion());
  EXPECT_EQ(level.status(), AsyncStatus::Succeeded);
  EXPECT_NE(level.result(), nullptr);
  assets.Release(level);
}

TEST_F(AssetSystemTest, RefusesWhatTheCatalogueDoesNotHold) {
  for (const char* address : {"level-../../../etc/passwd", "/etc/passwd", "file:///etc/passwd",
                              "http://127.0.0.1/x", "level-levels/world1/level-9", ""}) {
    SCOPED_TRACE(address);
    ExpectError("no asset at the address");
    AssetHandle handle = assets.InstantiateAsync(address);
    // A refusal also arrives through the handle within a few frames, so callers handle it like any
    // other failed load.
    ASSERT_TRUE(StepUntil([&] { return handle.isDone(); }, 3));
    EXPECT_EQ(handle.status(), AsyncStatus::Failed);
    EXPECT_EQ(handle.result(), nullptr);
    assets.Release(handle);
  }
  EXPECT_EQ(server.Hits("/cdn/bundles/level-1.bundle"), 0);
}

TEST_F(AssetSystemTest, ABundleThatFailsItsCrcLoadsNothing) {
  Root(server.Url("/cdn"));
  // Flipping one bit makes the expected checksum differ from the real one while the served bytes
  // stay intact.
  UseBundle(BundleOptions{.crc = Crc32(bundleBytes) ^ 1u});
  // Two errors are due: the bundle names the cause, then the load names the address it could not
  // serve.
  ExpectError("fails its CRC check");
  ExpectError("cannot load level-levels/world1/level-1");
  AssetHandle level = assets.LoadAsync(kLevelAddress);
  ASSERT_TRUE(StepUntil([&] { return level.isDone(); }));
  EXPECT_EQ(level.status(), AsyncStatus::Failed);
  EXPECT_FALSE(library->Has("levels/world1/level-1"));
  assets.Release(level);
}

TEST_F(AssetSystemTest, AScenePreloadsAndActivatesWhenAsked) {
  Object& boot = world.CreateObject("boot");
  Object& kept = world.CreateObject("services");
  // Activating a scene clears the objects of the old one; this flag is what lets services stay
  // while boot goes.
  kept.persistent = true;
  AssetHandle scene = assets.LoadSceneAsync("scenes/game");
  ASSERT_TRUE(StepUntil([&] { return scene.isDone(); }));
  for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
  EXPECT_EQ(world.Find("game"), nullptr);  // loaded, not activated

  Object* root = assets.ActivateScene(scene);
  ASSERT_NE(root, nullptr);
  // A second activation returns the same root and builds no second copy.
  EXPECT_EQ(assets.ActivateScene(scene), root);
  Ref<Object> bootRef = &boot;
  world.Frame(1.0f / 60);
  EXPECT_FALSE(bootRef);
  EXPECT_EQ(world.Find("services"), &kept);
  EXPECT_EQ(world.Find("game"), root);
  EXPECT_NE(root->transform().Find("hud"), nullptr);

  ExpectError("cannot activate the scene");
  AssetHandle box = assets.LoadAsync("things/box");
  // This handle comes from LoadAsync and not from LoadSceneAsync, so it gives null and an error.
  EXPECT_EQ(assets.ActivateScene(box), nullptr);
  assets.Release(box);
}

TEST_F(AssetSystemTest, StartsFromTheCatalogueInTheContent) {
  AssetHandle start = assets.InitializeAsync();
  // Still in time after the request, since the missing catalogue is reported while the frames
  // below run.
  ExpectError("the content has no asset catalogue");
  ASSERT_TRUE(StepUntil([&] { return start.isDone(); }, 3));
  EXPECT_EQ(start.status(), AsyncStatus::Failed);

  content.Put(std::string(AssetSystem::kCatalogueFile),
              "assets:\n  - {address: box, template: things/box}\n");
  // A failed start is not final: asking again reads the content anew and finds the file just
  // added.
  start = assets.InitializeAsync();
  ASSERT_TRUE(StepUntil([&] { return start.isDone(); }, 3));
  EXPECT_EQ(start.status(), AsyncStatus::Succeeded);
  AssetHandle box = assets.LoadAsync("box");
  ASSERT_TRUE(StepUntil([&] { return box.isDone(); }, 3));
  // The address box differs from the template name here, and the result is the library's own
  // template, not a copy.
  EXPECT_EQ(box.result(), library->Get("things/box"));
  assets.Release(box);
}

}  // namespace
}  // namespace engine
