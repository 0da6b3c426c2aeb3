/*
 * Makes the reward component classes known to the engine's registry in one call, one entry per
 * class; the smaller parts, such as cards, icon views and the press handler, need their own
 * entries just as the popups do.
 */
#include "game/ui/rewards/register.h"

#include "engine/scene/reflect.h"
#include "game/ui/rewards/idle_chest.h"
#include "game/ui/rewards/panel_boost_items.h"
#include "game/ui/rewards/popup_boss_collection.h"
#include "game/ui/rewards/popup_shop_heart.h"
#include "game/ui/rewards/popup_shop_ingame.h"
#include "game/ui/rewards/popup_unlock_skin.h"
#include "game/ui/rewards/reward_frame_ui.h"

namespace game {

void RegisterRewardComponents(engine::Registry& registry) {
  REGISTER(PanelBoostItems);
  REGISTER(IdleChestManager);
  REGISTER(PopupUnlockSkin);
  REGISTER(PopupBossCollection);
  REGISTER(BossCollectionItem);
  REGISTER(PopupShopHeart);
  REGISTER(HeartItemUI);
  REGISTER(PopupShopIngameNew);
  REGISTER(RewardFrameUI);
  REGISTER(RewardFramePress);
  REGISTER(SingleRewardUI);
}

}  // namespace game
