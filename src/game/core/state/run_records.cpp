/*
 * Tracks the short immunity after a health change and the door keys carried, which sit in an
 * unsorted list searched from the front.
 */
#include "game/core/state/run_records.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "game/core/state/constants.h"

namespace game {

GameInfo::GameInfo(int treasureKeys, int level, int world, PlayMode playMode)
    : level(level), playMode(playMode), world(world), treasureKeys(treasureKeys) {}

bool GameInfo::immortal() const {
  return engine::Time::time() - startImmortalTime < MapConstant::IMMORTAL_TIME;
}

bool GameInfo::HasKey(std::string_view name) const {
  return std::find(keys.begin(), keys.end(), name) != keys.end();
}

void GameInfo::AddKey(std::string_view name) { keys.emplace_back(name); }

void GameInfo::RemoveKey(std::string_view name) {
  // Erases a single copy: red, blue, red becomes blue, red.
  auto it = std::find(keys.begin(), keys.end(), name);
  if (it != keys.end()) keys.erase(it);
}

}  // namespace game
