#pragma once
// The bodies resting on top of a platform's own body, found among its contacts each physics step: what the
// catcher platforms carry and what the collapsing platforms feel. Also how a rider is handed back.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

namespace game {

/// One rider: its body and the parent it had when it came (none: the scene's root).
struct CatchObject {
  uint64_t id = 0;  ///< The body's serial number.
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::Transform> parent;
  bool atRoot = false;  ///< It came from the scene's root, so `parent` is unset on purpose.
  bool marked = false;  ///< Seen standing in the current scan.

  /// The recorded parent is gone (the root never goes).
  bool parentGone() const { return !atRoot && !parent; }
};

class RiderScan {
 public:
  /// Riders in the order they came.
  std::vector<CatchObject> riders;

  /// Forgets riders whose body is gone and clears every mark.
  void Begin();
  /// Marks the dynamic or kinematic bodies that rest on `own` through the filter: contacts whose normal
  /// (toward `own`) lies within `minDot` of straight down, with `own` touching the other collider. A body not
  /// yet known is recorded only when `accept` allows it. Returns the riders recorded in this scan.
  std::vector<CatchObject> Mark(const engine::Rigidbody& own, const engine::ContactFilter& filter,
                                float minDot, const std::function<bool(engine::Rigidbody&)>& accept = {});
  /// Removes and returns the riders left unmarked.
  std::vector<CatchObject> TakeUnmarked();
  const CatchObject* Find(uint64_t id) const;
  bool empty() const { return riders.empty(); }
  /// Riders whose body still exists.
  int LiveCount() const;
};

/// Puts a rider back under its recorded parent, keeping its world placement; under `fallback` when that
/// parent is gone. Nothing when its body is gone.
void HandBack(const CatchObject& rider, engine::Transform* fallback);
/// A transform that rides a catcher platform: it or one above it carries a catcher.
bool IsCatcherTransform(const engine::Transform* transform);

}  // namespace game
