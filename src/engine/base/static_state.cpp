/*
 * Collects reset callbacks and runs them in registration order.
 */
#include "engine/base/static_state.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Entries() {
  // Built on first use, so static constructors in any source file can register.
  static std::vector<std::function<void()>> entries;
  return entries;
}
}  // namespace

StaticStateEntry::StaticStateEntry(std::function<void()> reset) { Entries().push_back(std::move(reset)); }

void ResetStaticState() {
  for (const auto& reset : Entries()) reset();
}

}  // namespace engine
