// The keyboard of the arena fixture (arena_fixture.h).

#include <string_view>

#include "engine/base/log.h"
#include "engine/input/input.h"

namespace arena_keys {

void NewFrame() { engine::Input::NewFrame(); }

void Set(std::string_view key, bool down) {
  const engine::Key k = engine::KeyFromName(key);
  if (k == engine::Key::Unknown) engine::LogError("the arena has no key {}", key);
  engine::Input::SetKey(k, down);
}

void ReleaseAll() { engine::Input::ReleaseAll(); }

}  // namespace arena_keys
