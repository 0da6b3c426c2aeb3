#pragma once
// The hero's health in a level: whole hit points with armor and immunity. The model holds them; every change
// goes through the controller, and every hit on the hero through HitPlayer. Both live for the whole process
// and start over at every level start.
//
// Armor: a hit whose damage does not exceed the armor costs exactly 1 point, any other its full damage. Hit
// points stay within [-1, maximum]; at 0 or below the hero is dead and takes no more damage until a revival.

#include <memory>

#include "engine/scene/event.h"
#include "game/core/state/kinds.h"
#include "game/core/state/run_records.h"

namespace game {

class STGameModel {
 public:
  STGameModel() = delete;

  static int m_hp;              ///< Current hit points.
  static int m_maxHpByUpgrade;  ///< The maximum for this level.
  static float m_armor;
  static bool immunity;  ///< Hits are ignored while it holds.
  static WeaponName currentWeapon;

  static int hp() { return m_hp; }
  static float armor() { return m_armor; }
  static int maxHp() { return m_maxHpByUpgrade; }

  /// Full hit points and armor from the upgrades, the equipped weapon and the equipped skin; immunity off.
  static void Init();
  /// Applies a change with the armor rule and the clamp.
  static void UpdateHp(int value);
  /// Recomputes the maximum and armor from the upgrades and the tried weapon and skin only, with a full heal
  /// to the new maximum.
  static void UpdateStatsWhenTrySkinOrWeapon();

  static void Reset();
};

class STGameController {
 public:
  STGameController() = delete;

  /// (old hit points, new hit points), after every accepted change.
  static engine::Event<int, int> updatePlayerHpEvent;
  /// The hit, after it was applied.
  static engine::Event<std::shared_ptr<DamageDealerInfo>> hitPlayerEvent;
  /// (active, from a hit).
  static engine::Event<bool, bool> updatePlayerImmunityEvent;

  static void Init() { STGameModel::Init(); }
  /// A change of the hit points; a dead hero takes no damage and raises nothing.
  static void UpdatePlayerHp(int value);
  /// The single entry of every hit on the hero: immune first, then the damage, then the event.
  static void HitPlayer(const std::shared_ptr<DamageDealerInfo>& damage);
  static void UpdatePlayerImmunity(bool active, bool fromHit);

  static void Reset();
};

}  // namespace game
