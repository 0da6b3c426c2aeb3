#pragma once
// Catchers: a moving platform carries what stands on it by making the standing bodies children of a
// transform of its own while they stand there, and hands them back to their former parent when they leave.
//
// The two line catchers find riders with a line just above the top of their collider. They re-parent
// anything but the hero: him they only send "SetParent" with the transform he is to ride under, which he
// does not take, so he is never carried by them. The contact catcher carries the hero like any other body.

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/level/platforms/riders.h"

namespace game {

/// What the line catchers share: the cast along the top of the collider and the boarding and leaving.
class LineCatcher : public engine::Component {
 public:
  /// How far above the collider's top the line runs.
  static constexpr float kLineLift = 0.02f;
  /// A hit counts as standing when its normal lies this close to straight down.
  static constexpr float kMinDownDot = 0.9f;
  static constexpr const char* kSetParentMessage = "SetParent";

  engine::Ref<engine::Transform> m_rootTransform;  ///< The parent riders get while they ride.
  engine::LayerMask m_layerMask;                   ///< What the line can hit.
  FIELDS(m_rootTransform, m_layerMask)

  /// Hands back every rider tagged "Player" as on leaving, and forgets it.
  void RemovePlayer();
  const std::vector<CatchObject>& riders() const { return m_objects; }

 protected:
  void OnCreate() override;
  void OnFixedUpdate() override;
  /// Another catcher's rider, not to be taken over.
  virtual bool UnderOtherCatcher(const engine::Transform& body) const;

  engine::Ref<engine::Collider> m_collider;

 private:
  void Board(CatchObject& rider);
  void Leave(const CatchObject& rider);

  std::vector<CatchObject> m_objects;
};

/// The line catcher of plain platforms.
class PlatformCatcher : public LineCatcher {
 public:
  METHODS(RemovePlayer)
};

/// The line catcher of platforms shaped by a spline, with a polygon collider.
class SpriteShapeCatcher : public LineCatcher {
 public:
  /// Edges of the polygon farther than this (as the area of their triangle with the point) are not near.
  static constexpr float kMaxArea = 500;
  METHODS(RemovePlayer)

  /// The index of the polygon's edge nearest the point (the last edge closes to point 0), or -1.
  int TempName(glm::vec3 point) const;

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::PolygonCollider> m_poly;
};

/// Carries every body that rests on its own rigid body, the hero included, as a child of its transform.
class STPlatformCatcher : public engine::Component {
 public:
  static constexpr float kMinDownDot = 0.9f;

  engine::ContactFilter m_contactFilter;  ///< Which contacts of its body count.
  FIELDS(m_contactFilter)
  METHODS(RemovePlayer)

  /// One scan of the body's contacts: riders board, those no longer standing leave.
  void Catch(engine::Rigidbody& rb);
  /// Puts every rider tagged "Player" back under its recorded parent, keeping its world position, and
  /// forgets it.
  void RemovePlayer();
  const RiderScan& riders() const { return m_objects; }

 private:
  void OnCreate() override;
  void OnFixedUpdate() override;

  engine::Ref<engine::Rigidbody> m_rigidbody;
  RiderScan m_objects;
};

}  // namespace game
