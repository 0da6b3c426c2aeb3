#pragma once
// The start-up hub of the outside services. Each service is a persistent component that, when created with
// the boot scene, adds a handler to one event here; the boot raises those events in a fixed order, one a
// rendered frame, so that no service ever calls another to start. The hub also carries the news that the
// remote values are in place and the two answers of the update popup. Handlers of persistent services stay
// for the whole run.
//
// Beside it, the start-up flags that one service sets and others poll.

#include "engine/scene/event.h"

namespace game {

class SystemController {
 public:
  SystemController() = delete;

  // Raised by the boot, in this order, one a frame (the first only while the cached remote flag allows it).
  static engine::Event<> initAppOpenEvent;
  static engine::Event<> initBundleEvent;  ///< Nothing handles it; its step still takes a frame.
  static engine::Event<> initFirebaseEvent;
  static engine::Event<> initAppsflyerEvent;
  static engine::Event<> initAdsEvent;
  /// Once a run, a second after the home screen is first ready.
  static engine::Event<> initInappUpdateEvent;
  /// Nothing raises it.
  static engine::Event<> initFacebookEvent;
  /// The update popup's update button.
  static engine::Event<> doUpdateEvt;
  /// The remote values have been fetched, read and cached: at most once a run, before or after the ads start.
  static engine::Event<> configLoadedEvt;

  static void InitAppOpen();
  static void InitBundle();
  static void InitFirebase();
  static void InitAppsflyer();
  static void InitAds();
  static void InitInappUpdate();
  static void InitFacebook();
  static void DoUpdate();
  static void LoadConfigSuccess();
  /// The player declined the update popup: no update is offered again this run. Raises nothing.
  static void CancelUpdate();

  static void Reset();
};

/// Flags of the start-up, all false at start.
class SystemVariable {
 public:
  SystemVariable() = delete;

  static bool assetReady;  ///< The asset system has started.
  /// The store offers an update: the home screen offers the update popup while it holds.
  static bool updateReady;
  /// The analytics backend passed its dependency check: the analytics queue and push messages wait for it.
  static bool firebaseReady;

  static void Reset();
};

}  // namespace game
