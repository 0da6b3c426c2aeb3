#pragma once
// Keeps the lines logged while it lives (warnings and errors), for tests of messages.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

class LogCapture {
 public:
  LogCapture() {
    engine::SetLogSink([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { engine::SetLogSink(nullptr); }

  int Count(std::string_view text) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
  }

  std::vector<std::string> lines;
};
