#include "game/scenes/register.h"

#include "engine/scene/reflect.h"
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
}

}  // namespace game
