#pragma once
// Sets the start colour of an object's particle system, for code that also reads skeletons: the two
// subsystems' headers do not go together in one file.

#include "engine/math/color.h"
#include "engine/scene/object.h"

namespace game {

/// Nothing when the object has no particle system.
void SetParticleStartColor(engine::Object& object, engine::Color color);

}  // namespace game
