/*
 * Supplies the seeded random generator and the calendar clock. The generator's output depends on
 * its seed alone. The calendar follows the system clock until FixStart or FixNow stores a start
 * date in file-wide state; from then on UnixNow adds the current world's unscaled time to that
 * start, and LocalNow converts the result.
 */
#include "engine/scene/time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

#include "engine/scene/world.h"

namespace engine {

// A permuted congruential generator (32 bits out of 64 of state).
void RandomGenerator::Seed(uint64_t seed) {
  state_ = 0;
  // The increment has to be odd for the generator to reach its full period. The shift drops the
  // seed's top bit, which the xor below still feeds into the state.
  inc_ = (seed << 1u) | 1u;
  Next();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  Next();
}

uint32_t RandomGenerator::Next() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomGenerator::Range(int min, int maxExclusive) {
  // An empty range draws nothing, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Scales the draw instead of taking a remainder: for Range(0, 10), a draw of 2147483648 gives 5.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32u));
}

float RandomGenerator::Value() {
  // 24 bits fit a float exactly, and dividing by the largest such value lets the result reach 1.
  return static_cast<float>(Next() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

std::string DateTime::ToString() const {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

namespace Clock {
namespace {
bool g_fixed = false;
std::tm g_fixedStart{};

DateTime FromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_yday + 1};
}

double Elapsed() { return World::Exists() ? World::Current().clocks().unscaledTime : 0.0; }
}  // namespace

double UnixNow() {
  if (g_fixed) {
    // mktime normalises what it is given, so it works on a copy.
    std::tm t = g_fixedStart;
    return static_cast<double>(std::mktime(&t)) + Elapsed();
  }
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

DateTime LocalNow() {
  const auto seconds = static_cast<std::time_t>(UnixNow());
  std::tm local{};
  localtime_r(&seconds, &local);
  return FromTm(local);
}

void FixStart(const DateTime& d) {
  g_fixed = true;
  g_fixedStart = {};
  g_fixedStart.tm_year = d.year - 1900;
  g_fixedStart.tm_mon = d.month - 1;
  g_fixedStart.tm_mday = d.day;
  g_fixedStart.tm_hour = d.hour;
  g_fixedStart.tm_min = d.minute;
  g_fixedStart.tm_sec = d.second;
  g_fixedStart.tm_isdst = -1;
}

void FixNow(const DateTime& d) {
  FixStart(d);
  std::tm t = g_fixedStart;
  // Moves the start back by the time already elapsed, which UnixNow adds again: asking for
  // 12:00:00 after 90 s stores 11:58:30.
  const auto start =
      static_cast<std::time_t>(std::mktime(&t) - static_cast<std::time_t>(std::llround(Elapsed())));
  localtime_r(&start, &g_fixedStart);
  g_fixedStart.tm_isdst = -1;
}

bool ParseDateTime(const std::string& text, DateTime& out) {
  DateTime d;
  char tail = 0;
  // The final %c catches trailing text: it would raise the count to 7 and fail the test.
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour,
                            &d.minute, &d.second, &tail);
  if (n != 6 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 ||
      d.second > 60) {
    return false;
  }
  out = d;
  return true;
}
}  // namespace Clock

}  // namespace engine
