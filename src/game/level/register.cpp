#include "game/level/register.h"

#include "engine/scene/reflect.h"
#include "game/level/pickups/followable.h"
#include "game/level/presentation/effects.h"
#include "game/level/presentation/hint.h"
#include "game/level/presentation/magic_trail.h"
#include "game/level/presentation/notes.h"

namespace game {

void RegisterLevelComponents(engine::Registry& registry) {
  REGISTER(ObjectFollowable);
  REGISTER(ObjectHint);
  REGISTER(ObjectNote);
  REGISTER(ObjectArrow);
  REGISTER(ObjectArrowTarget);
  REGISTER(ObjectMagicTrail);
  REGISTER(VisibleBubbleUp);
  REGISTER(EffectJump);
  REGISTER(EffectDead);
}

}  // namespace game
