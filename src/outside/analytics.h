#pragma once
// The analytics backend: events by name, bare or with named parameters (text, whole numbers or numbers). The
// stand-in writes each event as a JSON line to analytics.jsonl in the data folder, and counts them by name.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "outside/json_lines.h"

namespace outside {

struct Parameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;

  Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  Parameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
  Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(std::string_view name) = 0;
  /// The parameters keep their order.
  virtual void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) = 0;
};

class AnalyticsStandIn : public Analytics {
 public:
  /// No file when `file` is empty: events are only counted.
  explicit AnalyticsStandIn(std::filesystem::path file, uintmax_t limit = JsonLinesFile::kDefaultLimit);

  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) override;

  /// How often an event of this name was logged in this run.
  int sent(std::string_view name) const;

 private:
  void Write(std::string_view name, const std::vector<Parameter>* parameters);

  JsonLinesFile file_;
  std::map<std::string, int, std::less<>> counts_;
};

}  // namespace outside
