#pragma once
// How the build ships levels: each level is a bundle file of its own, enciphered, beside the content pack,
// and the catalogue names it. A level is a template under a world's folder of content/levels/
// ("levels/world1/level-1.yaml"); the templates directly in content/levels/ are the bases that levels start
// from, and stay in the pack with every other template.
//
// A level's address is "level-" and its path; its bundle file is named after the address, '/' written as
// '_', so that the file name ends with the address right before the extension:
// "level-levels/world1/level-1" -> bundles/level-levels_world1_level-1.bundle.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Catalogue;
class Content;
}  // namespace engine

namespace game::encrypted_asset {

/// Seconds without progress before a level's fetch is aborted, and the retries after a failure.
inline constexpr float kLevelFetchTimeout = 15;
inline constexpr int kLevelFetchRetries = 2;

/// "levels/world1/level-1" -> "level-levels/world1/level-1".
std::string LevelAddress(std::string_view levelPath);
/// An address written as a bundle file name, without the extension: '/' becomes '_'.
std::string BundleFileStem(std::string_view address);
/// Whether a content file is a level that ships as a bundle.
bool IsBundledLevel(std::string_view file);

/// Takes every level out of the content into its own enciphered bundle, and fills the catalogue: each level
/// at its address in its bundle, every other template at its own name. With a folder, the bundles are
/// written into its bundles/ (which then holds nothing else); without one, nothing is written. False with
/// `error` set when a level's path cannot be a bundle's file name or a bundle cannot be written.
bool PackLevelBundles(engine::Content& content, const std::filesystem::path& folder,
                      engine::Catalogue& catalogue, std::string& error);

}  // namespace game::encrypted_asset
