#pragma once
// Effectors act on other bodies through the colliders of their own object that are marked usedByEffector:
// solid ones for the platform and surface effectors, triggers for the area, point and buoyancy effectors.

#include <glm/glm.hpp>

#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

class Effector : public Component {
 public:
  bool useColliderMask = false;  ///< Act only on colliders of these layers.
  LayerMask colliderMask = LayerMask::All();
  FIELDS(useColliderMask, colliderMask)

  bool ActsOn(int layer) const { return !useColliderMask || colliderMask.Contains(layer); }
};

/// One-way platforms: bodies pass through from outside the surface arc (from below, by default) and stand
/// on it from inside it.
class PlatformEffector : public Effector {
 public:
  bool useOneWay = true;
  float surfaceArc = 180;      ///< Degrees around the platform's up direction that block.
  float rotationalOffset = 0;  ///< Degrees that turn the up direction.
  FIELDS(useOneWay, surfaceArc, rotationalOffset)
};

/// A moving surface (conveyor belts): bodies touching it are carried along it at `speed`, on top of their
/// own velocity, even when they set their velocity every step.
class SurfaceEffector : public Effector {
 public:
  float speed = 1;  ///< Units per second along the surface; positive runs clockwise round the shape.
  FIELDS(speed)
};

/// A force in one direction on bodies inside the area.
class AreaEffector : public Effector {
 public:
  float forceAngle = 0;  ///< Degrees, in the effector's space unless useGlobalAngle.
  bool useGlobalAngle = false;
  float forceMagnitude = 0;
  float drag = 0;
  float angularDrag = 0;
  FIELDS(forceAngle, useGlobalAngle, forceMagnitude, drag, angularDrag)
};

enum class EffectorForceMode { Constant, InverseLinear, InverseSquared };

}  // namespace engine
ENUM_NAMES(engine::EffectorForceMode, Constant, InverseLinear, InverseSquared);

namespace engine {

/// A force away from (positive) or toward (negative) the effector's position on bodies inside the area.
class PointEffector : public Effector {
 public:
  float forceMagnitude = 0;
  EffectorForceMode forceMode = EffectorForceMode::Constant;
  float distanceScale = 1;
  float drag = 0;
  float angularDrag = 0;
  FIELDS(forceMagnitude, forceMode, distanceScale, drag, angularDrag)
};

/// A fluid filling the area up to its surface: lifts bodies by the part of them below the surface.
class BuoyancyEffector : public Effector {
 public:
  float surfaceLevel = 0;  ///< Height of the surface above the effector's position, in its local space.
  float density = 1;
  float linearDrag = 1;
  float angularDrag = 1;
  float flowAngle = 0;  ///< Degrees, world space.
  float flowMagnitude = 0;
  FIELDS(surfaceLevel, density, linearDrag, angularDrag, flowAngle, flowMagnitude)
};

}  // namespace engine
