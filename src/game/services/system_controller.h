#pragma once
// The start-up hub of the outside services: static events that the boot raises in order, and the news that
// the remote values are in place. Handlers of persistent services stay for the whole run.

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

}  // namespace game
