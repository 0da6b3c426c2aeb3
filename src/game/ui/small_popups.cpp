/*
 * Handles the buttons of two rewarded-video prompts and of the update prompt. The video prompts
 * grant coins or stars inside the callback handed to the ad service, so pressing the button
 * changes no balance by itself.
 */
#include "game/ui/small_popups.h"

#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/services/ads_manager.h"
#include "game/services/system_controller.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {
void Click() { SoundManager::PlaySound("click"); }
}  // namespace

void PopupWatchAds::CloseOnclick() {
  Click();
  MainController::ClosePopup(PopupType::WatchAds);
}

void PopupWatchAds::WatchAdsOnclick() {
  Click();
  // Without an ad service the button just clicks and the prompt stays open.
  if (!AdsManager::api) return;
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::BONUS_COIN), [] {
    MainController::UpdateCoin(kCoins);
    MainController::ClosePopup(PopupType::WatchAds);
  });
}

void PopupWatchAdsStars::CloseOnclick() {
  Click();
  MainController::ClosePopup(PopupType::WatchAdsStars);
}

void PopupWatchAdsStars::WatchAdsOnclick() {
  Click();
  if (!AdsManager::api) return;
  // Copied so that the callback, which runs later and closes this popup, reads nothing from it.
  const int granted = stars;
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::GET_STARS), [granted] {
    MainController::UpdateStar(granted);
    MainController::ClosePopup(PopupType::WatchAdsStars);
    GameController::GetStars(granted);
    TrackingManager::WatchAdGetStars();
  });
}

void PopupUpdate::UpdateOnclick() {
  MainController::ClosePopup(PopupType::Update);
  // The loading display goes up before the update is started.
  MainController::ActiveLoading(true, 0);
  SystemController::DoUpdate();
}

void PopupUpdate::CloseOnclick() {
  SystemController::CancelUpdate();
  MainController::ClosePopup(PopupType::Update);
}

}  // namespace game
