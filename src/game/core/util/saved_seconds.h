#pragma once
// Saved instants and lengths of time (seconds since 1970-01-01 UTC, or a duration in seconds) as decimal
// text, written and read the same in every locale. Countdowns that run across application starts keep
// their start and length so.

#include <optional>
#include <string_view>

namespace game {

/// The saved value, or none when the key is absent or its text is not a finite decimal number.
std::optional<double> ReadSavedSeconds(std::string_view key);
/// Writes the value as decimal text, without flushing the store.
void WriteSavedSeconds(std::string_view key, double seconds);

}  // namespace game
