/*
 * Reads and writes the catalogue as YAML and looks up its entries by name. Read parses the text
 * into a tree, fills a separate Catalogue through ReadBundle and ReadAsset, checks the references
 * between the two lists, and only then replaces the current contents. The first fault ends the
 * reading, and Fail puts its place in front of the message. AddBundle and AddAsset make the path
 * and reference checks for entries added from code, so a bundle must be added before the assets
 * that name it.
 */
#include "engine/assets/catalogue.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/templates/data.h"

namespace engine {

namespace {

// A scalar in double quotes, so that no text reads back as another type.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // A quote or backslash inside the text gets a backslash before it: a"b is written as "a\"b".
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

// The number must take up the whole scalar: "12px" stops at the p and is refused. Values that do
// not fit the type fail too, such as 4294967296 or -1 for a uint32_t.
template <class T>
bool ReadNumber(const DataNode& node, T& out) {
  if (!node.IsScalar()) return false;
  const char* end = node.scalar.data() + node.scalar.size();
  auto [ptr, ec] = std::from_chars(node.scalar.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Only these two exact spellings count; "yes" or "True" is a fault.
bool ReadBool(const DataNode& node, bool& out) {
  if (!node.IsScalar() || (node.scalar != "true" && node.scalar != "false")) return false;
  out = node.scalar == "true";
  return true;
}

// Sets `error` to "file:line: message" and gives false.
bool Fail(std::string& error, const DataNode& at, const std::string& message) {
  error = at.Where() + ": " + message;
  return false;
}

bool ReadText(const DataNode& node, std::string& out) {
  if (!node.IsScalar()) return false;
  out = node.scalar;
  return true;
}

bool ReadBundle(const DataNode& node, BundleLocation& bundle, std::string& error) {
  if (!node.IsMap()) return Fail(error, node, "a bundle is a map");
  // Starts from the defaults, so a bundle that gives only its name, path and provider ends with
  // CRC 0, no timeout, no retries and web requests for local files. A bundle read from YAML
  // therefore always has options.
  BundleOptions options;
  for (const auto& [key, value] : node.entries) {
    bool ok = false;
    if (key == "name") {
      ok = ReadText(value, bundle.name);
    } else if (key == "path") {
      ok = ReadText(value, bundle.path);
    } else if (key == "provider") {
      ok = ReadText(value, bundle.provider);
    } else if (key == "crc") {
      ok = ReadNumber(value, options.crc);
    } else if (key == "size") {
      ok = ReadNumber(value, options.bundleSize);
    } else if (key == "timeout") {
      // The comparison also refuses "nan", which from_chars accepts as a float but which is not >=
      // 0.
      ok = ReadNumber(value, options.timeout) && options.timeout >= 0;
    } else if (key == "retries") {
      ok = ReadNumber(value, options.retryCount) && options.retryCount >= 0;
    } else if (key == "webRequestForLocal") {
      ok = ReadBool(value, options.useWebRequestForLocalBundles);
    } else {
      return Fail(error, value, "unknown key " + key + " of a bundle");
    }
    if (!ok) return Fail(error, value, "unreadable " + key + " of a bundle");
  }
  // Checked after the loop because the keys may come in any order; a missing key and an empty
  // value are caught alike.
  if (bundle.name.empty() || bundle.path.empty() || bundle.provider.empty())
    return Fail(error, node, "a bundle needs a name, a path and a provider");
  if (!Catalogue::IsSafePath(bundle.path))
    return Fail(error, node, "the bundle path " + bundle.path + " leaves the bundle folder");
  options.bundleName = bundle.name;
  bundle.options = options;
  return true;
}

bool ReadAsset(const DataNode& node, AssetEntry& asset, std::string& error) {
  if (!node.IsMap()) return Fail(error, node, "an asset is a map");
  for (const auto& [key, value] : node.entries) {
    // The known keys all hold text, so choosing the field is enough; null marks an unknown key.
    std::string* field = key == "address"    ? &asset.address
                         : key == "template" ? &asset.templateName
                         : key == "bundle"   ? &asset.bundle
                                             : nullptr;
    if (!field) return Fail(error, value, "unknown key " + key + " of an asset");
    if (!ReadText(value, *field)) return Fail(error, value, "unreadable " + key + " of an asset");
  }
  if (asset.address.empty() || asset.templateName.empty())
    return Fail(error, node, "an asset needs an address and a template");
  return true;
}

}  // namespace

uint64_t BundleOptions::ComputeSize(std::string_view resolvedPath) const {
  const bool remote = resolvedPath.starts_with("http://") || resolvedPath.starts_with("https://");
  return remote ? bundleSize : 0;
}

bool Catalogue::IsSafePath(std::string_view path) {
  // A colon would allow a scheme or a drive letter. A backslash is a separator on Windows and
  // could hide a ".." from the split on '/' below, and a NUL could cut the path short where it is
  // passed on as a C string.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The bound includes path.size() so that a trailing slash is seen: for "a/" the second round
  // starts at 2, finds an empty part and refuses the path. For "a/b" the last part ends at 3,
  // start becomes 4 and the loop ends.
  while (start <= path.size()) {
    const size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

bool Catalogue::Read(std::string_view text, const std::string& file, std::string& error) {
  DataNode root;
  if (!ParseYaml(text, file, root, error)) return false;
  if (!root.IsMap()) return Fail(error, root, "a catalogue is a map of bundles and assets");
  // Filled apart from this object, so that a fault further down leaves the current entries
  // untouched.
  Catalogue read;
  for (const auto& [key, value] : root.entries) {
    if (key != "bundles" && key != "assets") return Fail(error, value, "unknown key " + key);
    // A key with nothing under it counts as an empty list. Write produces just that for an empty
    // catalogue, so its text reads back.
    if (value.IsNull()) continue;
    if (!value.IsSequence()) return Fail(error, value, key + " is a list");
    for (const DataNode& item : value.items) {
      if (key == "bundles") {
        BundleLocation bundle;
        if (!ReadBundle(item, bundle, error)) return false;
        // A name listed twice keeps the later entry, and so does a repeated address below.
        read.bundles_[bundle.name] = std::move(bundle);
      } else {
        AssetEntry asset;
        if (!ReadAsset(item, asset, error)) return false;
        read.assets_[asset.address] = std::move(asset);
      }
    }
  }
  // This waits until both lists are read, since "assets" may stand before "bundles". The entries
  // no longer know their lines, so the error gives only the file.
  for (const auto& [address, asset] : read.assets_) {
    if (!asset.bundle.empty() && !read.bundles_.count(asset.bundle)) {
      error = file + ": " + address + " names the bundle " + asset.bundle + ", which is not listed";
      return false;
    }
  }
  *this = std::move(read);
  return true;
}

std::string Catalogue::Write() const {
  std::string out =
      "# The asset catalogue: every address the game may load, and the bundle files behind them.\n";
  out += "bundles:\n";
  for (const auto& [name, b] : bundles_) {
    // A bundle without options is written with the default ones and has them set when read back.
    // The bundleName is not written, as ReadBundle takes it from the name.
    const BundleOptions o = b.options.value_or(BundleOptions{});
    out += fmt::format("  - name: {}\n    path: {}\n    provider: {}\n", Quote(name), Quote(b.path),
                       Quote(b.provider));
    out += fmt::format(
        "    crc: {}\n    size: {}\n    timeout: {}\n    retries: {}\n    webRequestForLocal: {}\n", o.crc,
        o.bundleSize, o.timeout, o.retryCount, o.useWebRequestForLocalBundles);
  }
  out += "assets:\n";
  for (const auto& [address, a] : assets_) {
    // Doubled braces are fmt's way to write a literal brace; the closing one below is appended
    // without fmt and so stands single.
    out += fmt::format("  - {{address: {}, template: {}", Quote(address), Quote(a.templateName));
    if (!a.bundle.empty()) out += fmt::format(", bundle: {}", Quote(a.bundle));
    out += "}\n";
  }
  return out;
}

bool Catalogue::AddBundle(BundleLocation bundle) {
  if (!IsSafePath(bundle.path)) {
    LogError("the bundle path {} leaves the bundle folder", bundle.path);
    return false;
  }
  // The key is copied first, so that the bundle can be moved into the value as a whole, its name
  // included.
  std::string name = bundle.name;
  bundles_[std::move(name)] = std::move(bundle);
  return true;
}

bool Catalogue::AddAsset(AssetEntry asset) {
  if (!asset.bundle.empty() && !bundles_.count(asset.bundle)) {
    LogError("the address {} names the bundle {}, which the catalogue does not hold", asset.address,
             asset.bundle);
    return false;
  }
  std::string address = asset.address;
  assets_[std::move(address)] = std::move(asset);
  return true;
}

// The pointer leads into the map: adding other addresses leaves it valid, but a successful Read
// replaces the maps and leaves it dangling. The same holds for FindBundle.
const AssetEntry* Catalogue::FindAsset(std::string_view address) const {
  auto it = assets_.find(address);
  return it == assets_.end() ? nullptr : &it->second;
}

const BundleLocation* Catalogue::FindBundle(std::string_view name) const {
  auto it = bundles_.find(name);
  return it == bundles_.end() ? nullptr : &it->second;
}

std::vector<std::string> Catalogue::Addresses() const {
  std::vector<std::string> out;
  for (const auto& [address, asset] : assets_) out.push_back(address);
  return out;
}

}  // namespace engine
