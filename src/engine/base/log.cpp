/*
 * Routes log lines to a sink or to standard error and tallies errors on the way. One shared state
 * holds the expected texts, the tally, the threshold and the sink. An expectation must be
 * registered before its error is logged, because matching happens at that moment and the tally is
 * not revised later.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::vector<std::string> expected;
  int unexpected = 0;
  std::string lastUnexpected;
  LogLevel lowest = LogLevel::Info;
  std::function<void(LogLevel, std::string_view)> sink;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void LogMessage(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (level == LogLevel::Error) {
    bool expected = false;
    // A case-sensitive substring match: with "missing" registered, "file missing: a" is not
    // counted.
    for (const std::string& e : s.expected) expected = expected || text.find(e) != std::string_view::npos;
    if (!expected) {
      ++s.unexpected;
      s.lastUnexpected = std::string(text);
    }
  }
  // The threshold itself passes: at Warning, Info stops here and Warning goes on.
  if (level < s.lowest) return;
  if (s.sink) {
    s.sink(level, text);
  } else {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
}

void ExpectError(std::string text) { State().expected.push_back(std::move(text)); }
void ClearExpectedErrors() { State().expected.clear(); }
int UnexpectedErrorCount() { return State().unexpected; }
const std::string& LastUnexpectedError() { return State().lastUnexpected; }
void ResetErrorCount() {
  State().unexpected = 0;
  State().lastUnexpected.clear();
}
void SetLogSink(std::function<void(LogLevel, std::string_view)> sink) { State().sink = std::move(sink); }
void SetLogLevel(LogLevel lowest) { State().lowest = lowest; }

}  // namespace engine
