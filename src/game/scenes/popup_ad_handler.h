#pragma once
// Beside a native-ad holder inside a dialog (pause, revive, the shops, the boss collection, the daily
// reward): fetches a fresh ad when the dialog shows again 15 s or more after the last one loaded, or after
// it was clicked, and reports impressions and clicks under the dialog's place. Without a holder it does
// nothing.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "outside/native_ads.h"

namespace game {

class PubscalePopupAdHandler : public engine::Component {
 public:
  enum class AdLocation { Pause, Revive, ShopInGame, ShopSales, ShopDeal, BossCollection, Daily };

  /// Unscaled seconds that an ad is kept before a showing asks for a new one.
  static constexpr float kRefreshSeconds = 15;

  engine::Ref<outside::NativeAdHolder> adHolder;
  AdLocation adLocation = AdLocation::Pause;
  FIELDS(adHolder, adLocation)

  float lastAdLoadTime = 0;  ///< Unscaled seconds since the start.
  bool adClicked = false;

  void OnAdLoaded();
  void OnAdClicked();
  void OnAdImpression();

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

}  // namespace game

ENUM_NAMES(game::PubscalePopupAdHandler::AdLocation, Pause, Revive, ShopInGame, ShopSales, ShopDeal,
           BossCollection, Daily);
