#pragma once
// The rows of the shop's pages: the sale page, the skin page and the deal page.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/kinds.h"

namespace game {

enum class ShopSaleOffItemName { Heart1 = 0, Heart2 = 1, Coin2000 = 2 };
/// What a row grants.
enum class ShopItemGetType { Heart = 0, Coin = 1, HeartCoin = 2, Skin = 3, Weapon = 4 };
/// `Coin`: the price is in coins; `Ads`: in rewarded videos.
enum class ShopItemBuyType { Coin = 0, Ads = 1 };
enum class SkinName { School = 0, Red = 1, Elf = 2, Knight = 3, Black = 4 };

}  // namespace game

ENUM_NAMES(game::ShopSaleOffItemName, Heart1, Heart2, Coin2000);
ENUM_NAMES(game::ShopItemGetType, Heart, Coin, HeartCoin, Skin, Weapon);
ENUM_NAMES(game::ShopItemBuyType, Coin, Ads);
ENUM_NAMES(game::SkinName, School, Red, Elf, Knight, Black);

namespace game {

/// A row of the sale page.
struct SafesOffItem {
  std::string itemDescription;
  ShopSaleOffItemName saleOffItemName = ShopSaleOffItemName::Heart1;
  ShopItemGetType itemGetType = ShopItemGetType::Heart;
  ShopItemBuyType buyType = ShopItemBuyType::Coin;
  engine::Asset<engine::Sprite> itemSprite;
  engine::Asset<engine::Sprite> iconButtonSprite;
  int price = 0;
  bool isLimited = false;  ///< A daily limit of rewarded videos applies...
  int limitedCount = 0;    ///< ...of this many.
  int valueCoin = 0;
  int valueHeart = 0;
  std::vector<int> valueListAds;
  FIELDS(itemDescription, saleOffItemName, itemGetType, buyType, itemSprite, iconButtonSprite, price,
         isLimited, limitedCount, valueCoin, valueHeart, valueListAds)
};

/// A row of the skin page.
struct SkinItem {
  SkinName skinName = SkinName::School;
  int value = 0;  ///< The skin id as a number.
  int price = 0;  ///< Coins.
  FIELDS(skinName, value, price)
};

/// A row of the deal page.
struct DealItem {
  std::string itemDescription;
  ShopItemGetType itemGetType = ShopItemGetType::Heart;
  WeaponName weaponName = WeaponName::Sword;
  engine::Asset<engine::Sprite> itemSprite;
  int price = 0;  ///< Stars.
  int valueCoin = 0;
  int valueHeart = 0;
  std::string valueWeapon;  ///< A weapon id.
  FIELDS(itemDescription, itemGetType, weaponName, itemSprite, price, valueCoin, valueHeart, valueWeapon)
};

class ShopConfig : public engine::Component {
 public:
  std::vector<SafesOffItem> SafesOffItems;
  std::vector<SkinItem> SkinItems;
  std::vector<DealItem> DealItems;
  FIELDS(SafesOffItems, SkinItems, DealItems)

  /// The first weapon deal for the weapon, by name or by weapon id; null when none.
  const DealItem* GetDealItem(WeaponName name) const;
  const DealItem* GetDealItem(std::string_view weaponId) const;
};

}  // namespace game
