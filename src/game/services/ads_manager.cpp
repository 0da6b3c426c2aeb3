#include "game/services/ads_manager.h"

#include "engine/base/static_state.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"

namespace game {

engine::Ref<AdsManager> AdsManager::api;

void AdsManager::OnCreate() {
  object().persistent = true;
  if (!api) api = this;
}

void AdsManager::ShowInterstitial(std::string_view /*placement*/, std::function<void()> doAction) {
  if (doAction) doAction();
}

void AdsManager::ShowVideoReward(std::string_view /*placement*/, std::function<void()> /*doAction*/) {
  MainController::ShowNotice(GameConstant::MESSAGE_NO_ADS);
}

void AdsManager::Reset() { api = nullptr; }

STATIC_STATE(AdsManager);

}  // namespace game
