/*
 * Enters the component classes of the popups and of the upgrade screen's rows in the registry
 * passed in; a new component class of this kind needs its own line in the function.
 */
#include "game/ui/register.h"

#include "engine/scene/reflect.h"
#include "game/ui/collect_skill_effect.h"
#include "game/ui/popup_cheat.h"
#include "game/ui/popup_daily_reward.h"
#include "game/ui/popup_manager.h"
#include "game/ui/popup_upgrade_stats.h"
#include "game/ui/small_popups.h"

namespace game {

void RegisterUiComponents(engine::Registry& registry) {
  REGISTER(PopupManager);
  REGISTER(PopupDailyReward);
  REGISTER(PopupUpgradeStats);
  REGISTER(UpgradeStatsUI);
  REGISTER(PopupWatchAds);
  REGISTER(PopupWatchAdsStars);
  REGISTER(PopupUpdate);
  REGISTER(PopupCollectSkillEffect);
  REGISTER(PopupCheat);
}

}  // namespace game
