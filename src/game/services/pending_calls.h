#pragma once
// What the outside services call of three classes that are built beside them and merged later: the menu
// hub's notice and loading indicator, the level-run hub's input switch, and the analytics senders. Only the
// operations that the services use are here, with the signatures of the real classes and plain interim
// bodies (the hubs raise their events; the senders send nothing). When the real headers arrive, this file
// goes and its includes become game/core/events/main_controller.h, game/core/events/game_controller.h and
// game/services/tracking_manager.h. Never include it beside main_controller.h: it declares that class anew.

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/event.h"
#include "game/core/config/remote_config.h"

namespace game {

/// The menu and economy hub: the operations of it that the services call.
class MainController {
 public:
  MainController() = delete;

  static inline engine::Event<std::string> noticeEvent;
  static inline engine::Event<bool, int> activeLoadingEvent;  ///< (show, child index)

  /// Shows a short notice to the player (rewarded videos: none available).
  static void ShowNotice(std::string_view message) { noticeEvent.Raise(std::string(message)); }
  /// Shows or hides the loading indicator (the store review); does nothing while the mask transition is used.
  static void ActiveLoading(bool show, int childIndex) {
    if (!RemoteConfig::useVMask) activeLoadingEvent.Raise(show, childIndex);
  }
};

/// The level-run hub: its input switch, which rewarded videos turn off and on again.
class GameController {
 public:
  GameController() = delete;

  static inline engine::Event<bool> activeInputEvent;
  static void ActiveInput(bool active) { activeInputEvent.Raise(active); }
};

/// What the mediation service reports of one ad shown, as the analytics senders take it.
struct AdImpression {
  std::string adNetwork;
  std::string adUnit;
  std::string instanceName;
  std::optional<double> revenue;  ///< US dollars, when known.
  std::string precision;
  std::string country;
  std::string placement;
  std::string encryptedCPM;
};

/// The analytics senders that the services call.
class TrackingManager {
 public:
  TrackingManager() = delete;

  /// "INTERSTITIAL_" + the name upper-cased; with a position, "game_level" too.
  static void ShowInterstitial(std::string_view /*name*/) {}
  static void ShowInterstitial(std::string_view /*name*/, int /*level*/, int /*world*/) {}
  static void InterstitialShow() {}      ///< "interstial_show"
  static void InterstitialComplete() {}  ///< "interstial_show_completed"
  static void VideoRewardShow() {}       ///< "rewarded_show"
  static void VideoRewardComplete() {}   ///< "rewarded_show_complete"
  /// The event named by the key itself ("IMPRESSION_IN_APP_REVIEW").
  static void Impression(std::string_view /*key*/) {}
  /// The impression events and the ad's revenue; nothing without a record.
  static void AdsImpression(const std::optional<AdImpression>& /*impression*/) {}
};

}  // namespace game
