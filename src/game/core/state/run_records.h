#pragma once
// The records that carry a level run: where the run is and what it holds (GameInfo), what it produced
// (LevelResult, read by the home screen afterwards), and one hit (DamageDealerInfo). The game state holds
// the current GameInfo and LevelResult and replaces both at every level start.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/kinds.h"

namespace game {

/// The run in progress.
class GameInfo {
 public:
  GameInfo(int treasureKeys, int level, int world, PlayMode playMode);

  /// The level within the world in `Normal` mode; the index into the boss levels in `Boss` mode.
  int level = 0;
  PlayMode playMode = PlayMode::Normal;
  /// Not bounded: catalogue lookups take it modulo the number of worlds.
  int world = 0;
  /// The older three-heart health of the heart family of level objects: at most 3, not bounded below.
  int health = 3;
  /// Coins picked up in this run; each counts 5 when credited.
  int levelCoin = 0;
  /// Door keys carried; a key picked twice is held twice.
  std::vector<std::string> keys;
  /// The last checkpoint reached (its position raised by one unit); none before the first.
  std::optional<glm::vec2> savePoint;
  int treasureKeys = 0;
  /// Game time of the last accepted change of `health`.
  float startImmortalTime = 0;
  /// The path of the level template actually loaded.
  std::string levelPath;

  /// Less than 0.5 s of game time since the last accepted change of `health`.
  bool immortal() const;
  bool HasKey(std::string_view name) const;
  void AddKey(std::string_view name);
  /// Removes the first copy; nothing when none is held.
  void RemoveKey(std::string_view name);
};

/// The outcome of the current or last run.
class LevelResult {
 public:
  PlayMode playMode = PlayMode::Normal;
  /// The run's position is not the progress frontier.
  bool isReplay = false;
  bool isComplete = false;
  int mapLevel = 0;
  int worldLevel = 0;
  /// The run's global level number; in `Boss` mode the boss index + 1.
  int fakeLevelIndex = 0;
  /// The coin balance just before the run's coins were credited.
  int oldCoin = 0;
  /// Coins won, before the factor 5.
  int coin = 0;
  /// Stars placed in the level.
  int maxPoint = 0;
  /// Stars collected.
  int point = 0;
  /// Skin and weapon id obtained in the run; "" for none.
  std::string skin;
  std::string weapon;

  /// The stars still to collect.
  int remainPoint() const { return maxPoint - point; }
};

/// One hit: built by a dealer, passed with the message "OnHit" or to the hero's hit entry. Receivers that
/// keep it hold the same record (std::shared_ptr), since several dealers refill one record before each hit.
struct DamageDealerInfo {
  /// Hit points the hit takes before armor.
  int damage = 0;
  bool critical = false;
  /// Where the hit comes from: the struck object turns and is pushed by it.
  engine::Ref<engine::Transform> attacker;
  FIELDS(damage, critical, attacker)
};

/// A damage boost of the boost panel, set in the game screen's template.
struct BoostDamageItem {
  int price = 0;  ///< Coins.
  int ratio = 0;  ///< Shown as "X" + ratio + " DAMAGE".
  bool active = false;
  FIELDS(price, ratio, active)
};

/// A health boost of the boost panel.
struct BoostHealthItem {
  int price = 0;  ///< Coins.
  int ratio = 0;  ///< Shown as "X" + ratio + " HEALTH".
  bool active = false;
  FIELDS(price, ratio, active)
};

}  // namespace game
