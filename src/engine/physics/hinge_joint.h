#pragma once
// A hinge: pins its object's body to another body (or to the world) at an anchor, free to turn, within
// limits when asked.

#include <glm/glm.hpp>

#include "engine/base/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

class Rigidbody;
struct JointRecord;
class PhysicsWorld;

class HingeJoint : public Component {
 public:
  Ref<Rigidbody> connectedBody;  ///< Unset: pinned to the world.
  glm::vec2 anchor{0, 0};        ///< In the own object's local space.
  /// In the connected body's local space (world space without one); taken from the anchor's position when
  /// the joint starts, while autoConfigureConnectedAnchor is set.
  glm::vec2 connectedAnchor{0, 0};
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;  ///< Whether the two bodies collide with each other.
  bool useLimits = false;
  /// Degrees, relative to the angle between the bodies when the joint started; given in either order.
  float lowerAngle = 0;
  float upperAngle = 0;
  bool useMotor = false;
  float motorSpeed = 0;  ///< Degrees per second.
  float maxMotorTorque = 10000;
  FIELDS(connectedBody, anchor, connectedAnchor, autoConfigureConnectedAnchor, enableCollision, useLimits,
         lowerAngle, upperAngle, useMotor, motorSpeed, maxMotorTorque)

  ~HingeJoint() override;

  void SetLimits(float lower, float upper) {
    lowerAngle = lower;
    upperAngle = upper;
    useLimits = true;
  }
  /// Degrees the body has turned from its angle when the joint started.
  float jointAngle() const;
  float jointSpeed() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  JointRecord* record_ = nullptr;
};

}  // namespace engine
