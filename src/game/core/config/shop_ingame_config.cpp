/*
 * Breaks a reward's bit set into single kinds and answers the amount text and the icon for a kind.
 * The kinds from GetRewardsFlags suit GetQuantityString, which matches one exact kind. Icons come
 * from the shopIcon rows, or for a weapon from the main configuration.
 */
#include "game/core/config/shop_ingame_config.h"

#include "game/core/config/config_loader.h"
#include "game/core/config/game_config.h"

namespace game {

std::vector<ShopInGameRewardType> ShopInGameReward::GetRewardsFlags() const {
  static constexpr ShopInGameRewardType kSingles[] = {
      ShopInGameRewardType::Star, ShopInGameRewardType::Coin, ShopInGameRewardType::Heart,
      ShopInGameRewardType::Weapon, ShopInGameRewardType::Heal};
  std::vector<ShopInGameRewardType> flags;
  for (ShopInGameRewardType single : kSingles) {
    // Coin | Weapon is 2 + 8 = 10, which yields Coin and then Weapon; All (-1) has every bit set
    // and yields all five, None yields an empty list.
    if (HoldsAll(rewartType, single)) flags.push_back(single);
  }
  return flags;
}

std::string ShopInGameReward::GetQuantityString(ShopInGameRewardType type) const {
  switch (type) {
    case ShopInGameRewardType::Star: return std::to_string(starAmount);
    case ShopInGameRewardType::Coin: return std::to_string(coinAmount);
    case ShopInGameRewardType::Heart: return std::to_string(heartAmount);
    case ShopInGameRewardType::Heal: return std::to_string(healAmount);
    default: return "";
  }
}

engine::Asset<engine::Sprite> ShopIngameConfig::GetIcon(ShopInGameRewardType type) const {
  for (const ShopInGameIcon& row : shopIcon) {
    // Row order matters: None passes against the first row, whatever its kinds.
    if (HoldsAll(row.shopRewardType, type)) return row.icon;
  }
  return nullptr;
}

engine::Asset<engine::Sprite> ShopIngameConfig::GetIcon(ShopInGameRewardType type, WeaponName weapon) const {
  if (type != ShopInGameRewardType::Weapon) return nullptr;
  const GameConfigObject* config = ConfigLoader::Config();
  const WeaponConfig* row = config ? config->GetWeaponByType(weapon) : nullptr;
  return row ? row->avatar : nullptr;
}

}  // namespace game
