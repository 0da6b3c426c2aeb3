#pragma once
// A rigid body: moves its object by the 2D simulation. Colliders on its object and below it (down to the
// next body) make its shape; its mass is set apart from them. The fields may change at any time and take
// effect at the next step or query. After each step the body's motion is written to its transform; a
// transform written by hand moves the body there, keeping its velocity and resting contacts.
//
// A body whose object sits under another moving body (a rider re-parented onto a platform) is carried by
// that body's motion exactly once, whatever the frame rate.

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

struct BodyRecord;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
/// Force: continuous, for the length of one physics step (call it every step); Impulse: at once.
enum class ForceMode { Force, Impulse };

}  // namespace engine
ENUM_NAMES(engine::BodyType, Dynamic, Kinematic, Static);

namespace engine {

class Rigidbody : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;  ///< Kilograms, whatever the colliders' sizes.
  float gravityScale = 1;
  float linearDrag = 0;  ///< Slows the velocity by v / (1 + drag * dt) each step.
  float angularDrag = 0.05f;
  bool freezePositionX = false;
  bool freezePositionY = false;
  bool freezeRotation = false;
  bool simulated = true;  ///< Cleared: no motion, no contacts, and casts do not see its colliders.
  FIELDS(bodyType, mass, gravityScale, linearDrag, angularDrag, freezePositionX, freezePositionY,
         freezeRotation, simulated)

  ~Rigidbody() override;

  bool isKinematic() const { return bodyType == BodyType::Kinematic; }
  bool isDynamic() const { return bodyType == BodyType::Dynamic; }
  /// Serial number of the body, unique in the process (a dictionary key that outlives the body).
  uint64_t id() const { return life() ? life()->id : 0; }

  glm::vec2 velocity() const;
  void SetVelocity(glm::vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// The body's position; while a move asked for by MovePosition is pending, its target, so moves asked
  /// for one after another add up.
  glm::vec2 position() const;
  /// Degrees; the pending MoveRotation target while one is pending.
  float rotation() const;
  /// Teleports the body and its transform.
  void SetPosition(glm::vec2 p);
  void SetRotation(float degrees);
  /// Moves the body to the point during the next simulation step, pushing what is in the way (kinematic
  /// bodies) or colliding (dynamic ones). The last request before a step wins.
  void MovePosition(glm::vec2 target);
  void MoveRotation(float degrees);
  glm::vec2 worldCenterOfMass() const;

  /// Forces asked for on the fixed clock act for one fixed step each, so the motion does not depend on
  /// the frame rate; impulses change the velocity at once.
  void AddForce(glm::vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec2 force, glm::vec2 point, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

  /// Touching after the last step (solid contact or trigger overlap) through any of its colliders.
  bool IsTouching(const Collider& other) const;
  bool IsTouching(const ContactFilter& filter) const;
  bool IsTouchingLayers(LayerMask mask = LayerMask::All()) const;
  /// Solid contacts of all its colliders after the last step, normals pointing toward this body.
  std::vector<ContactPoint> GetContacts(const ContactFilter& filter = ContactFilter::NoFilter()) const;
  /// The enabled colliders that move with this body.
  std::vector<Collider*> attachedColliders() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  BodyRecord* record_ = nullptr;
  // Kept while the body is not in the simulation, applied when it enters.
  glm::vec2 velocity_{0, 0};
  float angularVelocity_ = 0;
};

}  // namespace engine
