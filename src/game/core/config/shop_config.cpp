/*
 * Both lookups scan the deal rows in order and return a pointer into that vector, which stays
 * valid only until the rows are changed.
 */
#include "game/core/config/shop_config.h"

namespace game {

const DealItem* ShopConfig::GetDealItem(WeaponName name) const {
  for (const DealItem& row : DealItems) {
    if (row.itemGetType == ShopItemGetType::Weapon && row.weaponName == name) return &row;
  }
  return nullptr;
}

const DealItem* ShopConfig::GetDealItem(std::string_view weaponId) const {
  for (const DealItem& row : DealItems) {
    if (row.itemGetType == ShopItemGetType::Weapon && row.valueWeapon == weaponId) return &row;
  }
  return nullptr;
}

}  // namespace game
