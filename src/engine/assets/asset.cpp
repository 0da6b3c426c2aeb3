/*
 * Keeps one process-wide table from entry type to resolver; Asset<T>::Load reaches it through
 * Resolve, which fails until that type is registered.
 */
#include "engine/assets/asset.h"

#include <unordered_map>

#include "engine/base/log.h"

namespace engine {

namespace {

struct Kind {
  std::string name;
  AssetKinds::Resolver resolver;
};

// Built on first call, so even a static initialiser elsewhere finds the map ready.
std::unordered_map<std::type_index, Kind>& Kinds() {
  static std::unordered_map<std::type_index, Kind> kinds;
  return kinds;
}

}  // namespace

void AssetKinds::Register(std::type_index kind, std::string kindName, Resolver resolver) {
  Kinds()[kind] = Kind{std::move(kindName), std::move(resolver)};
}

const void* AssetKinds::Resolve(std::type_index kind, std::string_view name, std::string& error) {
  auto it = Kinds().find(kind);
  // Calling an empty std::function would throw, so one counts as no library.
  if (it == Kinds().end() || !it->second.resolver) {
    error = fmt::format("no library serves assets of type {} (asked for {})", kind.name(), name);
    return nullptr;
  }
  return it->second.resolver(name, error);
}

void LogAssetError(const std::string& error) { LogError("{}", error); }

}  // namespace engine
