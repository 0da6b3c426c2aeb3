/*
 * Records attribution calls as JSON lines and plays back a fixed conversion answer. Init stores
 * whether anyone listens and Start reads it, so Init has to come first; the answer then arrives as
 * an event on a later frame. ParseCallbackText turns JSON text of that kind into pairs of name and
 * text.
 */
#include "outside/attribution.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/scene/time.h"

namespace outside {

namespace {

nlohmann::ordered_json Line(const char* call) {
  nlohmann::ordered_json line;
  line["time"] = engine::Clock::LocalNow().ToString();
  line["call"] = call;
  return line;
}

nlohmann::ordered_json Values(const TextMap& values) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [name, value] : values) out[name] = value;
  return out;
}

}  // namespace

TextMap ParseCallbackText(std::string_view text) {
  TextMap out;
  // With exceptions turned off, malformed text comes back as a discarded value instead of
  // throwing, and gives an empty result.
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return out;
  for (const auto& [name, value] : document.items()) {
    // Strings lose their quotes and other values keep their JSON spelling: "organic" becomes
    // organic, and true becomes the text true.
    out.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
  }
  return out;
}

// file_ is built from options_, not from the moved-from parameter, which relies on options_ being
// declared before file_.
AttributionStandIn::AttributionStandIn(engine::World& world, Options options)
    : StandIn(world), options_(std::move(options)), file_(options_.file, options_.limit) {}

void AttributionStandIn::Init(const Secret&, const Secret&, bool listen) {
  listen_ = listen;
  auto line = Line("init");
  line["debug"] = debug_;
  line["listener"] = listen;
  file_.Write(line.dump());
}

void AttributionStandIn::Start() {
  // A repeated call writes no second line and raises no second answer.
  if (started_) return;
  started_ = true;
  file_.Write(Line("start").dump());
  if (!listen_) return;
  if (options_.offline) {
    Later([this] { conversionFailed.Raise("offline: no conversion data"); });
    return;
  }
  // A first install that came from nowhere in particular.
  Later([this] { conversionData.Raise(R"({"install":"organic","first_launch":true})"); });
}

void AttributionStandIn::SendEvent(std::string_view name, const TextMap& values) {
  auto line = Line("event");
  line["event"] = name;
  line["values"] = Values(values);
  file_.Write(line.dump());
}

// Goes to the engine's debug log, not to the file.
void AttributionStandIn::Log(std::string_view tag, std::string_view text) {
  engine::LogDebug("attribution {}: {}", tag, text);
}

void AttributionStandIn::StartRevenue() { file_.Write(Line("revenue-start").dump()); }

void AttributionStandIn::ReportRevenue(const AdRevenue& revenue) {
  auto line = Line("revenue");
  line["network"] = revenue.network;
  line["revenue"] = revenue.revenue;
  line["currency"] = revenue.currency;
  line["values"] = Values(revenue.extra);
  file_.Write(line.dump());
}

}  // namespace outside
