/*
 * Finds what rests on a moving platform at each physics step and carries it until it leaves. Both
 * ways of scanning clear the marks of known riders first, then mark those still standing, take in
 * new ones and hand back the rest. The line catchers cast a line and keep their own list; the
 * contact catcher leaves the marking to a RiderScan fed by its rigid body. A rider's record holds
 * the parent it had at boarding, which is what the hand-back relies on.
 */
#include "game/level/platforms/catchers.h"

#include <algorithm>
#include <any>

#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"

namespace game {

// ---- The line catchers ----

void LineCatcher::OnCreate() { m_collider = GetComponent<engine::Collider>(); }

// Looks at the direct parent alone. A body without a parent, or one already under this catcher's
// own transform, may be taken.
bool LineCatcher::UnderOtherCatcher(const engine::Transform& body) const {
  const engine::Transform* parent = body.parent();
  if (!parent || parent == &transform()) return false;
  return parent->object().GetComponent<PlatformCatcher>() != nullptr;
}

void LineCatcher::OnFixedUpdate() {
  if (!m_collider) return;
  for (CatchObject& r : m_objects) r.marked = false;
  const engine::Bounds bounds = m_collider->bounds();
  const float y = bounds.max().y + kLineLift;
  for (const engine::RaycastHit& hit :
       engine::Physics::LinecastAll({bounds.min().x, y}, {bounds.max().x, y}, m_layerMask)) {
    engine::Rigidbody* body = hit.rigidbody();
    if (!body) continue;
    const uint64_t id = body->id();
    auto known =
        std::find_if(m_objects.begin(), m_objects.end(), [id](const CatchObject& r) { return r.id == id; });
    // A bound of 0.9 lets the normal lean almost 26 degrees from straight down. A known rider hit
    // at a greater lean is dropped here at once, without waiting for the unmarked pass below.
    if (glm::dot(hit.normal, glm::vec2(0, -1)) > kMinDownDot) {
      // Skipped without a mark, so a body still in the list is let go at the end of this step.
      if (UnderOtherCatcher(body->transform())) continue;
      if (known != m_objects.end()) {
        known->marked = true;
        continue;
      }
      // Read before Board changes it, or the record would name the platform as the parent to go
      // back to. The fourth value notes that there was no parent at all.
      engine::Transform* parent = body->transform().parent();
      m_objects.push_back({id, body, parent, parent == nullptr, true});
      Board(m_objects.back());
    } else if (known != m_objects.end()) {
      // Copied first, because erasing the entry invalidates the iterator.
      const CatchObject rider = *known;
      m_objects.erase(known);
      Leave(rider);
    }
  }
  std::vector<CatchObject> left;
  for (const CatchObject& r : m_objects) {
    if (!r.marked) left.push_back(r);
  }
  // The list is trimmed before Leave runs, so its messages and re-parenting work on copies and
  // find the leavers already forgotten.
  std::erase_if(m_objects, [](const CatchObject& r) { return !r.marked; });
  for (const CatchObject& r : left) Leave(r);
}

void LineCatcher::Board(CatchObject& rider) {
  engine::Object& body = rider.rigidbody->object();
  if (body.CompareTag(GameTag::PLAYER)) {
    // The hero takes no parent from these platforms: the message finds no receiver and that is all.
    body.SendMessage(kSetParentMessage, std::any(m_rootTransform), false);
    return;
  }
  if (m_rootTransform) body.transform().SetParent(m_rootTransform.get(), true);
}

void LineCatcher::Leave(const CatchObject& rider) {
  if (!rider.rigidbody) return;  // gone while riding: simply forgotten
  engine::Object& body = rider.rigidbody->object();
  if (body.CompareTag(GameTag::PLAYER)) {
    body.SendMessage(kSetParentMessage, std::any(rider.parent), false);
    return;
  }
  HandBack(rider, transform().parent());
}

void LineCatcher::RemovePlayer() {
  std::vector<CatchObject> players;
  for (const CatchObject& r : m_objects) {
    if (r.rigidbody && r.rigidbody->object().CompareTag(GameTag::PLAYER)) players.push_back(r);
  }
  std::erase_if(m_objects, [](const CatchObject& r) {
    return r.rigidbody && r.rigidbody->object().CompareTag(GameTag::PLAYER);
  });
  for (const CatchObject& r : players) Leave(r);
}

// Without the base call m_collider would stay null and the scan would return at once.
void SpriteShapeCatcher::OnCreate() {
  LineCatcher::OnCreate();
  m_poly = GetComponent<engine::PolygonCollider>();
}

int SpriteShapeCatcher::TempName(glm::vec3 point) const {
  if (!m_poly) return -1;
  const engine::Transform& t = m_poly->transform();
  std::vector<glm::vec2> corners;
  for (glm::vec2 p : m_poly->points()) corners.push_back(t.TransformPoint(p + m_poly->offset()));
  const glm::vec2 at(point);
  int best = -1;
  float bestArea = kMaxArea;
  for (size_t i = 0; i < corners.size(); ++i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    const float length = glm::distance(a, b);
    // An edge is a candidate when the point lies closer to both its ends than the edge is long.
    if (glm::distance(a, at) >= length || glm::distance(b, at) >= length) continue;
    const glm::vec2 ab = b - a, ap = at - a;
    // Half the cross product is the area of the triangle with the point. For a (0,0), b (4,0) and
    // the point (1,2) it is 4. Of two edges equally far away the shorter has the smaller area and
    // wins; on a tie the earlier index stays.
    const float area = std::abs(ab.x * ap.y - ab.y * ap.x) * 0.5f;
    if (area < bestArea) {
      bestArea = area;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// ---- The contact catcher ----

void STPlatformCatcher::OnCreate() {
  m_rigidbody = GetComponent<engine::Rigidbody>();
  // A hero revived at a checkpoint rides no more: the revive puts him there, wherever the platform goes.
  Listen(GameController::buffHeartEvent, [this](glm::vec2) { RemovePlayer(); });
}

void STPlatformCatcher::OnFixedUpdate() {
  if (m_rigidbody) Catch(*m_rigidbody);
}

void STPlatformCatcher::Catch(engine::Rigidbody& rb) {
  // Begin, Mark and TakeUnmarked belong in this order: what the marking passes over is what the
  // last loop hands back.
  m_objects.Begin();
  const auto free = [](engine::Rigidbody& other) {
    return other.object().GetComponentInParent<STPlatformCatcher>() == nullptr;
  };
  for (const CatchObject& rider : m_objects.Mark(rb, m_contactFilter, kMinDownDot, free)) {
    rider.rigidbody->transform().SetParent(&transform(), true);
  }
  for (const CatchObject& rider : m_objects.TakeUnmarked()) HandBack(rider, transform().parent());
}

void STPlatformCatcher::RemovePlayer() {
  for (const CatchObject& r : m_objects.riders) {
    if (r.rigidbody && r.rigidbody->object().CompareTag(GameTag::PLAYER)) HandBack(r, transform().parent());
  }
  std::erase_if(m_objects.riders, [](const CatchObject& r) {
    return r.rigidbody && r.rigidbody->object().CompareTag(GameTag::PLAYER);
  });
}

}  // namespace game
