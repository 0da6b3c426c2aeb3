/*
 * Keeps one shared list of layer names in which a name's position is its bit in a mask. Define
 * replaces the whole list, so masks made earlier keep their bits but may then mean other layers.
 */
#include "engine/scene/layers.h"

#include "engine/base/log.h"

namespace engine::Layers {

namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

void Define(const std::vector<std::string>& names) {
  std::vector<std::string>& list = List();
  list = {"Default"};
  for (const std::string& n : names) {
    // "Default" is skipped wherever it appears, so {"Default", "Enemy"} and {"Enemy"} both put
    // Enemy at 1. Names past 32 entries are dropped, as a mask has no bit for them.
    if (n != "Default" && list.size() < 32) list.push_back(n);
  }
}

int Find(std::string_view name) {
  const std::vector<std::string>& list = List();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& Name(int index) {
  static const std::string none;
  const std::vector<std::string>& list = List();
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : none;
}

std::vector<std::string> Names() { return List(); }

unsigned Mask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    const int i = Find(n);
    if (i < 0) {
      LogError("no layer {}", n);
      continue;
    }
    mask |= 1u << i;
  }
  return mask;
}

}  // namespace engine::Layers
