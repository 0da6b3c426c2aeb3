/*
 * Drives the ad mediation service through its events: a full-screen show stores the caller's
 * continuation and its flags in fields, and the handlers registered by Listening read them when
 * the service answers. The start-up hub's event leads to Init, the service's answer sets m_ready,
 * and only then do interstitials load and full-screen ads show. Failed interstitial and banner
 * loads come back through delayed routines. m_resumeFromAds links the shows to OnApplicationPause,
 * which uses it to tell a return from an ad from a return of the player.
 */
#include "game/services/ads_manager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/scene/event.h"
#include "engine/scene/time.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/service_access.h"
#include "game/services/system_controller.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {

// Only letters change, so hyphens and digits stay: "ingame-x4-size" gives "INGAME-X4-SIZE". The
// lambda takes unsigned char because std::toupper is undefined for negative char values.
std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

}  // namespace

engine::Ref<AdsManager> AdsManager::api;

void AdsManager::Reset() { api = nullptr; }

STATIC_STATE(AdsManager);

outside::AdMediation& AdsManager::Ads() { return Outside(&outside::Services::ads); }

outside::Secret AdsManager::m_appKey() {
  const outside::Services& services = outside::Services::Get();
  if (services.android()) return services.keys.adsAndroid;
  if (services.ios()) return services.keys.adsIos;
  return {};
}

void AdsManager::OnCreate() {
  object().persistent = true;
  if (!api) api = this;
  Listen(SystemController::initAdsEvent, &AdsManager::OnInit);
  Listen(SystemController::configLoadedEvt, &AdsManager::OnLoadConfigSuccess);
  m_lastTimeShowInterstitial = -1;
}

void AdsManager::OnInit() { Init(); }

void AdsManager::Init() {
  // The handlers go in before the service starts, so that its answer cannot arrive unheard. On a
  // repeated start both flags fall back to false until the service reports again.
  Listening();
  m_ready = false;
  m_bannerReady = false;
  Ads().Init(m_appKey(),
             {outside::AdFormat::RewardedVideo, outside::AdFormat::Interstitial, outside::AdFormat::Banner});
}

void AdsManager::Listening() {
  if (m_listening) return;  // a second start must not hear every answer twice
  m_listening = true;
  outside::AdMediation& ads = Ads();
  Listen(ads.initialized, [this] {
    engine::LogInfo("=========ADS:: Sdk initialization completed");
    m_ready = true;
    Ads().SetPauseGame(true);
    StartRoutine(ILoadBegin());
  });
  Listen(ads.impression, &AdsManager::OnImpression);

  Listen(ads.rewardedOpened, [](const std::string&) { TrackingManager::VideoRewardShow(); });
  Listen(ads.rewardedRewarded, [this](const std::string&) { m_rewarded = true; });
  Listen(ads.rewardedClosed, [this](const std::string&) {
    // The guard frames start on both ways out, since a close without a reward also brings the
    // player back from an ad. The reward report has to come before the close, because m_rewarded
    // is read here.
    StartRoutine(IResumeFromAds());
    if (!m_rewarded) return;  // closed before its reward: nothing is granted
    RunAction();
    TrackingManager::VideoRewardComplete();
  });
  Listen(ads.rewardedShowFailed, [this](const std::string&) {
    // Without a video the action is dropped unrun, unlike the action of a failed interstitial
    // below, which still runs.
    m_doAction = {};
    m_resumeFromAds = false;
    MainController::ShowNotice(GameConstant::MESSAGE_NO_ADS);
  });

  Listen(ads.interstitialOpened, [](const std::string&) { TrackingManager::InterstitialShow(); });
  Listen(ads.interstitialClosed, [this](const std::string&) {
    // The time is stored before the action runs, so an action that asks for another interstitial
    // already meets the new cool-down.
    m_lastTimeShowInterstitial = engine::Time::time();
    StartRoutine(IResumeFromAds());
    RunAction();
    TrackingManager::InterstitialComplete();
    LoadInterstitial();
  });
  Listen(ads.interstitialShowFailed, [this](const std::string&) {
    // Nothing was shown, so the cool-down is not restarted, but the caller's action still runs and
    // the flow that waits for it goes on.
    m_resumeFromAds = false;
    RunAction();
    LoadInterstitial();
  });
  Listen(ads.interstitialLoadFailed, [this](const std::string&) { StartRoutine(IDelayLoadInsterstitial()); });

  Listen(ads.bannerLoaded, [this] {
    engine::LogInfo("=========ADS:: BANNER LOADED");
    m_bannerReady = true;
  });
  Listen(ads.bannerLoadFailed, [this](const std::string& why) {
    engine::LogInfo("=========ADS:: BANNER LOAD FAIL::{}", why);
    StartRoutine(DelayLoadBanner());
  });
}

engine::Routine AdsManager::ILoadBegin() {
  if (RemoteConfig::showAdBanner) LoadBanner();
  co_await engine::Seconds(1);
  LoadInterstitial();
}

void AdsManager::RunAction() {
  outside::Reply<> action = std::exchange(m_doAction, {});
  action();
}

// The comparison is strict, and the initial -1 counts like a closing time. With a table value of
// 30 and no interstitial yet, game time 29 gives 30 > 30 and refuses, while 29.5 gives 30.5 and
// allows. Without a config loader the table is asked for level 0.
bool AdsManager::m_canShowInterstitial() const {
  const int level = ConfigLoader::instance ? ConfigLoader::instance->fakeMapLevel() : 0;
  return engine::Time::time() - m_lastTimeShowInterstitial >
         static_cast<float>(RemoteConfig::interstitialTimes.GetTime(level));
}

void AdsManager::ShowVideoReward(const std::string& placement, outside::Reply<> doAction) {
  // Not ready also while no outside services are installed (tests of the hubs, tools).
  if (!m_ready || !outside::Services::Find() || !Ads().RewardedAvailable()) {
    MainController::ShowNotice(GameConstant::MESSAGE_NO_ADS);
    return;
  }
  outside::AdMediation& ads = Ads();
  GameController::ActiveInput(false);  // stops the hero's horizontal movement
  m_doAction = std::move(doAction);
  // Cleared for each show, so that the reward of an earlier video cannot pay for this one. The
  // fields are all set before ShowRewarded, since the service's handlers read them.
  m_rewarded = false;
  m_resumeFromAds = true;
  if (!MainModel::inCutscene) GameController::ActiveInput(true);
  ads.ShowRewarded("WATCH_AD_" + Upper(placement));
}

void AdsManager::ShowInterstitial(const std::string& placement, outside::Reply<> doAction) {
  // The order matters: Ads() is reached only after the services were found. Whichever condition
  // fails, the action runs at once, so callers can put their next step into it without asking
  // whether an ad was shown.
  if (!m_ready || !outside::Services::Find() || !MainModel::CanShowInterstitial() ||
      !Ads().InterstitialReady() || !m_canShowInterstitial()) {
    doAction();
    return;
  }
  outside::AdMediation& ads = Ads();
  m_doAction = std::move(doAction);
  m_resumeFromAds = true;
  ads.ShowInterstitial("INTERSTITIAL_" + Upper(placement));
  if (placement == AdsInterstitialPlacement::CHECK_POINT_SHOP && MainModel::gameInfo) {
    TrackingManager::ShowInterstitial(placement, MainModel::gameInfo->level, MainModel::gameInfo->world);
  } else {
    TrackingManager::ShowInterstitial(placement);
  }
}

void AdsManager::LoadInterstitial() {
  if (!m_ready) return;
  outside::AdMediation& ads = Ads();
  // The start, a close, a failed show and the retry all end up here; the check keeps them from
  // requesting a second ad while one is loaded.
  if (!ads.InterstitialReady()) ads.LoadInterstitial();
}

engine::Routine AdsManager::IDelayLoadInsterstitial() {
  // A load that fails again raises the same event, so the attempts go on every five seconds of
  // game time until one succeeds.
  co_await engine::Seconds(kRetrySeconds);
  LoadInterstitial();
}

engine::Routine AdsManager::IResumeFromAds() {
  // The application's resume may be reported only after the ad's close. Holding the flag for these
  // frames lets OnApplicationPause still see it.
  for (int i = 0; i < kResumeGuardFrames; ++i) co_await engine::NextFrame();
  m_resumeFromAds = false;
}

void AdsManager::OnApplicationPause(bool paused) {
  if (!ConfigLoader::instance) return;
  Ads().SetApplicationPaused(paused);
  if (paused) return;
  // Only a return that no ad caused shows something. The app-open ad takes precedence when its
  // manager exists and is configured for it, even if it then has nothing to show.
  if (!m_resumeFromAds) {
    AppOpenAdManager* appOpen = AppOpenAdManager::instance.get();
    if (appOpen && appOpen->ConfigResumeApp) {
      appOpen->ShowAdIfAvailable();
    } else {
      ShowInterstitial(std::string(AdsInterstitialPlacement::RESUME), {});
    }
  }
  // The flag covers a single return; the next one counts as the player's own unless another ad
  // sets it again.
  m_resumeFromAds = false;
}

void AdsManager::LoadBanner() {
  // The switch is read again at each attempt, so the retries after a failed load end once banners
  // are turned off remotely.
  if (m_bannerReady || !RemoteConfig::showAdBanner) return;
  engine::LogInfo("=========ADS:: BANNER LOADING...");
  // The adaptive banner fills the screen's width at the tallest height the service allows for it.
  Ads().LoadBanner(RemoteConfig::useBannerAdaptive ? outside::BannerSize::Adaptive
                                                   : outside::BannerSize::Standard);
}

engine::Routine AdsManager::DelayLoadBanner() {
  co_await engine::Seconds(kRetrySeconds);
  LoadBanner();
}

void AdsManager::ShowBanner() {
  if (RemoteConfig::showAdBanner) Ads().ShowBanner();
}

void AdsManager::HideBanner() {
  if (RemoteConfig::showAdBanner) Ads().HideBanner();
}

// Brings the banner in line with a remote configuration that arrives after the service started:
// not loaded yet means load, loaded means show or hide by the switch.
void AdsManager::OnLoadConfigSuccess() {
  if (!m_ready) return;  // the service's own start loads the banner then
  if (!m_bannerReady) {
    LoadBanner();
  } else if (RemoteConfig::showAdBanner) {
    Ads().ShowBanner();
  } else {
    // Calls the service directly, because this class's own HideBanner does nothing while the
    // switch is off, which is the case here.
    Ads().HideBanner();
  }
}

// Copies the service's record field by field into the one that tracking takes. Two names differ:
// network becomes adNetwork, and encryptedPrice becomes encryptedCPM.
void AdsManager::OnImpression(const outside::AdImpression& impression) {
  AdImpression record;
  record.adNetwork = impression.network;
  record.adUnit = impression.adUnit;
  record.instanceName = impression.instanceName;
  record.revenue = impression.revenue;
  record.precision = impression.precision;
  record.country = impression.country;
  record.placement = impression.placement;
  record.encryptedCPM = impression.encryptedPrice;
  TrackingManager::AdsImpression(record);
}

}  // namespace game
