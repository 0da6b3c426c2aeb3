#pragma once
// The older shop of a level: a fixed row of offers (a full heal, hearts, or a weapon), each paid with
// rewarded videos or coins, under the same popup type as the seller's reward shop. Nothing of it is saved:
// every opening starts the offers at zero. Leaving without a video shows an interstitial.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/clip.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {

enum class IngameShopItemType { Heal = 0, Heart = 1, Weapon = 2 };

}  // namespace game

ENUM_NAMES(game::IngameShopItemType, Heal, Heart, Weapon);

namespace game {

class ShopIngameItem;

class PopupShopIngame : public engine::Component {
 public:
  std::vector<engine::Ref<ShopIngameItem>> m_items;
  engine::Ref<engine::Object> m_liveObj;  ///< Shown once an offer was taken.
  engine::Ref<engine::UiText> m_heartText;
  engine::Ref<engine::Transform> m_destination;  ///< Where the icons fly.
  engine::Ref<engine::UiImage> m_avatar;
  FIELDS(m_items, m_liveObj, m_heartText, m_destination, m_avatar)
  METHODS(BackOnClick)

  void OnUpdateHeart(int hearts, std::optional<glm::vec3> source);
  void BackOnClick();
  void ShowLive();

  bool WatchedAds() const { return m_watchedAds; }
  void SetWatchedAds() { m_watchedAds = true; }

 protected:
  void OnStart() override;

 private:
  bool m_watchedAds = false;
};

class ShopIngameItem : public engine::Component {
 public:
  static constexpr int kHealPoints = 100;
  static constexpr float kFillSeconds = 1;

  struct WeaponAndIcon {
    std::string weaponSkinName;
    engine::Asset<engine::Sprite> icon;
    FIELDS(weaponSkinName, icon)
  };

  IngameShopItemType m_boosterType = IngameShopItemType::Heart;
  int m_value = 1;      ///< Hearts, or the weapon number n of "w" + n; a heal always heals 100.
  int m_condition = 1;  ///< Videos, or the coin price with m_buyWithCoin.
  bool m_buyWithCoin = false;
  engine::Ref<engine::UiImage> m_iconImage;
  std::vector<engine::Asset<engine::Sprite>> m_iconSprites;  ///< By m_boosterType.
  std::vector<WeaponAndIcon> m_weaponAndIcons;
  engine::Ref<engine::UiText> m_valueText;
  engine::Ref<engine::UiText> m_conditionText;
  engine::Ref<engine::Button> m_getButton;
  engine::Ref<engine::UiImage> m_getProcess;
  engine::Ref<engine::UiImage> m_mask;
  engine::Asset<engine::AudioClip> m_audioProcess;
  engine::Asset<engine::AudioClip> m_audioClaim;
  FIELDS(m_boosterType, m_value, m_condition, m_buyWithCoin, m_iconImage, m_iconSprites, m_weaponAndIcons,
         m_valueText, m_conditionText, m_getButton, m_getProcess, m_mask, m_audioProcess, m_audioClaim)
  METHODS(GetOnClick)

  void Init(int index, PopupShopIngame& shop);
  void GetOnClick();
  void WatchAdsComplete();

  int adsCounter() const { return m_adsCounter; }
  bool soldOut() const { return m_soldOut; }

 protected:
  void OnDestroy() override;

 private:
  void SaveAmount(int amount);
  void UpdateConditionText();
  void FillTo(float target, std::function<void()> done);
  void Claim(bool grant);
  void FlyIcon();
  void PlayKept(engine::Ref<engine::Object>& kept, const engine::Asset<engine::AudioClip>& clip);

  int m_adsCounter = 0;
  int m_index = 0;
  engine::Ref<PopupShopIngame> m_shopIngame;
  bool m_soldOut = false;
  bool m_paid = false;          // a coin offer takes one payment
  bool m_grantPending = false;  // the last video's grant waits for the fill, or for the closing
  engine::Ref<engine::Tween> m_fill;
  engine::Ref<engine::Object> m_soundProcess;
  engine::Ref<engine::Object> m_soundClaim;
};

}  // namespace game
