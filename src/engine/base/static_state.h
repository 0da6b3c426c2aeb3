#pragma once
// Static state (hubs, models, services reached through a static field) that a new game or a new test must
// find as at start-up. A class keeps its state in one place with a static Reset(), and its .cpp says
// STATIC_STATE(MainModel); ResetStaticState() then resets all of them, in the order they were registered.

#include <functional>

namespace engine {

struct StaticStateEntry {
  explicit StaticStateEntry(std::function<void()> reset);
};

void ResetStaticState();

}  // namespace engine

#define VEROV_CONCAT2(a, b) a##b
#define VEROV_CONCAT(a, b) VEROV_CONCAT2(a, b)
#define STATIC_STATE(Type) \
  static const ::engine::StaticStateEntry VEROV_CONCAT(g_staticState, __LINE__)([] { Type::Reset(); })
