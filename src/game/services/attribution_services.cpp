/*
 * Connects two outside services to the start-up hub: each component waits for its own event and
 * then configures and starts its service. The attribution part sets everything up in one pass and
 * afterwards only logs what comes back. The social part can be entered repeatedly, from the hub
 * and from each return to the foreground, and chooses between starting the service and merely
 * activating the app.
 */
#include "game/services/attribution_services.h"

#include "game/services/service_access.h"
#include "game/services/system_controller.h"

namespace game {

// ---- AppsflyerManager ----

void AppsflyerManager::OnCreate() {
  object().persistent = true;
  Listen(SystemController::initAppsflyerEvent, &AppsflyerManager::OnInit);
}

void AppsflyerManager::OnInit() {
  outside::Attribution& attribution = Outside(&outside::Services::attribution);
  const outside::Keys& keys = outside::Services::Get().keys;
  attribution.SetHost(outside::Secret(), keys.attributionHost);
  attribution.SetDebug(isDebug);
  attribution.SetRevenueDebug(isDebug);
  attribution.Init(keys.attributionDevKey, keys.attributionAppId, getConversionData);
  // The same flag is handed to Init above, so the service and these handlers agree on whether
  // conversion data is wanted. Registering comes before Start, so that an early answer finds its
  // handler.
  if (getConversionData) {
    Listen(attribution.conversionData, &AppsflyerManager::OnConversionDataSuccess);
    Listen(attribution.conversionFailed, &AppsflyerManager::OnConversionDataFail);
    Listen(attribution.appOpenAttribution, &AppsflyerManager::OnAppOpenAttribution);
    Listen(attribution.appOpenAttributionFailed, &AppsflyerManager::OnAppOpenAttributionFailure);
  }
  attribution.StartRevenue();
  attribution.Start();
}

void AppsflyerManager::OnConversionDataSuccess(const std::string& data) {
  outside::Attribution& attribution = Outside(&outside::Services::attribution);
  attribution.Log("didReceiveConversionData", data);
  [[maybe_unused]] const outside::TextMap parsed = outside::ParseCallbackText(data);  // nothing reads it yet
}

void AppsflyerManager::OnConversionDataFail(const std::string& error) {
  Outside(&outside::Services::attribution).Log("didReceiveConversionDataWithError", error);
}

void AppsflyerManager::OnAppOpenAttribution(const std::string& data) {
  outside::Attribution& attribution = Outside(&outside::Services::attribution);
  attribution.Log("onAppOpenAttribution", data);
  [[maybe_unused]] const outside::TextMap parsed = outside::ParseCallbackText(data);
}

void AppsflyerManager::OnAppOpenAttributionFailure(const std::string& error) {
  Outside(&outside::Services::attribution).Log("onAppOpenAttributionFailure", error);
}

// ---- FacebookManager ----

void FacebookManager::OnCreate() {
  object().persistent = true;
  Listen(SystemController::initFacebookEvent, &FacebookManager::OnInit);
}

void FacebookManager::OnInit() {
  outside::SocialEvents& social = Outside(&outside::Services::social);
  if (social.initialized()) {
    social.ActivateApp();
    return;
  }
  // Activation has to wait for the service's own start, so it runs in the reply. The reply is
  // bound to this component and is not run once the component is gone.
  social.Init({*this, [] { Outside(&outside::Services::social).ActivateApp(); }});
}

void FacebookManager::OnApplicationPause(bool paused) {
  // Going to the background does nothing. A return that comes before the hub's event starts the
  // service from here.
  if (!paused) OnInit();
}

void FacebookManager::TrackingCompleteLevel(std::string_view key) {
  outside::Services* services = outside::Services::Find();
  // Can be called at any time, even with no services installed: each link is checked before the
  // next is used. An event that comes too early is dropped, not kept for later.
  if (!services || !services->social || !services->social->initialized()) return;
  services->social->LogAppEvent(key);
}

}  // namespace game
