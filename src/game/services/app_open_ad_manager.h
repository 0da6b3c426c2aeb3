#pragma once
// The app-open advertisement: shown when the application starts and when it returns from the background.
// First the consent service updates its information and, where the user must still decide, shows its form
// while the game's time stands still; only when ads may be requested does the app-open service start. Then
// one ad is kept loaded, valid for four hours, and loaded again after every show.

#include <optional>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "outside/secret.h"

namespace game {

class AppOpenAdManager : public engine::Component {
 public:
  /// Seconds that a loaded ad stays valid.
  static constexpr double kAdLifetime = 4 * 3600;
  /// Load attempts in one series.
  static constexpr int kTiers = 3;

  /// Show the first loaded ad as soon as it has loaded.
  bool configOpenApp = true;
  /// On a return from the background, the advertising driver shows an app-open ad rather than the
  /// interstitial "resume".
  bool ConfigResumeApp = true;
  FIELDS(configOpenApp, ConfigResumeApp)

  /// The most recently created one.
  static engine::Ref<AppOpenAdManager> instance;

  /// An ad is loaded (the service holds it).
  bool ad = false;
  /// When it was loaded, in seconds since 1970 (UTC).
  double loadTime = 0;
  bool isShowingAd = false;
  /// The first loaded ad has been shown.
  bool showFirstOpen = false;
  /// The current load attempt, 1 to kTiers.
  int tierIndex = 1;
  /// The app-open service has started.
  bool m_initStatus = false;

  /// The unit of every load attempt, from the settings.
  static outside::Secret ID_TIER_1();
  static outside::Secret ID_TIER_2() { return ID_TIER_1(); }
  static outside::Secret ID_TIER_3() { return ID_TIER_1(); }

  /// An ad is loaded and younger than four hours.
  bool IsAdAvailable() const;

  /// The consent flow and, when it allows ads, the service's start (the start-up hub calls it too).
  void OnInit();
  /// Shows the loaded ad; while the service has not started, runs the consent flow instead.
  void ShowAdIfAvailable();
  void LoadAd() { LoadAOA(); }
  /// One load attempt; a failed one tries the next tier at once, up to three in a row.
  void LoadAOA();

  static void Reset();

 private:
  void OnCreate() override;
  void OnConsentUpdated(const std::optional<std::string>& error);
  void OnFormDone(const std::optional<std::string>& error);
  void OnLoaded(const std::optional<std::string>& error);
  void Listening();

  bool m_listening = false;
};

}  // namespace game
