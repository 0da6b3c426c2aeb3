#pragma once
// Calendar dates as the game saves them: "MM/dd/yyyy" (two-digit month, two-digit day, four-digit year).
// Calendar-day tests compare the year and the day of the year.

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/time.h"

namespace game {

struct CalendarDate {
  int year = 1970, month = 1, day = 1;
  int dayOfYear() const;
};

/// "01/31/2026".
std::string FormatSavedDate(const engine::DateTime& date);
/// A real calendar date written exactly as "MM/dd/yyyy", or none.
std::optional<CalendarDate> ParseSavedDate(std::string_view text);

}  // namespace game
