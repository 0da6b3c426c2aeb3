/*
 * Keeps doubles as text in the game's key-value store and accepts a text only as a whole.
 */
#include "game/core/util/saved_seconds.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>

#include "engine/storage/key_value_store.h"

namespace game {

std::optional<double> ReadSavedSeconds(std::string_view key) {
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  if (!store.HasKey(key)) return std::nullopt;
  const std::string text = store.GetString(key);
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan", hence the finite test; a ptr short of the end means
  // trailing characters.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

void WriteSavedSeconds(std::string_view key, double seconds) {
  // The default format is the shortest text that reads back as the same double.
  engine::KeyValueStore::Game().SetString(key, fmt::format("{}", seconds));
}

}  // namespace game
