// The enciphered bundle provider on real bundles written by the packer's own code, fetched from a loopback
// HTTP server and from files: deciphering, the static cache, clearing a level, time-outs with retries, CRC
// failures and waiting for completion on the one thread.

#include "game/core/assets/encrypted_bundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/assets/asset_system.h"
#include "engine/assets/bundle.h"
#include "engine/assets/checksum.h"
#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/templates/library.h"
#include "game/core/app_identity.h"
#include "game/core/assets/level_bundles.h"
#include "support/http_server.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace game::encrypted_asset {
namespace {

using engine::AssetHandle;
using engine::AsyncStatus;
using engine::ExpectError;
using engine::Object;
using engine::Ref;

// This address is a prefix of the next one, so clearing level 3 by a bare prefix match would also
// take level 30.
constexpr const char* kLevel3 = "level-levels/world1/level-3";
constexpr const char* kLevel30 = "level-levels/world1/level-30";

// Binary mode keeps the enciphered bytes exact, whatever values they hold. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

TEST(DecryptXorTest, RepeatsAKeyMadeFromTheApplicationIdentifier) {
  // The key is the digest's 32 hex characters taken as text, not its 16 raw bytes, so its letter
  // case matters.
  EXPECT_EQ(engine::Md5Hex(kApplicationId, true), "474CF857D36BB2BA6762BA888EB839E9");
  std::string empty;
  EXPECT_EQ(EncryptedBundleUtils::DecryptXOR(empty), "");

  // Zero XOR a key byte is that key byte, so enciphering zeros lays the key stream bare. 34 bytes
  // run two past the 32-byte key and show it starting over.
  std::string zeros(34, '\0');
  const std::string& key = EncryptedBundleUtils::DecryptXOR(zeros);
  EXPECT_EQ(&key, &zeros);  // in place
  EXPECT_EQ(zeros.substr(0, 32), "474CF857D36BB2BA6762BA888EB839E9");
  EXPECT_EQ(zeros[32], '4');
  EXPECT_EQ(zeros[33], '7');  // byte 33 takes key byte 1

  std::string text = "a plain bundle, long enough to wrap the key around once or twice";
  // A copy is needed because DecryptXOR overwrites its argument. The first call enciphers the
  // text, the second undoes it, as XOR with the same key is its own inverse.
  const std::string plain = text;
  EXPECT_NE(EncryptedBundleUtils::DecryptXOR(text), plain);
  EXPECT_EQ(EncryptedBundleUtils::DecryptXOR(text), plain);
}

// The fixture packs two levels into enciphered bundles and offers the same files twice, on the
// loopback server and in the folder they were written to. A test picks the source with Root, and
// frames advance only when the test runs them.
class EncryptedBundleTest : public testing::Test {
 protected:
  engine::Content content;  // outlives the world, as the game's does
  TempFolder folder;
  LoopbackHttpServer server;
  engine::World world{1};
  // Declared after the world and the content it is built on, so it is destroyed before either of
  // them.
  std::unique_ptr<engine::TemplateLibrary> library;
  engine::AssetSystem& assets = world.System<engine::AssetSystem>();
  engine::Catalogue catalogue;

  void SetUp() override {
    // The bundle cache is static and outlives a fixture, so bundles from an earlier test have to
    // go first.
    EncryptedBundleResource::Reset();
    // The box supplies the lid and a level adds its own child, so finding both in an instance
    // shows that the bundled level was joined with a base from the ordinary content.
    content.Put("templates/things/box.yaml", "name: box\nchildren:\n  - {name: lid}\n");
    content.Put("levels/world1/level-3.yaml", "base: things/box\nchildren:\n  - {name: floor}\n");
    content.Put("levels/world1/level-30.yaml", "base: things/box\nchildren:\n  - {name: roof}\n");
    std::string error;
    // Packing takes the level files out of the content and enters them in the catalogue, so from
    // here on a level can come only from its bundle.
    ASSERT_TRUE(PackLevelBundles(content, folder.path(), catalogue, error)) << error;
    for (const auto& [name, bundle] : catalogue.bundles())
      server.Serve("/cdn/" + bundle.path, ReadFile(folder.path() / bundle.path));
    library = std::make_unique<engine::TemplateLibrary>(world, content);
    engine::TemplateLibrary::SetCurrent(library.get());
    EncryptedBundleProvider::Register(assets);
    assets.SetCatalogue(catalogue);
    // Files are the default source. Tests that count or disturb requests switch to the server
    // before loading.
    Root(folder.path().string());
  }
  void TearDown() override {
    // One more frame runs while the cached bundles are still there, so that what the test released
    // is dealt with before the cache is emptied.
    world.Frame(1.0f / 60);
    EncryptedBundleResource::Reset();
  }

  void Root(std::string root) { assets.Configure({&content, std::move(root)}); }
  // The address must be in the catalogue, since both lookups are dereferenced directly. The result
  // is relative to the root, as in the server's paths under /cdn/.
  std::string BundlePath(const char* address) {
    return catalogue.FindBundle(catalogue.FindAsset(address)->bundle)->path;
  }
  // Edits a copy of the bundle's location, enters it again and hands the asset system the changed
  // catalogue. Call it before the load it is meant to affect. The change receives the optional
  // itself, so it can also remove the options altogether.
  void SetOptions(const char* address,
                  const std::function<void(std::optional<engine::BundleOptions>&)>& change) {
    engine::BundleLocation bundle = *catalogue.FindBundle(catalogue.FindAsset(address)->bundle);
    change(bundle.options);
    catalogue.AddBundle(bundle);
    assets.SetCatalogue(catalogue);
  }
  // Frames of `seconds`, each with `sleepMs` of real time for the server thread, until the condition holds;
  // bounded.
  bool StepUntil(const std::function<bool()>& condition, float seconds = 1.0f / 60, int frames = 2000,
                 int sleepMs = 1) {
    // The condition is tested before a frame is run, so one that already holds costs no frame.
    for (int i = 0; i < frames && !condition(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
      world.Frame(seconds);
    }
    // Asked once more so that a condition met by the very last frame still counts. It is therefore
    // evaluated repeatedly and should have no side effects.
    return condition();
  }
  // Real time, up to two seconds, for the server thread to see what the game did.
  static bool Eventually(const std::function<bool()>& condition) {
    // 200 waits of 10 ms make the two seconds. No frame runs here, so the game's state stands
    // still meanwhile.
    for (int i = 0; i < 200 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
  }
  // Done covers failure as well as success, so callers check the status themselves. They also
  // release the handle.
  AssetHandle Load(const char* address) {
    AssetHandle handle = assets.LoadAsync(address);
    EXPECT_TRUE(StepUntil([&] { return handle.isDone(); }));
    return handle;
  }
};

TEST_F(EncryptedBundleTest, FetchesDeciphersAndInstantiatesOverHttpAndFromFiles) {
  Object& parent = world.CreateObject("level-manager");
  struct Case {
    std::string root;
    float timeScale;
    std::string cachedAs;
  };
  // The cache key is the full URL the bundle came from, a file URL for the folder. Time scale 0
  // shows that loading goes on while game time stands still.
  const std::vector<Case> cases = {
      {server.Url("/cdn"), 1, server.Url("/cdn/") + BundlePath(kLevel3)},
      {server.Url("/cdn"), 0, server.Url("/cdn/") + BundlePath(kLevel3)},
      {folder.path().string(), 0, engine::FileUrl((folder.path() / BundlePath(kLevel3)).string())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root + " at time scale " + std::to_string(c.timeScale));
    // The first two cases share a URL, so without this the second would find the first one's
    // bundle already cached.
    EncryptedBundleResource::Reset();
    Root(c.root);
    world.clocks().timeScale = c.timeScale;
    AssetHandle level = assets.InstantiateAsync(kLevel3, &parent.transform());
    // Taken right after the request. Completion must fall in a later frame, even when the bundle
    // is a local file.
    const int requestFrame = world.clocks().frameCount;
    int completedFrame = -1;
    level.OnCompleted([&](const AssetHandle&) { completedFrame = world.clocks().frameCount; });
    ASSERT_TRUE(StepUntil([&] { return level.isDone(); }));
    EXPECT_GT(completedFrame, requestFrame);
    ASSERT_EQ(level.status(), AsyncStatus::Succeeded) << level.error();
    Object* instance = level.result();
    EXPECT_EQ(instance->parent(), &parent);
    EXPECT_NE(instance->transform().Find("floor"), nullptr);
    EXPECT_NE(instance->transform().Find("lid"), nullptr);
    // An assertion rather than an expectation, because the next line dereferences begin().
    ASSERT_EQ(EncryptedBundleResource::bundlesCache().size(), 1u);
    EXPECT_EQ(EncryptedBundleResource::bundlesCache().begin()->first, c.cachedAs);

    // Releasing destroys the instance and leaves the bundle loaded, with its template.
    Ref<Object> made = instance;
    assets.Release(level);
    world.Frame(1.0f / 60);
    EXPECT_FALSE(made);
    EXPECT_TRUE(EncryptedBundleResource::bundlesCache().begin()->second->loaded());
    EXPECT_TRUE(library->Has("levels/world1/level-3"));
  }
}

TEST_F(EncryptedBundleTest, ASecondProvideFetchesAgainAndReusesTheCachedBundle) {
  Root(server.Url("/cdn"));
  AssetHandle first = Load(kLevel3);
  ASSERT_EQ(first.status(), AsyncStatus::Succeeded);
  Object* levelTemplate = first.result();
  // Holding a share keeps the first bundle alive, so the later comparison cannot be fooled by a
  // new bundle placed at the same address.
  const std::shared_ptr<engine::Bundle> bundle = EncryptedBundleResource::bundlesCache().begin()->second;
  assets.Release(first);

  AssetHandle second = Load(kLevel3);
  ASSERT_EQ(second.status(), AsyncStatus::Succeeded);
  // The cache saves the building, not the transfer: the second load makes a request of its own,
  // yet ends with the same bundle and the same template object.
  EXPECT_EQ(server.Hits("/cdn/" + BundlePath(kLevel3)), 2);
  ASSERT_EQ(EncryptedBundleResource::bundlesCache().size(), 1u);
  EXPECT_EQ(EncryptedBundleResource::bundlesCache().begin()->second, bundle);
  EXPECT_EQ(second.result(), levelTemplate);  // not built again
  assets.Release(second);
}

TEST_F(EncryptedBundleTest, ClearingALevelUnloadsOnlyItsOwnBundle) {
  Root(server.Url("/cdn"));
  AssetHandle level3 = Load(kLevel3);
  AssetHandle level30 = Load(kLevel30);
  ASSERT_EQ(EncryptedBundleResource::bundlesCache().size(), 2u);
  // Unlike a plain pointer, the Ref turns false once its object is destroyed, so it can be tested
  // after the clearing.
  Ref<Object> template3 = level3.result();
  assets.Release(level3);
  assets.Release(level30);

  // Clearing undoes all that loading the level had added: the cache entry, the template object,
  // the library's entry and the file in the content.
  EncryptedBundleResource::ClearLevelBundle(kLevel3);
  ASSERT_EQ(EncryptedBundleResource::bundlesCache().size(), 1u);
  EXPECT_TRUE(EncryptedBundleResource::bundlesCache().begin()->first.ends_with(
      "level-levels_world1_level-30.bundle"));
  EXPECT_FALSE(template3);
  EXPECT_FALSE(library->Has("levels/world1/level-3"));
  EXPECT_FALSE(content.Has("levels/world1/level-3.yaml"));
  EXPECT_TRUE(library->Has("levels/world1/level-30"));

  // The level loads again afterwards, from a fresh fetch.
  AssetHandle again = Load(kLevel3);
  EXPECT_EQ(again.status(), AsyncStatus::Succeeded);
  assets.Release(again);
}

TEST_F(EncryptedBundleTest, AStalledFetchIsAbortedAtItsTimeoutAndRetried) {
  Root(server.Url("/cdn"));
  const std::string path = "/cdn/" + BundlePath(kLevel3);
  server.Stall(path);
  // One retry means two requests in all. The options must be present, since they are changed
  // through the optional.
  SetOptions(kLevel3, [](auto& options) {
    options->timeout = 0.2f;
    options->retryCount = 1;
  });
  LogCapture log;
  ExpectError("Unable to load asset bundle from : " + server.Url(path));
  AssetHandle level = assets.LoadAsync(kLevel3);
  // Frames of 0.05 s: a stall is given up after more than 5 frames and 0.2 s.
  ASSERT_TRUE(StepUntil([&] { return level.isDone(); }, 0.05f, 2000, 5));
  EXPECT_EQ(level.status(), AsyncStatus::Failed);
  // The server counts on its own thread and may register the second request a little after the
  // game has given up on it.
  EXPECT_TRUE(Eventually([&] { return server.Hits(path) == 2; })) << server.Hits(path);
  // The message gives the retries already used, so the first failure logs 0/1. The second has none
  // left and logs the final error instead of 1/1.
  EXPECT_EQ(log.Count("Web request failed, retrying (0/1)...\nConnectionError : Request timeout"), 1);
  EXPECT_EQ(log.Count("retrying (1/1)"), 0);
  EXPECT_EQ(log.Count("Unable to load asset bundle from : " + server.Url(path)), 1);
  EXPECT_TRUE(EncryptedBundleResource::bundlesCache().empty());
}

TEST_F(EncryptedBundleTest, AFetchThatStallsOnceLoadsOnItsRetry) {
  Root(server.Url("/cdn"));
  const std::string path = "/cdn/" + BundlePath(kLevel3);
  // Stalls a single request, so the retry is answered normally.
  server.StallNext(path, 1);
  SetOptions(kLevel3, [](auto& options) {
    options->timeout = 0.2f;
    options->retryCount = 1;
  });
  LogCapture log;
  AssetHandle level = assets.LoadAsync(kLevel3);
  ASSERT_TRUE(StepUntil([&] { return level.isDone(); }, 0.05f, 2000, 5));
  ASSERT_EQ(level.status(), AsyncStatus::Succeeded) << level.error();
  EXPECT_EQ(server.Hits(path), 2);
  EXPECT_EQ(log.Count("Web request failed, retrying (0/1)...\nConnectionError : Request timeout"), 1);
  // The final error belongs to a fetch with no retries left. A stall made good by a retry leaves
  // just the retry message.
  EXPECT_EQ(log.Count("Unable to load asset bundle"), 0);
  EXPECT_NE(level.result()->transform().Find("floor"), nullptr);
  assets.Release(level);
}

TEST_F(EncryptedBundleTest, WithoutATimeoutAStalledFetchWaitsForItsOwnOutcome) {
  Root(server.Url("/cdn"));
  const std::string path = "/cdn/" + BundlePath(kLevel3);
  server.Stall(path);
  // Zero switches the time-out off and does not mean giving up at once.
  SetOptions(kLevel3, [](auto& options) { options->timeout = 0; });
  AssetHandle level = assets.LoadAsync(kLevel3);
  // 100 frames of 0.05 s are five seconds of game time, and the load is still open. The single hit
  // below shows that nothing was retried either.
  EXPECT_FALSE(StepUntil([&] { return level.isDone(); }, 0.05f, 100));
  EXPECT_TRUE(Eventually([&] { return server.Hits(path) == 1; }));
  assets.Release(level);
}

TEST_F(EncryptedBundleTest, AFlippedByteFailsTheCrcAndLoadsNothing) {
  Root(server.Url("/cdn"));
  const std::string path = "/cdn/" + BundlePath(kLevel3);
  std::string bytes = ReadFile(folder.path() / BundlePath(kLevel3));
  // Flips one bit and keeps the length, so the size gives nothing away. XOR carries the flip
  // through deciphering as the same one-bit difference, which the CRC then catches.
  bytes[bytes.size() / 2] ^= 0x01;
  server.Serve(path, bytes);
  // One failure logs two errors, the bundle's CRC message and the asset system's message naming
  // the address, and both have to be announced.
  ExpectError("fails its CRC check");
  ExpectError("cannot load level-levels/world1/level-3");
  AssetHandle level = Load(kLevel3);
  EXPECT_EQ(level.status(), AsyncStatus::Failed);
  EXPECT_TRUE(EncryptedBundleResource::bundlesCache().empty());
  EXPECT_FALSE(library->Has("levels/world1/level-3"));
}

TEST_F(EncryptedBundleTest, WithoutRequestOptionsTheProvideFailsAtOnce) {
  SetOptions(kLevel3, [](auto& options) { options.reset(); });
  ExpectError("Invalid path in EncryptedBundleProvider : ''.");
  AssetHandle level = Load(kLevel3);
  EXPECT_EQ(level.status(), AsyncStatus::Failed);
  EXPECT_EQ(server.Hits("/cdn/" + BundlePath(kLevel3)), 0);
}

TEST_F(EncryptedBundleTest, WaitingForCompletionFetchesOnTheOneThread) {
  Root(server.Url("/cdn"));
  // Waiting must finish the load without running a frame, so the count has to be the same
  // afterwards.
  const int frame = world.clocks().frameCount;
  AssetHandle level = assets.LoadAsync(kLevel3);
  // True says that the load has finished, not that it succeeded: the stalled load further down
  // also returns true and ends as Failed.
  EXPECT_TRUE(level.WaitForCompletion());
  EXPECT_EQ(world.clocks().frameCount, frame);
  EXPECT_EQ(level.status(), AsyncStatus::Succeeded);
  EXPECT_NE(level.result(), nullptr);
  assets.Release(level);

  // A stalled fetch is given up at its time-out on real time, also while waiting.
  const std::string path = "/cdn/" + BundlePath(kLevel30);
  server.Stall(path);
  // With no retries the first time-out is already the final failure.
  SetOptions(kLevel30, [](auto& options) {
    options->timeout = 0.1f;
    options->retryCount = 0;
  });
  ExpectError("Unable to load asset bundle from : " + server.Url(path));
  AssetHandle stalled = assets.LoadAsync(kLevel30);
  EXPECT_TRUE(stalled.WaitForCompletion());
  EXPECT_EQ(stalled.status(), AsyncStatus::Failed);
}

}  // namespace
}  // namespace game::encrypted_asset
