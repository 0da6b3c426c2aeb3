#include "game/scenes/register.h"

#include "engine/scene/reflect.h"
#include "game/scenes/animation_lifetime.h"
#include "game/scenes/background_parallax.h"
#include "game/scenes/coin_effect.h"
#include "game/scenes/floating_text.h"
#include "game/scenes/game_scene_manager.h"
#include "game/scenes/loading_scene.h"
#include "game/scenes/scene_transition.h"

namespace game {

void RegisterSceneComponents(engine::Registry& registry) {
  REGISTER(LoadingScene);
  REGISTER(Loader);
  REGISTER(GameSceneManager);
  REGISTER(SceneTransition);
  REGISTER(MaskVController);
  REGISTER(CircleLoading);
  REGISTER(BackgroundParallax);
  REGISTER(FloatingText);
  REGISTER(CoinSingleEffect);
  REGISTER(CoinEffect);
  REGISTER(AnimationLifetime);
}

}  // namespace game
