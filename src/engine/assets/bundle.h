#pragma once
// Bundles: the files of one level (its template and any content it brings), packed apart from the content
// pack so that they can be fetched on their own. A bundle is loaded from the bytes of its file, checked
// against the CRC that the catalogue gives, and stays loaded until it is unloaded; unloading with its objects
// takes away every template that was built from it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content.h"

namespace engine {

class Bundle {
 public:
  /// Reads a bundle from its plain bytes. `crc` is the CRC-32 of those bytes, 0 to skip that check. Null,
  /// with an error logged, when the bytes fail the check, end early or are no bundle.
  static std::shared_ptr<Bundle> LoadFromMemory(std::string_view data, uint32_t crc, std::string name);
  /// The plain bytes of a bundle holding these files.
  static std::string Pack(const Content& files) { return files.PackBytes(PackKind::Bundle); }

  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;
  ~Bundle();

  /// A serial number, unique in the process.
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  const Content& files() const { return files_; }
  bool loaded() const { return loaded_; }

  /// Unloads the bundle; with `unloadObjects`, also what was built from it (its templates).
  void Unload(bool unloadObjects);
  /// Runs when the bundle is unloaded with its objects (or goes while loaded): the asset system takes the
  /// bundle's templates and files back out of the game's content.
  void OnUnloadObjects(std::function<void()> handler) { unloadObjects_.push_back(std::move(handler)); }

 private:
  Bundle(std::string name, Content files);

  uint64_t id_;
  std::string name_;
  Content files_;
  bool loaded_ = true;
  std::vector<std::function<void()>> unloadObjects_;
};

}  // namespace engine
