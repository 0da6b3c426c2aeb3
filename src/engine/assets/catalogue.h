#pragma once
// The asset catalogue: every address that the game may load, and the bundle files behind some of them. An
// address names a template that lives either in the content pack or in a bundle; a bundle names its file
// (a path under the bundle folder, never outside it), the provider that fetches it, and its request options.
// Only what the catalogue holds is ever loaded or fetched: names from outside go through it or nowhere.
//
//   bundles:
//     - name: level-levels_world1_level-1
//       path: bundles/level-levels_world1_level-1.bundle
//       provider: EncryptedBundleProvider
//       crc: 1903388154          # of the bundle's plain bytes; 0: not checked
//       size: 2211               # bytes to download
//       timeout: 10              # seconds without progress before a fetch is given up; 0: never
//       retries: 2
//       webRequestForLocal: true # local files are fetched as file:// addresses too
//   assets:
//     - {address: level-levels/world1/level-1, template: levels/world1/level-1, bundle:
//     level-levels_world1_level-1}
//     - {address: scenes/boot, template: scenes/boot}

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a bundle is fetched and checked.
struct BundleOptions {
  float timeout = 0;  ///< Seconds of real time without progress before a fetch is aborted; 0: no watch.
  int retryCount = 0;
  uint32_t crc = 0;         ///< CRC-32 of the bundle's plain bytes; 0: not checked.
  uint64_t bundleSize = 0;  ///< Bytes to download.
  std::string bundleName;
  bool useWebRequestForLocalBundles = true;

  /// The bytes that fetching the bundle from this path downloads: its size for a network address, 0 for a
  /// local file.
  uint64_t ComputeSize(std::string_view resolvedPath) const;
};

/// A bundle file that a provider fetches.
struct BundleLocation {
  std::string name;      ///< Its key in the catalogue.
  std::string path;      ///< Relative to the bundle folder, forward slashes.
  std::string provider;  ///< The id of the provider that fetches it.
  std::optional<BundleOptions> options;
};

/// What an address names.
struct AssetEntry {
  std::string address;
  std::string templateName;
  std::string bundle;  ///< The bundle that holds the template; empty when it is in the content pack.
};

class Catalogue {
 public:
  /// Reads a catalogue's YAML; false with `error` set ("file:line: message") on a fault, and then nothing
  /// changes.
  bool Read(std::string_view text, const std::string& file, std::string& error);
  /// The catalogue as YAML that Read takes back.
  std::string Write() const;

  /// Adds or replaces a bundle; false (logged) when its path could leave the bundle folder.
  bool AddBundle(BundleLocation bundle);
  /// Adds or replaces an address; false (logged) when it names a bundle that the catalogue does not hold.
  bool AddAsset(AssetEntry asset);

  const AssetEntry* FindAsset(std::string_view address) const;
  const BundleLocation* FindBundle(std::string_view name) const;
  /// Every address, sorted.
  std::vector<std::string> Addresses() const;
  const std::map<std::string, BundleLocation, std::less<>>& bundles() const { return bundles_; }
  bool empty() const { return assets_.empty(); }

  /// Whether a bundle path stays inside the bundle folder: relative, forward slashes, no "." or ".." part,
  /// no scheme.
  static bool IsSafePath(std::string_view path);

 private:
  std::map<std::string, BundleLocation, std::less<>> bundles_;
  std::map<std::string, AssetEntry, std::less<>> assets_;
};

}  // namespace engine
