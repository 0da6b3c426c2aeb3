#pragma once
// The start-up hub of the outside services: static events that the boot raises in order, and the news that
// the remote values are in place. Handlers of persistent services stay for the whole run. Beside it, the
// start-up flags that one service sets and others poll.

#include "engine/scene/event.h"

namespace game {

class SystemController {
 public:
  SystemController() = delete;

  /// The remote values have been fetched, read and cached.
  static engine::Event<> configLoadedEvt;
  static void LoadConfigSuccess();

  static void Reset();
};

/// Flags of the start-up, all false at start.
class SystemVariable {
 public:
  SystemVariable() = delete;

  static bool assetReady;  ///< The asset system has started.
  /// The store offers an update.
  static bool updateReady;
  /// The analytics backend passed its dependency check: the analytics queue drains from then on.
  static bool firebaseReady;

  static void Reset();
};

}  // namespace game
