/*
 * Both answers are read from shared state on every call, with a default for when that state does
 * not exist.
 */
#include "game/player/combat/level_power.h"

#include "game/core/config/config_loader.h"
#include "game/core/state/main_model.h"

namespace game {

bool IsNormalPlay() { return !MainModel::gameInfo || MainModel::gameInfo->playMode == PlayMode::Normal; }

int FrontierLevelNumber() {
  const ConfigLoader* loader = ConfigLoader::instance.get();
  return loader ? loader->fakeMapLevel() : 0;
}

}  // namespace game
