/*
 * Allocates the liveness records weak handles share, and builds the errors for using dead ones.
 */
#include "engine/base/handle.h"

#include <fmt/format.h>

namespace engine {

namespace {
// Starts at 1 because Ref::id() returns 0 for an unset handle.
uint64_t g_nextLifeId = 1;
}

Life* Life::Make(void* target, Category category, const char* kind) {
  // The count of 1 is the owner's reference, which Kill() releases.
  return new Life{g_nextLifeId++, target, 1, category, kind};
}

void ThrowGone(const Life* life, const char* expected) {
  if (!life) throw GoneError(fmt::format("used an unset reference to {}", expected));
  throw GoneError(fmt::format("used a reference to a {} that is gone", life->kind ? life->kind : expected));
}

}  // namespace engine
