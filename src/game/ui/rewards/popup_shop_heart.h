#pragma once
// The heart store: a row of offers, each granting a number of hearts for a number of rewarded videos or for
// a coin price. Every opening renews the offers; a claimed one is dimmed and says so, and its hearts fly to
// the balance.
//
// Saved: "sold-out-heart", the offers claimed in this opening; "item-heart-" + index, the videos watched.

#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {

class HeartItemUI;

class PopupShopHeart : public engine::Component {
 public:
  std::vector<engine::Ref<HeartItemUI>> m_items;  ///< The offers, in order.
  engine::Ref<engine::Object> m_liveObj;          ///< Shown once an offer was claimed in this opening.
  engine::Ref<engine::UiText> m_heartText;        ///< The heart balance.
  engine::Ref<engine::Transform> m_destination;   ///< Where the claimed hearts fly.
  engine::Ref<engine::UiImage> m_avatar;          ///< The hero's picture.
  FIELDS(m_items, m_liveObj, m_heartText, m_destination, m_avatar)
  METHODS(BackOnClick)

  void OnUpdateHeart(int hearts);
  void BackOnClick();
  /// Records the offer as claimed, saved, and shows the claimed mark.
  void UpdateSoldOut(int index);

  const std::vector<int>& soldOut() const { return m_soldOut; }

 protected:
  void OnStart() override;

 private:
  std::vector<int> m_soldOut;
};

class HeartItemUI : public engine::Component {
 public:
  /// Seconds the progress bar takes to fill one step, or at once for a coin purchase.
  static constexpr float kFillSeconds = 1;

  int m_value = 1;                           ///< Hearts the offer grants.
  int m_condition = 1;                       ///< Videos needed, or the coin price with m_buyWithCoin.
  bool m_buyWithCoin = false;                ///< Pay with coins instead of videos.
  engine::Ref<engine::UiImage> m_iconImage;  ///< Copied for the hearts that fly out.
  engine::Ref<engine::UiText> m_valueText;
  engine::Ref<engine::UiText> m_conditionText;
  engine::Ref<engine::Object> m_soldOutText;
  engine::Ref<engine::Button> m_getButton;
  engine::Ref<engine::UiImage> m_getProcess;  ///< The filled bar of the video progress.
  engine::Ref<engine::UiImage> m_mask;        ///< Dims a claimed offer.
  engine::Asset<engine::AudioClip> m_audioProcess;
  engine::Asset<engine::AudioClip> m_audioClaim;
  FIELDS(m_value, m_condition, m_buyWithCoin, m_iconImage, m_valueText, m_conditionText, m_soldOutText,
         m_getButton, m_getProcess, m_mask, m_audioProcess, m_audioClaim)
  METHODS(GetOnClick)

  void Init(bool soldOut, int index);
  void GetOnClick();
  /// One more video watched.
  void WatchAdsComplete();

  int adsCounter() const { return m_adsCounter; }
  bool soldOut() const { return m_soldOut; }

 private:
  void BuyWithCoin();
  void RecordSoldOut();
  void UpdateConditionText();
  void FillTo(float target, std::function<void()> done);
  void Claim(bool addHearts);
  void FlyHeart();
  void PlayKept(engine::Ref<engine::Object>& kept, const engine::Asset<engine::AudioClip>& clip);

  int m_adsCounter = 0;
  int m_index = 0;
  engine::Ref<PopupShopHeart> m_store;
  bool m_soldOut = false;
  engine::Ref<engine::Tween> m_fill;
  engine::Ref<engine::Object> m_soundProcess;
  engine::Ref<engine::Object> m_soundClaim;
};

}  // namespace game
