/*
 * Hands the object to the world's delayed destruction when enabled.
 */
#include "game/core/util/effect_lifetime.h"

#include "engine/scene/world.h"

namespace game {

void EffectLifetime::OnEnable() { world().Destroy(object(), m_seconds); }

}  // namespace game
