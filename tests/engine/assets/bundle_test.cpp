// Bundles from bytes: the CRC and the archive's own checks turn damaged bytes into no bundle, logged; and
// the catalogue that names them keeps every bundle path inside the bundle folder.

#include "engine/assets/bundle.h"

#include <gtest/gtest.h>

#include "engine/assets/catalogue.h"
#include "engine/assets/checksum.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// The tests pack, damage and load bundles purely in memory and pass catalogues through text, with
// no world or disk involved. This helper packs the same two files afresh for each caller; the
// bundle tests hand the bytes to Bundle::LoadFromMemory, where a failure means a null bundle and a
// logged error. The catalogue tests use Read and Write, where a failure means false and a message
// in the error argument. Expected log errors are state shared across cases, so the loop over
// damaged bytes clears them after each load.
std::string LevelBundle() {
  Content files;
  files.Put("levels/world1/level-1.yaml", "name: level-1\nchildren:\n  - {name: floor}\n");
  files.Put("art/levels/sign.svg", "<svg viewBox='0 0 10 10'/>");
  return Bundle::Pack(files);
}

TEST(BundleTest, LoadsIntactBytesAndRejectsDamagedOnes) {
  const std::string intact = LevelBundle();
  const uint32_t crc = Crc32(intact);
  std::string flipped = intact;
  // The flip keeps the length, so only a checksum can notice it: the given CRC if there is one,
  // otherwise the archive's own check.
  flipped[flipped.size() - 3] ^= 0x20;
  std::string header = intact;
  header[9] ^= 0x01;  // the file count
  Content pack;
  pack.Put("templates/a.yaml", "name: a\n");
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t crc;
    const char* error;  // null: it loads
  };
  // A CRC of 0 means that none was given, which leaves the damage in those rows to the archive's
  // own checks.
  const std::vector<Case> cases = {
      {"intact", intact, crc, nullptr},
      {"intact, no CRC given", intact, 0, nullptr},
      {"a flipped byte", flipped, crc, "fails its CRC check"},
      {"a flipped byte, no CRC given", flipped, 0, "fails its check"},
      {"a damaged header", header, 0, "is damaged"},
      {"cut short", intact.substr(0, intact.size() - 10), 0, "ends early"},
      {"empty", "", 0, "is not a bundle"},
      {"a content pack", pack.PackBytes(PackKind::Content), 0, "is not a bundle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.error) ExpectError(c.error);
    // Comparing the count around the load shows that intact bytes log no error and damaged ones
    // log none besides the announced text.
    const int before = UnexpectedErrorCount();
    std::shared_ptr<Bundle> bundle = Bundle::LoadFromMemory(c.bytes, c.crc, "level-1");
    EXPECT_EQ(UnexpectedErrorCount(), before);
    // Keeps an expectation that was not met from covering up an error in a later row.
    ClearExpectedErrors();
    if (c.error) {
      EXPECT_EQ(bundle, nullptr);
      continue;
    }
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->loaded());
    EXPECT_EQ(bundle->files().List("", "").size(), 2u);
    EXPECT_TRUE(bundle->files().Has("levels/world1/level-1.yaml"));
  }
}

TEST(BundleTest, UnloadingWithObjectsTellsWhoBuiltFromIt) {
  std::shared_ptr<Bundle> bundle = Bundle::LoadFromMemory(LevelBundle(), 0, "level-1");
  ASSERT_NE(bundle, nullptr);
  int told = 0;
  bundle->OnUnloadObjects([&] { ++told; });
  bundle->Unload(true);
  // Unloading twice is allowed, and the handler is told just once.
  bundle->Unload(true);
  EXPECT_FALSE(bundle->loaded());
  EXPECT_EQ(told, 1);

  std::shared_ptr<Bundle> kept = Bundle::LoadFromMemory(LevelBundle(), 0, "level-1");
  kept->OnUnloadObjects([&] { ++told; });
  kept->Unload(false);  // its objects stay
  // Neither Unload(false) nor the end of the bundle calls the handler, so the count stays at the 1
  // from the first bundle.
  kept.reset();
  EXPECT_EQ(told, 1);
}

TEST(AssetCatalogueTest, WritesWhatItReadsBack) {
  Catalogue catalogue;
  BundleOptions options;
  // Larger than 2147483647, the highest signed 32-bit value, so a reader that went through a
  // signed int would not give it back.
  options.crc = 4000000000u;
  options.bundleSize = 1234;
  options.timeout = 2.5f;
  options.retryCount = 3;
  options.useWebRequestForLocalBundles = false;
  ASSERT_TRUE(catalogue.AddBundle(
      {"level-levels_w_1", "bundles/level-levels_w_1.bundle", "EncryptedBundleProvider", options}));
  ASSERT_TRUE(catalogue.AddAsset({"level-levels/w/1", "levels/w/1", "level-levels_w_1"}));
  ASSERT_TRUE(catalogue.AddAsset({"scenes/boot", "scenes/boot", ""}));

  Catalogue read;
  std::string error;
  ASSERT_TRUE(read.Read(catalogue.Write(), "catalogue.yaml", error)) << error;
  EXPECT_EQ(read.Addresses(), (std::vector<std::string>{"level-levels/w/1", "scenes/boot"}));
  const AssetEntry* level = read.FindAsset("level-levels/w/1");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->templateName, "levels/w/1");
  const BundleLocation* bundle = read.FindBundle(level->bundle);
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->path, "bundles/level-levels_w_1.bundle");
  EXPECT_EQ(bundle->provider, "EncryptedBundleProvider");
  ASSERT_TRUE(bundle->options);
  EXPECT_EQ(bundle->options->crc, 4000000000u);
  EXPECT_EQ(bundle->options->bundleSize, 1234u);
  EXPECT_EQ(bundle->options->timeout, 2.5f);
  EXPECT_EQ(bundle->options->retryCount, 3);
  EXPECT_FALSE(bundle->options->useWebRequestForLocalBundles);
  // The options were filled in without a bundle name; it is taken from the name of the entry.
  EXPECT_EQ(bundle->options->bundleName, "level-levels_w_1");
  EXPECT_EQ(read.FindAsset("scenes/boot")->bundle, "");
}

TEST(AssetCatalogueTest, RefusesBundlePathsThatLeaveTheFolderAndDanglingBundles) {
  // The form of the path decides, not where it would lead: bundles//a and ./a stay in the folder
  // and are refused all the same, as are backslashes and full URLs.
  for (const char* path : {"../secret", "bundles/../../secret", "/etc/passwd", "http://elsewhere/x", "a\\b",
                           "bundles//a", "./a", "bundles/."}) {
    SCOPED_TRACE(path);
    // Single quotes make YAML take the backslash in a\b literally, where double quotes would read
    // it as an escape.
    const std::string text =
        std::string("bundles:\n  - {name: a, path: '") + path + "', provider: BundleProvider}\n";
    Catalogue catalogue;
    std::string error;
    EXPECT_FALSE(catalogue.Read(text, "catalogue.yaml", error));
    EXPECT_NE(error.find("leaves the bundle folder"), std::string::npos) << error;
    EXPECT_FALSE(Catalogue::IsSafePath(path));
  }
  // Dots and dashes within a name are fine; just a part that is nothing but dots is refused.
  EXPECT_TRUE(Catalogue::IsSafePath("bundles/level-levels_world1_level-1.bundle"));

  Catalogue catalogue;
  std::string error;
  // The bundle an asset names must be in the same catalogue, so a wrong name shows up on reading
  // and not at the first load.
  EXPECT_FALSE(
      catalogue.Read("assets:\n  - {address: x, template: x, bundle: none}\n", "catalogue.yaml", error));
  EXPECT_NE(error.find("names the bundle none"), std::string::npos) << error;
  EXPECT_FALSE(
      catalogue.Read("assets:\n  - {address: x, template: x, colour: red}\n", "catalogue.yaml", error));
  EXPECT_EQ(error, "catalogue.yaml:2: unknown key colour of an asset");
}

}  // namespace
}  // namespace engine
