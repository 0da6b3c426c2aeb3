/*
 * Keeps the list of bodies standing on a platform up to date and gives them back to their old
 * parents. A scan runs in a fixed order: Begin clears the marks, Mark sets them from the current
 * contacts and records newcomers, and TakeUnmarked removes whoever was not seen. Without Begin,
 * old marks would stay set and departed riders would never be returned.
 */
#include "game/level/platforms/riders.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/level/platforms/catchers.h"

namespace game {

void RiderScan::Begin() {
  std::erase_if(riders, [](const CatchObject& r) { return !r.rigidbody; });
  for (CatchObject& r : riders) r.marked = false;
}

std::vector<CatchObject> RiderScan::Mark(const engine::Rigidbody& own, const engine::ContactFilter& filter,
                                         float minDot,
                                         const std::function<bool(engine::Rigidbody&)>& accept) {
  std::vector<CatchObject> boarded;
  for (const engine::ContactPoint& contact : own.GetContacts(filter)) {
    engine::Rigidbody* other = contact.otherRigidbody;
    if (!other || other == &own || other->bodyType == engine::BodyType::Static) continue;
    if (!contact.otherCollider || !own.IsTouching(*contact.otherCollider)) continue;
    // A contact from straight above scores 1 and one against a vertical side scores 0, so a minDot
    // of 0.7 admits normals up to about 45 degrees off vertical.
    if (glm::dot(contact.normal, glm::vec2(0, -1)) <= minDot) continue;
    const uint64_t id = other->id();
    auto known =
        std::find_if(riders.begin(), riders.end(), [id](const CatchObject& r) { return r.id == id; });
    // A body often touches at several points; the later ones end here, so it boards once and
    // `accept` is not asked again.
    if (known != riders.end()) {
      known->marked = true;
      continue;
    }
    if (accept && !accept(*other)) continue;
    // The parent is read at boarding, so a caller must reparent a rider only after Mark has
    // recorded it.
    engine::Transform* parent = other->transform().parent();
    CatchObject rider{id, other, parent, parent == nullptr, true};
    riders.push_back(rider);
    boarded.push_back(rider);
  }
  return boarded;
}

std::vector<CatchObject> RiderScan::TakeUnmarked() {
  std::vector<CatchObject> left;
  for (const CatchObject& r : riders) {
    if (!r.marked) left.push_back(r);
  }
  std::erase_if(riders, [](const CatchObject& r) { return !r.marked; });
  return left;
}

// The pointer leads into `riders` and holds only until that list changes.
const CatchObject* RiderScan::Find(uint64_t id) const {
  auto it = std::find_if(riders.begin(), riders.end(), [id](const CatchObject& r) { return r.id == id; });
  return it == riders.end() ? nullptr : &*it;
}

int RiderScan::LiveCount() const {
  return static_cast<int>(std::count_if(riders.begin(), riders.end(),
                                        [](const CatchObject& r) { return static_cast<bool>(r.rigidbody); }));
}

void HandBack(const CatchObject& rider, engine::Transform* fallback) {
  if (!rider.rigidbody) return;
  // atRoot is tested first because a rider from the root also has no parent, and would otherwise
  // land under the fallback.
  engine::Transform* parent = rider.atRoot ? nullptr : rider.parent ? rider.parent.get() : fallback;
  rider.rigidbody->transform().SetParent(parent, true);
}

bool IsCatcherTransform(const engine::Transform* transform) {
  if (!transform) return false;
  const engine::Object& o = transform->object();
  return o.GetComponentInParent<STPlatformCatcher>() || o.GetComponentInParent<PlatformCatcher>() ||
         o.GetComponentInParent<SpriteShapeCatcher>();
}

}  // namespace game
