/*
 * Keeps a dialog's native ad fresh and reports what happens to it. The holder's three events are
 * connected once at creation; after that, each enabling of the dialog decides from the ad's age
 * and the click flag whether to fetch. A load resets both, while impressions and clicks go to the
 * sender pair picked by the dialog's location.
 */
#include "game/scenes/popup_ad_handler.h"

#include "engine/scene/time.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {

struct Senders {
  void (*impression)();
  void (*click)();
};

// By AdLocation.
constexpr Senders kSenders[] = {
    {&TrackingManager::PubscalePauseImpression, &TrackingManager::PubscalePauseClick},
    {&TrackingManager::PubscaleReviveImpression, &TrackingManager::PubscaleReviveClick},
    {&TrackingManager::PubscaleShopIngameImpression, &TrackingManager::PubscaleShopIngameClick},
    {&TrackingManager::PubscaleShopSalesImpression, &TrackingManager::PubscaleShopSalesClick},
    {&TrackingManager::PubscaleShopDealImpression, &TrackingManager::PubscaleShopDealClick},
    {&TrackingManager::PubscaleBossCollectionImpression, &TrackingManager::PubscaleBossCollectionClick},
    {&TrackingManager::PubscaleDailyImpression, &TrackingManager::PubscaleDailyClick},
};

// The enum value is the row number, so the table must keep the enum's order: Revive is 1 and picks
// the second row. A new location needs its row at the same place.
const Senders& SendersOf(PubscalePopupAdHandler::AdLocation location) {
  return kSenders[static_cast<size_t>(location)];
}

}  // namespace

void PubscalePopupAdHandler::OnCreate() {
  outside::NativeAdHolder* holder = adHolder.get();
  if (!holder) return;
  Listen(holder->loaded, &PubscalePopupAdHandler::OnAdLoaded);
  Listen(holder->clicked, &PubscalePopupAdHandler::OnAdClicked);
  Listen(holder->impression, &PubscalePopupAdHandler::OnAdImpression);
}

void PubscalePopupAdHandler::OnEnable() {
  outside::NativeAdHolder* holder = adHolder.get();
  if (!holder) return;
  // An ad loaded at 100 s is kept at 110 s and replaced from 115 s on; a clicked one is replaced
  // at either time.
  if (engine::Time::unscaledTime() - lastAdLoadTime >= kRefreshSeconds || adClicked) holder->Fetch();
}

// State changes on the load, not on the request, so a fetch that brings no ad leaves the next
// showing free to ask again.
void PubscalePopupAdHandler::OnAdLoaded() {
  lastAdLoadTime = engine::Time::unscaledTime();
  adClicked = false;
}

void PubscalePopupAdHandler::OnAdClicked() {
  adClicked = true;
  if (AdsManager::api) AdsManager::api->m_resumeFromAds = true;
  SendersOf(adLocation).click();
}

void PubscalePopupAdHandler::OnAdImpression() { SendersOf(adLocation).impression(); }

}  // namespace game
