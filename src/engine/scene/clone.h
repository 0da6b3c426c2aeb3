#pragma once
// Copying a subtree: the objects, their components and every field that reflection lists, with handles
// into the subtree pointing at the copies.

#include <memory>

#include "engine/scene/object.h"

namespace engine {

/// A detached copy of `original`, not yet placed in the scene.
std::unique_ptr<Object> CloneTree(World& world, const Object& original);

}  // namespace engine
