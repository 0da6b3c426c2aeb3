#include "game/scenes/register.h"

#include "engine/scene/reflect.h"
#include "game/scenes/animation_lifetime.h"
#include "game/scenes/background_parallax.h"
#include "game/scenes/coin_effect.h"
#include "game/scenes/floating_text.h"

namespace game {

void RegisterSceneComponents(engine::Registry& registry) {
  REGISTER(BackgroundParallax);
  REGISTER(FloatingText);
  REGISTER(CoinSingleEffect);
  REGISTER(CoinEffect);
  REGISTER(AnimationLifetime);
}

}  // namespace game
