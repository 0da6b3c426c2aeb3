#pragma once
// The hub of scenes, popups and the economy: static events, and the operations that change the game state and
// then tell the screens.

#include "engine/scene/event.h"

namespace game {

class MainController {
 public:
  MainController() = delete;

  /// The coin balance to show.
  static engine::Event<int> updateCoinEvent;
  /// Something to collect may have come: the home screen's reward dots refresh.
  static engine::Event<> notifyRewardsEvent;

  /// Adds to the coin balance (saved), then tells the coin bar and the reward dots.
  static void UpdateCoin(int delta);
  static void NotifyRewards();

  static void Reset();
};

}  // namespace game
