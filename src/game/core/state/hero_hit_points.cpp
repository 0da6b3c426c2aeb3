/*
 * Works out the hero's health for a level and applies hits and heals to it. Init and the try-on
 * update combine upgrades with gear bonuses through ApplyStats, which also heals fully. A hit runs
 * from HitPlayer through UpdatePlayerHp to UpdateHp, and listeners hear of the immunity, then the
 * points, then the hit. The state is static, so Init must come after MainModel has its equipped
 * ids and before the first hit: at the reset value of 0 points a hit is dropped.
 */
#include "game/core/state/hero_hit_points.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "game/core/config/config_loader.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"
#include "game/core/state/stat_upgrades.h"
#include "game/player/weapons/weapon.h"

namespace game {

int STGameModel::m_hp;
int STGameModel::m_maxHpByUpgrade;
float STGameModel::m_armor;
bool STGameModel::immunity;
WeaponName STGameModel::currentWeapon;

engine::Event<int, int> STGameController::updatePlayerHpEvent;
engine::Event<std::shared_ptr<DamageDealerInfo>> STGameController::hitPlayerEvent;
engine::Event<bool, bool> STGameController::updatePlayerImmunityEvent;

namespace {

struct Bonus {
  int hp = 0;
  int armor = 0;
};

Bonus WeaponBonus(const WeaponConfig* row) {
  if (!row || !row->weapon) return {};
  return {row->weapon->baseHp, row->weapon->baseArmor};
}

Bonus SkinBonus(const SkinConfig* row) {
  if (!row) return {};
  return {row->stats.hp, row->stats.armor};
}

/// Armor and maximum hit points from the upgrades plus the bonuses.
void ApplyStats(Bonus weapon, Bonus skin) {
  STGameModel::m_armor =
      UpgradeController::GetStatsValueByConfig("Armor", static_cast<float>(STGameConstant::PLAYER_ARMOR)) +
      static_cast<float>(weapon.armor) + static_cast<float>(skin.armor);
  const float maxHp = UpgradeController::GetStatsValueByConfig(
      "Max HP", static_cast<float>(STGameConstant::PLAYER_MAX_HEALTH));
  // Only the upgrade value is rounded up, as the bonuses are whole: 100.2 with bonuses of 10 and 5
  // gives 101 + 10 + 5 = 116.
  STGameModel::m_maxHpByUpgrade = static_cast<int>(std::ceil(maxHp)) + weapon.hp + skin.hp;
  STGameModel::m_hp = STGameModel::m_maxHpByUpgrade;
}

}  // namespace

void STGameModel::Init() {
  const GameConfigObject* config = ConfigLoader::Config();
  if (!config) engine::LogError("the hero's hit points need the catalogue's configuration");
  const WeaponConfig* weapon =
      config ? config->GetWeapon(std::string_view(MainModel::currentWeapon)) : nullptr;
  const SkinConfig* skin = config ? config->GetSkin(MainModel::currentSkin) : nullptr;
  ApplyStats(WeaponBonus(weapon), SkinBonus(skin));
  immunity = false;
}

void STGameModel::UpdateHp(int value) {
  // With armor 5, a value of -5 becomes -1 while -6 stays -6. Heals and zero pass unchanged.
  if (value < 0 && m_armor + static_cast<float>(value) >= 0) value = -1;
  // The inner max keeps the upper bound from falling below -1, since std::clamp is undefined when
  // its bounds cross.
  m_hp = std::clamp(m_hp + value, -1, std::max(m_maxHpByUpgrade, -1));
}

void STGameModel::UpdateStatsWhenTrySkinOrWeapon() {
  const GameConfigObject* config = ConfigLoader::Config();
  Bonus weapon, skin;
  if (config && !MainModel::tryWeapon.empty()) weapon = WeaponBonus(config->GetWeapon(MainModel::tryWeapon));
  if (config && !MainModel::trySkin.empty()) skin = SkinBonus(config->GetSkin(MainModel::trySkin));
  // Read before ApplyStats overwrites it, or listeners would get the new value twice.
  const int old = m_hp;
  ApplyStats(weapon, skin);
  STGameController::updatePlayerHpEvent.Raise(old, m_hp);
}

void STGameModel::Reset() {
  m_hp = 0;
  m_maxHpByUpgrade = 0;
  m_armor = 0;
  immunity = false;
  currentWeapon = WeaponName::Sword;
}

STATIC_STATE(STGameModel);
[[maybe_unused]] static const bool g_heroInitial = (STGameModel::Reset(), true);

void STGameController::UpdatePlayerHp(int value) {
  const int old = STGameModel::m_hp;
  // Positive values pass even at 0 or below, which lets a revival through: from -1, a value of 3
  // gives 2.
  if (value <= 0 && old <= 0) return;
  STGameModel::UpdateHp(value);
  updatePlayerHpEvent.Raise(old, STGameModel::m_hp);
}

void STGameController::HitPlayer(const std::shared_ptr<DamageDealerInfo>& damage) {
  if (!damage) {
    engine::LogError("a hit on the hero without its record");
    return;
  }
  if (STGameModel::m_hp <= 0 || STGameModel::immunity) return;
  // Immunity goes on first, so a listener that hits again during these events is turned away.
  UpdatePlayerImmunity(true, true);
  UpdatePlayerHp(-damage->damage);
  hitPlayerEvent.Raise(damage);
}

void STGameController::UpdatePlayerImmunity(bool active, bool fromHit) {
  STGameModel::immunity = active;
  updatePlayerImmunityEvent.Raise(active, fromHit);
}

void STGameController::Reset() {
  updatePlayerHpEvent.Clear();
  hitPlayerEvent.Clear();
  updatePlayerImmunityEvent.Clear();
}

STATIC_STATE(STGameController);

}  // namespace game
