#pragma once
// Connects the analytics to a log of what reached each outside service, as the program connects the real
// ones.

#include <string>
#include <vector>

#include "game/services/system_controller.h"
#include "game/services/tracking_manager.h"

namespace game {

struct AnalyticsLog {
  struct Call {
    std::string name;
    std::vector<TrackingParameter> parameters;
    bool bare = false;  ///< Analytics: sent without a parameter list.
    friend bool operator==(const Call&, const Call&) = default;
  };
  std::vector<Call> analytics;
  std::vector<std::pair<std::string, TrackingTextMap>> attribution;
  std::vector<std::string> social;
  std::vector<AdRevenueReport> revenue;

  /// Connects every service; `ready` as the backend's dependency check would answer.
  void Connect(bool ready = true) {
    TrackingBackend backend;
    backend.analytics = [this](std::string_view name, const std::vector<TrackingParameter>* parameters) {
      analytics.push_back({std::string(name), parameters ? *parameters : std::vector<TrackingParameter>{},
                           parameters == nullptr});
    };
    backend.attribution = [this](std::string_view name, const TrackingTextMap& values) {
      attribution.emplace_back(std::string(name), values);
    };
    backend.social = [this](std::string_view name) { social.emplace_back(name); };
    backend.adRevenue = [this](const AdRevenueReport& report) { revenue.push_back(report); };
    TrackingManager::SetBackend(std::move(backend));
    SystemVariable::firebaseReady = ready;
  }

  std::vector<std::string> AnalyticsNames() const {
    std::vector<std::string> names;
    for (const Call& c : analytics) names.push_back(c.name);
    return names;
  }
  std::vector<std::string> AttributionNames() const {
    std::vector<std::string> names;
    for (const auto& [name, values] : attribution) names.push_back(name);
    return names;
  }
};

}  // namespace game
