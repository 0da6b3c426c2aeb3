#pragma once
// The services that only receive data: the install-attribution service and its ad-revenue connector, started
// at the fourth step of the start-up; the social network, started and told of the app's activation at every
// return to the foreground, which also takes the numbered level completions; and the place of a
// tracking-permission request, which this game does not make. Their keys and ids come from the settings.

#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class AppsflyerManager : public engine::Component {
 public:
  /// Debug logging of the service and of its revenue connector.
  bool isDebug = false;
  /// Registers as the receiver of the install's conversion data.
  bool getConversionData = false;
  FIELDS(isDebug, getConversionData)

  /// Start-up step 4: host, debug modes, set-up with the keys, the revenue connector, then the service.
  void OnInit();

  // The conversion listener: each callback is logged under its tag.
  void OnConversionDataSuccess(const std::string& data);
  void OnConversionDataFail(const std::string& error);
  void OnAppOpenAttribution(const std::string& data);
  void OnAppOpenAttributionFailure(const std::string& error);

 private:
  void OnCreate() override;
};

class FacebookManager : public engine::Component {
 public:
  /// Activates the app, starting the social service first when it has not started.
  void OnInit();
  /// Logs an app event of that name, once the social service has started; nothing before.
  static void TrackingCompleteLevel(std::string_view key);

 private:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;
};

/// Where a tracking-permission request would be made; this game makes none.
class AttPermissionRequest : public engine::Component {};

}  // namespace game
