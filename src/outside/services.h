#pragma once
// The outside services of the game, one interface each, filled by the program at start-up: the app makes the
// local stand-ins from the settings (MakeStandIns) after the world exists, installs them, and the game
// reaches them through Services::Get(). With the default settings nothing leaves the machine.

#include <filesystem>
#include <memory>
#include <string>

#include "outside/ads.h"
#include "outside/analytics.h"
#include "outside/app_open.h"
#include "outside/attribution.h"
#include "outside/consent.h"
#include "outside/links.h"
#include "outside/native_ads.h"
#include "outside/notifications.h"
#include "outside/push.h"
#include "outside/remote_config.h"
#include "outside/review.h"
#include "outside/secret.h"
#include "outside/social.h"
#include "outside/update.h"

namespace engine {
class Registry;
}

namespace outside {

/// Application keys, ids and hosts: settings, empty by default, never logged.
struct Keys {
  Secret adsAndroid, adsIos;  ///< The mediation service's application key per platform.
  Secret appOpenUnit;         ///< The app-open ad unit.
  Secret attributionDevKey, attributionAppId, attributionHost;
  Secret storeHost;      ///< The store's web host, for the game's page.
  Secret applicationId;  ///< The game's id on the store.
};

/// What the stand-ins are made from: plain values that the app reads from its settings file.
struct OutsideSettings {
  std::string platform = "android";  ///< "android", "ios", "editor" or another name.
  std::filesystem::path
      dataFolder;  ///< Where the JSON-lines files and the notification schedule go; empty: none.
  uintmax_t logLimit = JsonLinesFile::kDefaultLimit;  ///< Bytes of one JSON-lines file.
  // Failures, all off by default.
  bool offline = false;             ///< Nothing loads or fetches.
  bool noVideo = false;             ///< No rewarded video is available.
  bool showFails = false;           ///< Full-screen ads fail to show.
  bool backendUnavailable = false;  ///< The analytics backend's dependency check fails.
  bool consentRequired = false;     ///< The consent form must be answered before ads.
  bool updateAvailable = false;     ///< The store offers a newer version.
  std::string pushAtStart;          ///< The body of a push message delivered once connected; empty: none.
  std::string remoteSource;         ///< A file or an http(s) address of remote values; empty: none.
  Keys keys;
};

struct Services {
  std::string platform;
  Keys keys;
  std::unique_ptr<RemoteConfigBackend> remoteConfig;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<AdMediation> ads;
  std::unique_ptr<AppOpenAds> appOpen;
  std::unique_ptr<ConsentService> consent;
  std::unique_ptr<NativeAds> nativeAds;
  std::unique_ptr<Attribution> attribution;
  std::unique_ptr<SocialEvents> social;
  std::unique_ptr<PushMessages> push;
  std::unique_ptr<LocalNotifications> notifications;
  std::unique_ptr<StoreReview> review;
  std::unique_ptr<StoreUpdate> update;
  std::unique_ptr<Links> links;

  bool editor() const { return platform == "editor"; }
  bool android() const { return platform == "android"; }
  bool ios() const { return platform == "ios"; }

  /// The installed services; a use without any throws GoneError (logged, ending only that callback).
  static Services& Get();
  static Services* Find();
  /// Installs a set (null: none); the caller keeps it alive while installed.
  static void Install(Services* services);
};

/// The local stand-ins for every service. `fetchAddress` serves remote values from an address; `screenWidth`
/// is the output's width in pixels.
std::unique_ptr<Services> MakeStandIns(engine::World& world, const OutsideSettings& settings,
                                       AddressFetcher fetchAddress = {}, int screenWidth = 1280);

/// The components that content may place: the native-ad holder (and the cards' own, for messages).
void RegisterOutsideComponents(engine::Registry& registry);

}  // namespace outside
