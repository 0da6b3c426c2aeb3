#pragma once
// What the in-level seller offers: a list of events, each an ordered list of rewards, and the icons of the
// reward kinds.

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/kinds.h"

namespace game {

/// `Free`, or a number of rewarded videos.
enum class ShopInGameGetType { Free = 0, WatchAds = 1 };
/// A set of reward kinds, as bits; content writes a single kind by name or a set as its number.
enum class ShopInGameRewardType { None = 0, Star = 1, Coin = 2, Heart = 4, Weapon = 8, Heal = 16, All = -1 };

constexpr ShopInGameRewardType operator|(ShopInGameRewardType a, ShopInGameRewardType b) {
  return static_cast<ShopInGameRewardType>(static_cast<int>(a) | static_cast<int>(b));
}
/// Every bit of `type` lies in `set` (None lies in every set).
constexpr bool HoldsAll(ShopInGameRewardType set, ShopInGameRewardType type) {
  return (static_cast<int>(type) & ~static_cast<int>(set)) == 0;
}

}  // namespace game

ENUM_NAMES(game::ShopInGameGetType, Free, WatchAds);
ENUM_NAMES(game::ShopInGameRewardType, None, Star, Coin, Heart, Weapon, Heal, All);

namespace game {

struct ShopInGameReward {
  ShopInGameGetType getType = ShopInGameGetType::Free;
  int watchAdsCount = 0;
  ShopInGameRewardType rewartType = ShopInGameRewardType::None;
  int coinAmount = 0;
  int starAmount = 0;
  int heartAmount = 0;
  bool autoWeapon = false;
  WeaponName weaponName = WeaponName::Sword;
  /// Coins given instead of the weapon when every weapon is owned.
  int coinIfFullWeapon = 10000;
  bool isFullWeapon = false;
  int healAmount = 0;
  FIELDS(getType, watchAdsCount, rewartType, coinAmount, starAmount, heartAmount, autoWeapon, weaponName,
         coinIfFullWeapon, isFullWeapon, healAmount)

  /// The single kinds in `rewartType`, by ascending value: Star, Coin, Heart, Weapon, Heal as present.
  std::vector<ShopInGameRewardType> GetRewardsFlags() const;
  /// The amount of a single kind as decimal text; "" for Weapon and anything else.
  std::string GetQuantityString(ShopInGameRewardType type) const;
};

/// The offers of one visit of the seller.
struct ShopInGameEvent {
  std::vector<ShopInGameReward> rewards;
  FIELDS(rewards)
};

struct ShopInGameIcon {
  ShopInGameRewardType shopRewardType = ShopInGameRewardType::None;
  engine::Asset<engine::Sprite> icon;
  FIELDS(shopRewardType, icon)
};

class ShopIngameConfig : public engine::Component {
 public:
  std::vector<ShopInGameEvent> shopConfig;
  std::vector<ShopInGameIcon> shopIcon;
  FIELDS(shopConfig, shopIcon)

  /// The icon of the first row whose kinds hold every bit of `type`; none when no row does.
  engine::Asset<engine::Sprite> GetIcon(ShopInGameRewardType type) const;
  /// For `Weapon`, the avatar of that weapon in the main configuration; none for any other kind.
  engine::Asset<engine::Sprite> GetIcon(ShopInGameRewardType type, WeaponName weapon) const;
};

}  // namespace game
