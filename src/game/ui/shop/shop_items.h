#pragma once
// The pages of the shop and their items: the deal page (weapons, coins and hearts for stars), the sale page
// (hearts and coins for coins or for rewarded videos, some limited per day) and the skin page (skins for
// coins). Every item refreshes itself after any purchase; granted coins and hearts are credited at once and
// then fly from the item to their counter.

#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/core/config/shop_config.h"
#include "game/ui/shop/shop_widgets.h"

namespace game {

/// The fly-in of an item that grants coins or hearts.
class ShopFlyItemUI : public engine::Component {
 public:
  /// At most this many pieces fly, whatever the amount.
  static constexpr int kMaxFlying = 10;

  engine::Ref<engine::RectTransform> m_itemStartPos;  ///< Its children "coin" and "heart" are copied.
  engine::Ref<engine::Transform> m_coinEndPos;
  engine::Ref<engine::Transform> m_heartEndPos;  ///< Its parent holds a HeartBarUI.
  engine::Asset<engine::AudioClip> m_audioCollectCoin;
  engine::Asset<engine::AudioClip> m_audioRainCoin;
  engine::Asset<engine::AudioClip> m_audioCollectHeart;
  engine::Asset<engine::AudioClip> m_audioRainHeart;
  bool m_onRightSide = false;  ///< Scatter to the left half of the start area.
  FIELDS(m_itemStartPos, m_coinEndPos, m_heartEndPos, m_audioCollectCoin, m_audioRainCoin,
         m_audioCollectHeart, m_audioRainHeart, m_onRightSide)

  /// Credits the coins (or hearts) and flies up to ten of them to the counter.
  void CreateCoinFly(int count);
  void CreateHeartFly(int count);
  /// A tab was pressed: the flying pieces go, the amounts stay credited.
  void ClearFlyingItem();
  virtual void SelfUpdateUI() = 0;

  size_t flyingCount() const;

 protected:
  void OnCreate() override;

 private:
  void CreateFly(int count, bool hearts);
  engine::Routine IMoveFinish(std::vector<engine::Ref<engine::Object>> batch, bool hearts);

  // Every piece still flying, of all purchases, so that a tab press clears them all.
  std::vector<engine::Ref<engine::Object>> m_coins;
  std::vector<engine::Ref<engine::Object>> m_hearts;
};

// ---- The deal page ----

class DealShopItemUI : public ShopFlyItemUI {
 public:
  std::vector<engine::Asset<engine::Sprite>> m_backgroundSprites;  ///< Index 1: a weapon's background.
  engine::Ref<engine::UiImage> m_itemImage;
  engine::Ref<engine::UiText> m_itemDescription;
  engine::Ref<engine::Button> m_buyButton;
  engine::Ref<engine::Object> m_buyButtonIcon;
  engine::Ref<engine::UiText> m_buyButtonContentTxt;
  std::vector<engine::Asset<engine::Sprite>> m_buttonBuySprites;  ///< Index 0: the owned look.
  engine::Ref<WeaponInfoUI> m_weaponInfoUI;
  engine::Ref<engine::Transform> m_weaponNamePos;
  FIELDS(m_backgroundSprites, m_itemImage, m_itemDescription, m_buyButton, m_buyButtonIcon,
         m_buyButtonContentTxt, m_buttonBuySprites, m_weaponInfoUI, m_weaponNamePos)
  METHODS(BtnPurchaseOnClick)

  void InitUI(const DealItem& item);
  void SelfUpdateUI() override { InitUI(m_dealItem); }
  void BtnPurchaseOnClick();
  void StartGetItems();

  const DealItem& dealItem() const { return m_dealItem; }

 private:
  DealItem m_dealItem;
  bool m_firstInit = true;
};

class DealShopPage : public engine::Component {
 public:
  engine::Ref<engine::Transform> m_pageContent;  ///< Its first child stays when the page is cleared.
  engine::Ref<engine::Object> m_itemTemplate;
  FIELDS(m_pageContent, m_itemTemplate)

  void ClearShop();

 protected:
  void OnEnable() override;
};

// ---- The sale page ----

class SalesShopItemUI : public ShopFlyItemUI {
 public:
  engine::Ref<engine::UiImage> m_itemImage;
  engine::Ref<engine::UiText> m_itemDescription;
  engine::Ref<engine::Button> m_buyButton;
  engine::Ref<engine::UiImage> m_buyButtonIcon;
  engine::Ref<engine::UiText> m_buyButtonContentTxt;
  std::vector<engine::Asset<engine::Sprite>> m_buttonBuySprites;  ///< 0: disabled look; 1: enabled look.
  FIELDS(m_itemImage, m_itemDescription, m_buyButton, m_buyButtonIcon, m_buyButtonContentTxt,
         m_buttonBuySprites)
  METHODS(BtnPurchaseOnClick)

  /// `refill`: the page is being built, so a new day refills a limited item's videos.
  void InitUI(SafesOffItem& item, bool refill = false);
  /// The amount of the video after `index` watched today.
  void SetValueInValueListAds(int index);
  void SelfUpdateUI() override;
  void BtnPurchaseOnClick();
  void StartGetItems();

  const SafesOffItem* item() const { return m_salesOffItem; }

 protected:
  void OnCreate() override;

 private:
  void SetButton(bool enabled);
  void Grant();

  // The configuration row: the amounts of the day's videos are written into it.
  SafesOffItem* m_salesOffItem = nullptr;
  engine::Color m_colorTextDefault;
};

class SalesShopPage : public engine::Component {
 public:
  engine::Ref<engine::Transform> m_pageContent;
  engine::Ref<engine::Object> m_itemTemplate;
  FIELDS(m_pageContent, m_itemTemplate)

  void ClearShop();

 protected:
  void OnEnable() override;
};

// ---- The skin page ----

class SkinShopItemUI : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> m_itemSkinSpine;
  engine::Ref<engine::Button> m_buyButton;
  engine::Ref<engine::Object> m_buyButtonIcon;
  engine::Ref<engine::UiText> m_buyButtonContentTxt;
  std::vector<engine::Asset<engine::Sprite>> m_buttonBuySprites;  ///< 0: owned look; 1: buyable look.
  engine::Ref<SkinInfoUI> m_skinInfoUI;
  engine::Ref<engine::UiText> m_nameText;
  FIELDS(m_itemSkinSpine, m_buyButton, m_buyButtonIcon, m_buyButtonContentTxt, m_buttonBuySprites,
         m_skinInfoUI, m_nameText)
  METHODS(BtnPurchaseOnClick)

  void InitUI(const SkinItem& item);
  void SelfUpdateUI() { InitUI(m_skinItem); }
  void BtnPurchaseOnClick();

  /// The name the page shows for a skin; null for a value outside the list.
  static const char* DisplayName(SkinName skin);

 protected:
  void OnCreate() override;

 private:
  SkinItem m_skinItem;
  bool m_firstInit = true;
};

class SkinShopPage : public engine::Component {
 public:
  engine::Ref<engine::Transform> m_pageContent;  ///< All its children go when the page is cleared.
  engine::Ref<engine::Object> m_itemTemplate;
  FIELDS(m_pageContent, m_itemTemplate)

  void ClearShop();

 protected:
  void OnEnable() override;
};

}  // namespace game
