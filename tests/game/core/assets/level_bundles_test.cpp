// How the build ships levels: out of the pack, each an enciphered bundle named after its address, in the
// catalogue with every other template.

#include "game/core/assets/level_bundles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/bundle.h"
#include "engine/assets/catalogue.h"
#include "engine/assets/content.h"
#include "game/core/assets/encrypted_bundle.h"
#include "support/temp_folder.h"

namespace game::encrypted_asset {
namespace {

// Reads in binary so that the size and the CRC can be compared with what the packer recorded.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

TEST(LevelBundlesTest, LevelsLeaveThePackAsEncipheredBundlesNamedByTheirAddress) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "bundles");
  // Stands for a bundle left by an earlier build, which packing must remove. The temporary stream
  // closes at the end of the statement, so the file is complete before the packer runs.
  std::ofstream(folder.path() / "bundles/level-levels_old_gone.bundle") << "stale";
  engine::Content content;
  content.Put("templates/things/box.yaml", "name: box\n");
  // A file directly under levels/ stays in the pack as an ordinary template, here the base of the
  // other two. Those lie one folder deeper and become bundles.
  content.Put("levels/dusk.yaml", "name: dusk\n");
  content.Put("levels/world1/level-1.yaml", "base: levels/dusk\n");
  content.Put("levels/world1/boss-golem_1.yaml", "base: levels/dusk\n");
  engine::Catalogue catalogue;
  std::string error;
  ASSERT_TRUE(PackLevelBundles(content, folder.path(), catalogue, error)) << error;

  EXPECT_EQ(content.List("", ".yaml"),
            (std::vector<std::string>{"levels/dusk.yaml", "templates/things/box.yaml"}));
  // Bundled levels get the level- prefix before their path. Other templates go by their template
  // name, which drops templates/ but keeps levels/.
  EXPECT_EQ(catalogue.Addresses(),
            (std::vector<std::string>{"level-levels/world1/boss-golem_1", "level-levels/world1/level-1",
                                      "levels/dusk", "things/box"}));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "bundles/level-levels_old_gone.bundle"));

  const engine::AssetEntry* level = catalogue.FindAsset("level-levels/world1/level-1");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->templateName, "levels/world1/level-1");
  const engine::BundleLocation* bundle = catalogue.FindBundle(level->bundle);
  ASSERT_NE(bundle, nullptr);
  // The file name is the address with its slashes turned into underscores, so
  // level-levels/world1/level-1 becomes level-levels_world1_level-1.
  EXPECT_EQ(bundle->path, "bundles/level-levels_world1_level-1.bundle");
  EXPECT_EQ(bundle->provider, EncryptedBundleProvider::kId);
  EXPECT_EQ(bundle->options->timeout, kLevelFetchTimeout);
  EXPECT_EQ(bundle->options->retryCount, kLevelFetchRetries);

  std::string bytes = ReadFile(folder.path() / bundle->path);
  // XOR keeps the length, so the recorded size holds for the enciphered file too.
  EXPECT_EQ(bytes.size(), bundle->options->bundleSize);
  EXPECT_FALSE(bytes.starts_with("VBDL"));  // stored enciphered
  // DecryptXOR changes the bytes in place, so the checks on the stored form have to come before
  // it. The CRC is that of the deciphered bundle.
  auto loaded =
      engine::Bundle::LoadFromMemory(EncryptedBundleUtils::DecryptXOR(bytes), bundle->options->crc, "x");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->files().List("", ""), std::vector<std::string>{"levels/world1/level-1.yaml"});
  EXPECT_EQ(*loaded->files().Read("levels/world1/level-1.yaml"), "base: levels/dusk\n");
}

TEST(LevelBundlesTest, RefusesLevelPathsThatCannotNameABundleFileOfTheirOwn) {
  struct Case {
    std::vector<std::string> files;
    const char* error;
  };
  // A space is refused outright. In the second case world1/a_b and world1_a/b would both turn into
  // levels_world1_a_b, so two levels would share one file.
  const std::vector<Case> cases = {
      {{"levels/world1/level 1.yaml"}, "holds only letters"},
      {{"levels/world1/a_b.yaml", "levels/world1_a/b.yaml"}, "would be the one of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    engine::Content content;
    for (const std::string& file : c.files) content.Put(file, "name: x\n");
    engine::Catalogue catalogue;
    std::string error;
    EXPECT_FALSE(PackLevelBundles(content, {}, catalogue, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace game::encrypted_asset
