/*
 * Runs a chain of callbacks from consent to a loaded ad: OnInit asks for the consent update, its
 * answer opens the form, the form's answer starts the service, and the service's start triggers
 * the first load. OnLoaded either retries, or records the ad and shows the very first one. After
 * that, the service's closed and failed events request the next ad. m_initStatus tells
 * ShowAdIfAvailable whether the chain has been completed.
 */
#include "game/services/app_open_ad_manager.h"

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/scene/time.h"
#include "game/core/config/remote_config.h"
#include "game/core/state/main_model.h"
#include "game/services/service_access.h"
#include "game/services/system_controller.h"

namespace game {

engine::Ref<AppOpenAdManager> AppOpenAdManager::instance;

void AppOpenAdManager::Reset() { instance = nullptr; }

STATIC_STATE(AppOpenAdManager);

outside::Secret AppOpenAdManager::ID_TIER_1() { return outside::Services::Get().keys.appOpenUnit; }

void AppOpenAdManager::OnCreate() {
  object().persistent = true;
  instance = this;
  Listen(SystemController::initAppOpenEvent, &AppOpenAdManager::OnInit);
}

bool AppOpenAdManager::IsAdAvailable() const {
  // Measured by the wall clock, so time with the game stopped counts too. An ad loaded at 1000 is
  // available at 15399 and no longer at 15400.
  return ad && engine::Clock::UnixNow() - loadTime < kAdLifetime;
}

void AppOpenAdManager::OnInit() {
  Outside(&outside::Services::consent).UpdateInfo({*this, &AppOpenAdManager::OnConsentUpdated});
}

void AppOpenAdManager::OnConsentUpdated(const std::optional<std::string>& error) {
  if (error) {
    engine::LogWarning("AOA - consent information update failed: {}", *error);
    return;
  }
  // The game's time stands still while the form may be up.
  engine::Time::SetTimeScale(0);
  Outside(&outside::Services::consent).ShowFormIfRequired({*this, &AppOpenAdManager::OnFormDone});
}

// Time restarts before the error is looked at, so a failed form does not leave the game frozen.
void AppOpenAdManager::OnFormDone(const std::optional<std::string>& error) {
  // Behind the pause panel the game stays stopped.
  if (!MainModel::paused) engine::Time::SetTimeScale(1);
  if (error) {
    engine::LogWarning("AOA - consent form failed: {}", *error);
    return;
  }
  outside::Services& services = outside::Services::Get();
  // Each early return leaves m_initStatus false, so a later ShowAdIfAvailable goes through the
  // consent flow again.
  if (!Outside(&outside::Services::consent).canRequestAds()) return;
  if (!RemoteConfig::showAppOpen || services.editor()) return;
  Outside(&outside::Services::appOpen).Start({*this, [this] {
                                                m_initStatus = true;
                                                LoadAOA();
                                              }});
}

void AppOpenAdManager::LoadAOA() {
  engine::LogInfo("Start request Open App Ads Tier {}", tierIndex);
  Outside(&outside::Services::appOpen).Load(ID_TIER_1(), {*this, &AppOpenAdManager::OnLoaded});
}

void AppOpenAdManager::OnLoaded(const std::optional<std::string>& error) {
  if (error) {
    engine::LogInfo("Failed to load the ad. (reason: {}), tier {}", *error, tierIndex);
    // From tier 1, the first failure loads at 2 and the second at 3; the third makes it 4, which
    // exceeds kTiers, so the series ends and the index returns to 1 for the next one.
    if (++tierIndex > kTiers) {
      tierIndex = 1;
      return;
    }
    LoadAOA();
    return;
  }
  // The flag and the load time must be set before the show below, since ShowAdIfAvailable checks
  // both through IsAdAvailable.
  ad = true;
  tierIndex = 1;
  loadTime = engine::Clock::UnixNow();
  if (!showFirstOpen && configOpenApp) {
    ShowAdIfAvailable();
    showFirstOpen = true;
  }
}

void AppOpenAdManager::Listening() {
  if (m_listening) return;
  m_listening = true;
  outside::AppOpenAds& service = Outside(&outside::Services::appOpen);
  Listen(service.opened, [this] {
    engine::LogInfo("AOA - App open ad full screen content opened.");
    isShowingAd = true;
  });
  Listen(service.closed, [this] {
    engine::LogInfo("AOA - App open ad full screen content closed.");
    // A shown ad is used up, so the next one is requested at once. OnLoaded does not show that one
    // by itself once showFirstOpen is set.
    ad = false;
    isShowingAd = false;
    LoadAOA();
  });
  Listen(service.failedToOpen, [this](const std::string& message) {
    engine::LogWarning("AOA - App open ad failed to open full screen content with error : {}", message);
    ad = false;
    LoadAOA();
  });
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!m_initStatus) {
    OnInit();
    return;
  }
  if (!IsAdAvailable() || isShowingAd) return;
  // The handlers are registered at the first show, before Show is called, so that its opened event
  // is heard; later calls return at the flag.
  Listening();
  Outside(&outside::Services::appOpen).Show();
}

}  // namespace game
