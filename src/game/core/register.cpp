/*
 * Names the component classes of the game core to the engine's registry in a single function, so a
 * class joins or leaves by one line.
 */
#include "game/core/register.h"

#include "engine/scene/reflect.h"
#include "game/core/assets/game_asset_manager.h"
#include "game/core/assets/level_manager.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/cutscene_button_style_config.h"
#include "game/core/config/game_config.h"
#include "game/core/config/remote_config.h"
#include "game/core/config/shop_config.h"
#include "game/core/config/shop_ingame_config.h"
#include "game/core/config/unique_skin_config.h"
#include "game/core/config/upgrade_config.h"
#include "game/core/events/dialogue.h"
#include "game/core/util/animation_handler.h"
#include "game/core/util/continuous_impulse.h"
#include "game/core/util/coroutine_helper.h"
#include "game/core/util/effect_lifetime.h"
#include "game/core/util/safe_area_helper.h"
#include "game/core/util/trigger2d_helper.h"

namespace game {

// The registry belongs to the caller and is filled in place. A class has to be declared before its
// line, so a new entry usually needs an include above as well. Some classes, such as AudioHelper,
// DialogueNode and StateMachineHandler, have no include named after them and arrive through
// another header.
void RegisterCoreComponents(engine::Registry& registry) {
  REGISTER(GameAssetManager);
  REGISTER(LevelManager);
  REGISTER(GameConfigObject);
  REGISTER(CutsceneButtonStyleConfig);
  REGISTER(ShopConfig);
  REGISTER(UpgradeConfig);
  REGISTER(ShopIngameConfig);
  REGISTER(UniqueSkinConfig);
  REGISTER(ConfigLoader);
  REGISTER(RemoteConfig);
  REGISTER(Dialogue);
  REGISTER(DialogueNode);
  REGISTER(DialogueTrigger);
  REGISTER(SoundManager);
  REGISTER(AudioHelper);
  REGISTER(CoroutineHelper);
  REGISTER(SafeAreaHelper);
  REGISTER(EffectLifetime);
  REGISTER(AnimationHandler);
  REGISTER(StateMachineHandler);
  REGISTER(Trigger2DHelper);
  REGISTER(ContinuousImpulse);
}

}  // namespace game
