/*
 * Both LogEvent overloads funnel into one Write, which counts the event by name and then hands one
 * line of JSON to the file. The counts are kept in memory, so sent answers without reading the
 * file back.
 */
#include "outside/analytics.h"

#include <nlohmann/json.hpp>

#include "engine/scene/time.h"

namespace outside {

AnalyticsStandIn::AnalyticsStandIn(std::filesystem::path file, uintmax_t limit)
    : file_(std::move(file), limit) {}

void AnalyticsStandIn::LogEvent(std::string_view name) { Write(name, nullptr); }

void AnalyticsStandIn::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  Write(name, &parameters);
}

void AnalyticsStandIn::Write(std::string_view name, const std::vector<Parameter>* parameters) {
  auto it = counts_.find(name);
  // The map compares transparently, so a string is built only for a name's first event.
  if (it == counts_.end()) it = counts_.emplace(std::string(name), 0).first;
  ++it->second;
  nlohmann::ordered_json line;
  line["time"] = engine::Clock::LocalNow().ToString();
  line["event"] = name;
  // A null pointer marks a bare event, whose line gets no parameters key; an empty vector still
  // writes an empty object.
  if (parameters) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const Parameter& p : *parameters) std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    line["parameters"] = std::move(values);
  }
  file_.Write(line.dump());
}

int AnalyticsStandIn::sent(std::string_view name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace outside
