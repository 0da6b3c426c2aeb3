/*
 * Announces the component classes of the scenes, widgets, quests and effects to the engine's
 * registry in one call. It holds no state of its own and only ties the class headers included here
 * to their entries.
 */
#include "game/scenes/register.h"

#include "engine/scene/reflect.h"
#include "game/scenes/animation_lifetime.h"
#include "game/scenes/background_parallax.h"
#include "game/scenes/coin_effect.h"
#include "game/scenes/currency_widgets.h"
#include "game/scenes/floating_text.h"
#include "game/scenes/game_play_scene.h"
#include "game/scenes/game_scene_manager.h"
#include "game/scenes/level_progress.h"
#include "game/scenes/loading_scene.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/panel_pause.h"
#include "game/scenes/panel_revive.h"
#include "game/scenes/popup_ad_handler.h"
#include "game/scenes/quests.h"
#include "game/scenes/scene_transition.h"
#include "game/scenes/screen_widgets.h"

namespace game {

// A component class added to these headers needs its own line here as well. Plain structs such as
// Objective, QuestReward and QuestStatus have none, because they are not components but live
// inside one as values.
void RegisterSceneComponents(engine::Registry& registry) {
  REGISTER(LoadingScene);
  REGISTER(Loader);
  REGISTER(GameSceneManager);
  REGISTER(SceneTransition);
  REGISTER(MaskVController);
  REGISTER(CircleLoading);
  REGISTER(MainScene);
  REGISTER(CoinBarUI);
  REGISTER(StarBarUI);
  REGISTER(BonusCoinUI);
  REGISTER(BonusHeartUI);
  REGISTER(InternetUI);
  REGISTER(MessageUI);
  REGISTER(ModeIntroduction);
  REGISTER(MapConfig);
  REGISTER(LevelProgressUI);
  REGISTER(GamePlayScene);
  REGISTER(HeathBarUI);
  REGISTER(PanelPause);
  REGISTER(PanelRevive);
  REGISTER(PanelReviveStick);
  REGISTER(PanelReviveRedBlue);
  REGISTER(PubscalePopupAdHandler);
  REGISTER(Quest);
  REGISTER(QuestList);
  REGISTER(QuestCompletion);
  REGISTER(QuestItemUI);
  REGISTER(QuestListUI);
  REGISTER(BackgroundParallax);
  REGISTER(FloatingText);
  REGISTER(CoinSingleEffect);
  REGISTER(CoinEffect);
  REGISTER(AnimationLifetime);
}

}  // namespace game
