#include "game/services/system_controller.h"

#include "engine/base/static_state.h"

namespace game {

engine::Event<> SystemController::configLoadedEvt;

void SystemController::LoadConfigSuccess() { configLoadedEvt.Raise(); }

void SystemController::Reset() { configLoadedEvt.Clear(); }

STATIC_STATE(SystemController);

bool SystemVariable::assetReady;
bool SystemVariable::updateReady;
bool SystemVariable::firebaseReady;

void SystemVariable::Reset() {
  assetReady = false;
  updateReady = false;
  firebaseReady = false;
}

STATIC_STATE(SystemVariable);
[[maybe_unused]] static const bool g_systemVariableInitial = (SystemVariable::Reset(), true);

}  // namespace game
