#include "game/scenes/register.h"

#include "engine/scene/reflect.h"
#include "game/scenes/loading_scene.h"

namespace game {

void RegisterSceneComponents(engine::Registry& registry) {
  REGISTER(LoadingScene);
  REGISTER(Loader);
}

}  // namespace game
