#pragma once
// Logging for every layer. Errors are counted, so that tests and scripts fail on errors they did not expect.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void LogMessage(LogLevel level, std::string_view text);

template <class... A>
void LogDebug(fmt::format_string<A...> f, A&&... a) {
  LogMessage(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogInfo(fmt::format_string<A...> f, A&&... a) {
  LogMessage(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
  LogMessage(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
  LogMessage(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

/// Errors whose text contains one of these are expected and not counted.
void ExpectError(std::string text);
void ClearExpectedErrors();
/// Errors logged and not expected since the last reset.
int UnexpectedErrorCount();
const std::string& LastUnexpectedError();
void ResetErrorCount();

/// Where lines go besides the counter: standard error by default, a file for the game, none in quiet tests.
void SetLogSink(std::function<void(LogLevel, std::string_view)> sink);
void SetLogLevel(LogLevel lowest);

}  // namespace engine
