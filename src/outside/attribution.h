#pragma once
// Install attribution: set up, start, send events with text values, and report ad revenue through its
// connector. It answers a conversion listener with the install's conversion data (as JSON text). The stand-in
// writes every call as a JSON line to attribution.jsonl in the data folder, never with a key, an id or a
// host.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/event.h"
#include "outside/host.h"
#include "outside/json_lines.h"
#include "outside/secret.h"

namespace outside {

/// Names to texts, in order.
using TextMap = std::vector<std::pair<std::string, std::string>>;

struct AdRevenue {
  std::string network;  ///< The mediation service's name.
  double revenue = 0;
  std::string currency = "USD";
  TextMap extra;
};

/// A callback's JSON text as names to texts (numbers and truth values as their text); empty when it is not
/// an object.
TextMap ParseCallbackText(std::string_view text);

class Attribution {
 public:
  virtual ~Attribution() = default;

  virtual void SetHost(const Secret& prefix, const Secret& host) = 0;
  virtual void SetDebug(bool debug) = 0;
  /// `listen`: conversion data and app-open attribution come to the four events below.
  virtual void Init(const Secret& devKey, const Secret& appId, bool listen) = 0;
  virtual void Start() = 0;
  virtual void SendEvent(std::string_view name, const TextMap& values) = 0;
  /// The service's own log line.
  virtual void Log(std::string_view tag, std::string_view text) = 0;

  virtual void SetRevenueDebug(bool debug) = 0;
  virtual void StartRevenue() = 0;
  virtual void ReportRevenue(const AdRevenue& revenue) = 0;

  engine::Event<const std::string&> conversionData, conversionFailed;
  engine::Event<const std::string&> appOpenAttribution, appOpenAttributionFailed;
};

class AttributionStandIn : public Attribution, StandIn {
 public:
  struct Options {
    bool offline = false;
    std::filesystem::path file;  ///< Empty: no file.
    uintmax_t limit = JsonLinesFile::kDefaultLimit;
  };
  AttributionStandIn(engine::World& world, Options options);

  void SetHost(const Secret&, const Secret&) override {}
  void SetDebug(bool debug) override { debug_ = debug; }
  void Init(const Secret& devKey, const Secret& appId, bool listen) override;
  void Start() override;
  void SendEvent(std::string_view name, const TextMap& values) override;
  void Log(std::string_view tag, std::string_view text) override;
  void SetRevenueDebug(bool debug) override { revenueDebug_ = debug; }
  void StartRevenue() override;
  void ReportRevenue(const AdRevenue& revenue) override;

 private:
  Options options_;
  JsonLinesFile file_;
  bool debug_ = false;
  bool revenueDebug_ = false;
  bool listen_ = false;
  bool started_ = false;
};

}  // namespace outside
