/*
 * Writes dates as fixed-width text and reads them back strictly: a text that parses names a day
 * that exists under the Gregorian leap-year rule.
 */
#include "game/core/util/dates.h"

#include <fmt/format.h>

#include <cctype>

namespace game {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must lie in 1 to 12, since it indexes the table unchecked.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

/// The digits at text[from, from + count) as a number, or -1 when one of them is not a digit.
int Digits(std::string_view text, size_t from, size_t count) {
  int value = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

int CalendarDate::dayOfYear() const {
  int days = day;
  // Adds the full months before this one: 1 March 2024 gives 1 + 31 + 29 = 61.
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days;
}

std::string FormatSavedDate(const engine::DateTime& date) {
  return fmt::format("{:02}/{:02}/{:04}", date.month, date.day, date.year);
}

std::optional<CalendarDate> ParseSavedDate(std::string_view text) {
  // The length comes first, so that the fixed positions read here and below exist.
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
  CalendarDate date{Digits(text, 6, 4), Digits(text, 0, 2), Digits(text, 3, 2)};
  // A part with a non-digit arrives as -1 and fails here or in the day test; DaysInMonth needs the
  // month checked first.
  if (date.year < 1 || date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

}  // namespace game
