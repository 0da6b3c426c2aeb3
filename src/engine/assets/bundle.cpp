#include "engine/assets/bundle.h"

#include "engine/assets/checksum.h"
#include "engine/base/log.h"

namespace engine {

namespace {
uint64_t g_nextId = 1;
}  // namespace

std::shared_ptr<Bundle> Bundle::LoadFromMemory(std::string_view data, uint32_t crc, std::string name) {
  if (crc != 0 && Crc32(data) != crc) {
    LogError("the bundle {} fails its CRC check: it is damaged or not the one the catalogue names", name);
    return nullptr;
  }
  Content files;
  std::string error;
  if (!files.ReadPack(data, PackKind::Bundle, "the bundle " + name, error)) {
    LogError("{}", error);
    return nullptr;
  }
  return std::shared_ptr<Bundle>(new Bundle(std::move(name), std::move(files)));
}

Bundle::Bundle(std::string name, Content files)
    : id_(g_nextId++), name_(std::move(name)), files_(std::move(files)) {}

Bundle::~Bundle() {
  if (loaded_) Unload(true);
}

void Bundle::Unload(bool unloadObjects) {
  if (!loaded_) return;
  loaded_ = false;
  auto handlers = std::move(unloadObjects_);
  unloadObjects_.clear();
  if (!unloadObjects) return;
  for (auto& handler : handlers) handler();
}

}  // namespace engine
