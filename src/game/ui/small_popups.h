#pragma once
// Three small dialogs: the prompts that offer a rewarded video when coins or stars are too few (they open
// at once over the dialog that asked for them) and the store-update prompt.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class PopupWatchAds : public engine::Component {
 public:
  /// Coins that one video grants.
  static constexpr int kCoins = 1000;
  METHODS(CloseOnclick, WatchAdsOnclick)
  void CloseOnclick();
  void WatchAdsOnclick();
};

class PopupWatchAdsStars : public engine::Component {
 public:
  int stars = 1;  ///< Stars that one video grants.
  FIELDS(stars)
  METHODS(CloseOnclick, WatchAdsOnclick)
  void CloseOnclick();
  void WatchAdsOnclick();
};

class PopupUpdate : public engine::Component {
 public:
  METHODS(UpdateOnclick, CloseOnclick)
  void UpdateOnclick();
  void CloseOnclick();
};

}  // namespace game
