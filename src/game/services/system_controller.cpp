#include "game/services/system_controller.h"

#include "engine/base/static_state.h"

namespace game {

engine::Event<> SystemController::configLoadedEvt;

void SystemController::LoadConfigSuccess() { configLoadedEvt.Raise(); }

void SystemController::Reset() { configLoadedEvt.Clear(); }

STATIC_STATE(SystemController);

}  // namespace game
