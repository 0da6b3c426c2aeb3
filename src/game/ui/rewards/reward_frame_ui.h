#pragma once
// A reward card of the seller's shop: one icon view per reward kind it holds, a button that is free or
// counts rewarded videos ("2/3"), a lock over the cards that are not yet first, and the claim that ends by
// raising PopupShopIngameNew::getReward. A card with an automatic weapon picks a weapon the player does not
// own yet when it is set up, or turns into coins when every such weapon is owned.
//
// Saved: "shop-in-game-watch-ads-count", the videos watched for the current first card.

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "game/core/config/shop_ingame_config.h"

namespace game {

/// One icon of a card: a picture and its amount.
class SingleRewardUI : public engine::Component {
 public:
  engine::Ref<engine::UiImage> m_icon;
  engine::Ref<engine::UiText> m_text;        ///< Under the icon.
  engine::Ref<engine::UiText> m_textCorner;  ///< At the icon's corner.
  engine::Ref<engine::CanvasGroup> m_canvasGroup;
  FIELDS(m_icon, m_text, m_textCorner, m_canvasGroup)

  void ResetIcon();
  void ResetText();
  void Init(engine::Asset<engine::Sprite> icon, std::string text, ShopInGameRewardType kind);
  /// The larger look of a card that holds a single kind.
  void UpScale(ShopInGameRewardType kind);
  /// A copy of the view rises and fades while the view goes.
  void PlayAnimClaim();

 protected:
  void OnDisable() override;

 private:
  void Present(ShopInGameRewardType kind);

  engine::Ref<engine::Object> m_cloneReward;
  engine::Asset<engine::Sprite> m_curIcon;
  std::string m_curText;
  ShopInGameRewardType m_curRewardType = ShopInGameRewardType::None;
};

class RewardFrameUI : public engine::Component {
 public:
  static constexpr std::string_view KEY_WATCH_ADS = "shop-in-game-watch-ads-count";
  /// Seconds of game time between the claim's blink and the shop's hearing of it.
  static constexpr float kReportSeconds = 0.8f;

  engine::Ref<engine::Object> m_template;  ///< An icon view (SingleRewardUI).
  engine::Ref<engine::Transform> m_content;
  engine::Ref<engine::Button> m_button;
  engine::Ref<engine::Object> m_hand;
  std::vector<engine::Asset<engine::Sprite>> m_buttonSprite;  ///< Free, then video.
  engine::Ref<engine::Object> m_freeText;
  engine::Ref<engine::UiText> m_adsText;
  engine::Ref<engine::RectTransform> m_rectTransform;
  engine::Ref<engine::SkeletonAnimation> m_adsIcon;  ///< The lock, with its "animation".
  engine::Ref<engine::UiText> m_notiText;
  engine::Ref<engine::Object> m_checkIcon;
  engine::Ref<engine::Object> m_effectBlink;
  FIELDS(m_template, m_content, m_button, m_hand, m_buttonSprite, m_freeText, m_adsText, m_rectTransform,
         m_adsIcon, m_notiText, m_checkIcon, m_effectBlink)
  METHODS(OnClick)

  /// Sets the card up with the reward of an event of the configuration; an automatic weapon is picked
  /// then, on the configuration's own reward, so that the pick holds for the rest of the run.
  void Init(engine::Ref<ShopIngameConfig> config, int event, int index);
  void HideIconLock();
  void LoadWatchAdsCount();
  void PlayTurtorial();
  void PlayAnimUnlock();
  void DisableRewards();
  void OnClick();
  /// One more video watched for this card.
  void GetReward();
  /// The card sinks a little while its button is held, and springs back when let go.
  void Press(bool down);

  /// A weapon of the automatic ones that the player does not own, at random; none when all are owned.
  static std::optional<WeaponName> GetWeaponAuto();

  /// The reward shown, or null once its configuration is gone.
  const ShopInGameReward* reward() const;
  bool isFree() const { return m_isFree; }
  bool canClick() const { return m_canClick; }
  void SetCanClick(bool value) { m_canClick = value; }
  void SetActiveNotiText(bool value) { m_activeNotiText = value; }
  bool received() const { return m_isReceived; }
  int watchAdsCount() const { return m_watchAdsCount; }

 protected:
  void OnDestroy() override;

 private:
  ShopInGameReward* MutableReward() const;
  void ResetData();
  void ShowAdsCount();
  void AnimClaim();
  void PlayAnimNotiText();
  engine::Routine IReport();

  engine::Ref<ShopIngameConfig> m_config;
  int m_event = -1;
  int m_index = -1;
  bool m_isFree = false;
  bool m_canClick = false;
  bool m_isReceived = false;
  bool m_activeNotiText = true;
  int m_watchAdsCount = 0;
  std::vector<engine::Ref<SingleRewardUI>> m_rewardIcon;
  std::vector<engine::Ref<SingleRewardUI>> m_rewardIconUis;
};

/// On a card's button: passes the button's presses to the card, which sinks as a whole.
class RewardFramePress : public engine::Pointable {
 protected:
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 private:
  void Press(bool down);
};

}  // namespace game
