/*
 * Turns the levels of a content pack into one-file bundles and records in the catalogue where
 * levels and templates are loaded from. PackLevelBundles works in memory first: it packs,
 * enciphers and registers the levels, takes them out of the content, then registers the templates
 * that are left. The disk comes last, and an empty folder leaves it untouched. A level whose path
 * or file stem is refused ends the work before the content changes, though the catalogue may
 * already hold earlier levels.
 */
#include "game/core/assets/level_bundles.h"

#include <cctype>
#include <map>
#include <set>

#include "engine/assets/bundle.h"
#include "engine/assets/catalogue.h"
#include "engine/assets/checksum.h"
#include "engine/assets/content.h"
#include "engine/templates/library.h"
#include "game/core/assets/encrypted_bundle.h"

namespace game::encrypted_asset {

namespace {

constexpr std::string_view kLevelsFolder = "levels/";
constexpr std::string_view kBundlesFolder = "bundles";
constexpr std::string_view kBundleExtension = ".bundle";

// Letters, digits, '-', '_' and '/': what a file name and an address both carry as they are.
bool IsPlainPath(std::string_view path) {
  for (const char c : path) {
    // std::isalnum is undefined for negative values, which a plain char can give for bytes above
    // 127.
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '-' && c != '_' && c != '/') return false;
  }
  return !path.empty();
}

}  // namespace

std::string LevelAddress(std::string_view levelPath) { return "level-" + std::string(levelPath); }

std::string BundleFileStem(std::string_view address) {
  std::string stem(address);
  for (char& c : stem) {
    if (c == '/') c = '_';
  }
  return stem;
}

bool IsBundledLevel(std::string_view file) {
  // The search starts behind "levels/", at index 7, so it takes a further folder to match:
  // "levels/world1/level-1.yaml" has a '/' at 13 and is a level, "levels/base.yaml" has none and
  // stays in the pack.
  return file.starts_with(kLevelsFolder) && file.ends_with(".yaml") &&
         file.find('/', kLevelsFolder.size()) != std::string_view::npos;
}

bool PackLevelBundles(engine::Content& content, const std::filesystem::path& folder,
                      engine::Catalogue& catalogue, std::string& error) {
  std::map<std::string, std::string>
      stems;  // bundle file stem -> level file, to catch two levels on one file
  std::map<std::string, std::string> bundles;  // bundle path -> enciphered bytes
  for (const std::string& file : content.List("levels", ".yaml")) {
    if (!IsBundledLevel(file)) continue;
    const std::string levelPath = engine::TemplateLibrary::NameOf(file);
    if (!IsPlainPath(levelPath)) {
      error = file +
              ": a level's path holds only letters, digits, '-', '_' and '/', since it names its bundle file";
      return false;
    }
    const std::string address = LevelAddress(levelPath);
    const std::string stem = BundleFileStem(address);
    // Writing '/' as '_' can make two paths meet: "levels/a/b_c" and "levels/a_b/c" both give the
    // stem "level-levels_a_b_c", and one bundle would overwrite the other.
    if (auto [it, added] = stems.emplace(stem, file); !added) {
      error = file + ": its bundle file would be the one of " + it->second + " (" + stem + ")";
      return false;
    }
    engine::Content files;
    files.Put(file, std::string(*content.Read(file)));
    std::string bytes = engine::Bundle::Pack(files);
    engine::BundleOptions options;
    // Checksum and size are taken from the packed bytes before the cipher step below, so they
    // describe the plain bundle and not the file on disk.
    options.crc = engine::Crc32(bytes);
    options.bundleSize = bytes.size();
    options.bundleName = stem;
    options.timeout = kLevelFetchTimeout;
    options.retryCount = kLevelFetchRetries;
    const std::string path = std::string(kBundlesFolder) + "/" + stem + std::string(kBundleExtension);
    catalogue.AddBundle({stem, path, std::string(EncryptedBundleProvider::kId), options});
    catalogue.AddAsset({address, levelPath, stem});
    bundles[path] = std::move(EncryptedBundleUtils::DecryptXOR(bytes));
  }
  // The levels must be gone before the listing below, which would otherwise register them a second
  // time, outside their bundles.
  for (const auto& [stem, file] : stems) content.Remove(file);
  for (const char* templates : {"templates", "levels"}) {
    for (const std::string& file : content.List(templates, ".yaml")) {
      const std::string name = engine::TemplateLibrary::NameOf(file);
      catalogue.AddAsset({name, name, ""});
    }
  }
  if (folder.empty()) return true;

  const std::filesystem::path bundleFolder = folder / kBundlesFolder;
  std::error_code ec;
  std::filesystem::create_directories(bundleFolder, ec);
  if (ec) {
    error = "cannot make " + bundleFolder.string() + ": " + ec.message();
    return false;
  }
  // Bundles of levels that are gone would linger and mislead: the folder holds the current ones only.
  std::set<std::string> current;
  // Both sides are normalised before they are compared as text, so that two spellings of one path
  // do not get a current bundle deleted.
  for (const auto& [path, bytes] : bundles) current.insert((folder / path).lexically_normal().string());
  for (const auto& entry : std::filesystem::directory_iterator(bundleFolder, ec)) {
    if (entry.path().extension() == kBundleExtension &&
        !current.count(entry.path().lexically_normal().string()))
      std::filesystem::remove(entry.path(), ec);
  }
  for (const auto& [path, bytes] : bundles) {
    // The first failed write ends the loop; bundles written before it stay in the folder.
    if (!engine::Content::WriteFile(folder / path, bytes, error)) return false;
  }
  return true;
}

}  // namespace game::encrypted_asset
