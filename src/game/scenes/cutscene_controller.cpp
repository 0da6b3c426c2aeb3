/*
 * Ends a cutscene for the game state, its listeners and the tracking, and empties the hub's
 * events.
 */
#include "game/scenes/cutscene_controller.h"

#include "engine/base/static_state.h"
#include "game/core/config/config_loader.h"
#include "game/core/state/main_model.h"
#include "game/services/tracking_manager.h"

namespace game {

void CutSceneController::Finish() {
  // Cleared before the event is raised, so listeners already see the cutscene as over.
  MainModel::inCutscene = false;
  finishEvent.Raise();
  if (ConfigLoader::instance && MainModel::gameInfo && ConfigLoader::mapLevel() == 0) {
    const GameInfo& run = *MainModel::gameInfo;
    TrackingManager::IngameAction(
        std::to_string(ConfigLoader::instance->GetFakeLevelIndex(run.level, run.world)) + "_0");
  }
}

void CutSceneController::Reset() {
  // Drops the listeners of each event listed below; an event added to the hub has to be added here
  // too.
  auto clear = [](auto&... events) { (events.Clear(), ...); };
  clear(transitionEvent, nextActionEvent, pauseEvent, activeGroupEvent, boardEvent, boardResultEvent,
        beginFinishEvent, finishEvent, updateSpeedEvent, activateFastForwardEvent, skipCutsceneEvent);
}

STATIC_STATE(CutSceneController);

}  // namespace game
