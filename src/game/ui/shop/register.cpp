/*
 * Registers the shop's component classes with the engine's registry: the selection panels, the
 * stat and heart widgets, the pages and the cards on them.
 */
#include "game/ui/shop/register.h"

#include "engine/scene/reflect.h"
#include "game/ui/shop/popup_shop.h"
#include "game/ui/shop/popup_shop_ingame_older.h"
#include "game/ui/shop/shop_items.h"
#include "game/ui/shop/shop_widgets.h"
#include "game/ui/shop/skin_selection.h"

namespace game {

void RegisterShopComponents(engine::Registry& registry) {
  REGISTER(PopupSkinComboSelection);
  REGISTER(PanelSkinSelection);
  REGISTER(PanelWeaponSelection);
  REGISTER(SkinSelectionItem);
  REGISTER(WeaponSelectionItem);
  REGISTER(StatsTemplate);
  REGISTER(WeaponInfoTemplate);
  REGISTER(StatInfoList);
  REGISTER(WeaponInfoUI);
  REGISTER(SkinInfoUI);
  REGISTER(HeartBarUI);
  REGISTER(StarsAnimation);
  REGISTER(FlyText);
  REGISTER(PopupShop);
  REGISTER(TabGroup);
  REGISTER(TabBtn);
  // Registered although it is abstract: SelfUpdateUI is pure virtual here, so an object can carry
  // only one of the derived cards, DealShopItemUI or SalesShopItemUI.
  REGISTER(ShopFlyItemUI);
  REGISTER(DealShopPage);
  REGISTER(DealShopItemUI);
  REGISTER(SalesShopPage);
  REGISTER(SalesShopItemUI);
  REGISTER(SkinShopPage);
  REGISTER(SkinShopItemUI);
  REGISTER(PopupShopIngame);
  REGISTER(ShopIngameItem);
}

}  // namespace game
