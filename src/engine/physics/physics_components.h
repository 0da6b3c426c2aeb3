#pragma once
// The physics components in one include, and their registration for content and copies.

#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine {
class Registry;
void RegisterPhysicsComponents(Registry& registry);
}  // namespace engine
