#include "game/core/events/main_controller.h"

#include "engine/base/static_state.h"
#include "game/core/state/main_model.h"

namespace game {

engine::Event<int> MainController::updateCoinEvent;
engine::Event<> MainController::notifyRewardsEvent;

void MainController::UpdateCoin(int delta) {
  MainModel::UpdateTotalCoin(delta);
  updateCoinEvent.Raise(MainModel::totalCoin);
  NotifyRewards();
}

void MainController::NotifyRewards() { notifyRewardsEvent.Raise(); }

void MainController::Reset() {
  updateCoinEvent.Clear();
  notifyRewardsEvent.Clear();
}

STATIC_STATE(MainController);

}  // namespace game
