/*
 * Moves islands along a path of waypoints and lays out the row they belong to. Layout spreads the
 * islands evenly over the path and stores for each the index of the leg it stands on; at start
 * that index tells the island which waypoint to head for. From then on each island moves itself
 * after the regular update, leg by leg, and at the end either travels back to the first waypoint
 * or shakes and jumps there. Separate helpers draw a platform's waypoints as a line and dots.
 */
#include "game/level/platforms/islands.h"

#include <cmath>

#include "engine/render/lines.h"
#include "engine/render/renderers.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/level/platforms/catchers.h"
#include "game/level/platforms/tween_platform.h"
#include "game/level/platforms/waypoint_platform.h"

namespace game {

namespace {

/// Closer than this, two points give no direction.
constexpr float kMinLength = 1e-5f;

// Takes the first child until none is left. This ends only because the destruction is immediate
// and the count falls at each turn.
void DestroyChildren(engine::Transform& container) {
  while (container.childCount() > 0) container.world().DestroyImmediate(container.GetChild(0).object());
}

}  // namespace

// ---- The row ----

std::vector<glm::vec3> ObjectInfinityIsland::WorldNodes() const {
  std::vector<glm::vec3> nodes;
  const float z = transform().position().z;
  // The transform applies to x and y alone; z is just added. In a row at z 2, a node with z 1 ends
  // at 3 whatever the row's scale.
  for (const glm::vec3& node : localNodes)
    nodes.emplace_back(transform().TransformPoint(glm::vec2(node)), z + node.z);
  return nodes;
}

// Taken once at creation, before OnStart sends the islands on their way; moving the row later does
// not update this copy.
void ObjectInfinityIsland::OnCreate() { m_worldNodes = WorldNodes(); }

void ObjectInfinityIsland::OnStart() {
  for (size_t i = 0; i < islands.size(); ++i) {
    if (!islands[i]) continue;
    auto* island = islands[i]->GetComponent<ObjectIslandInfinityChild>();
    // An island without a stored index starts from waypoint 0.
    if (island) island->Init(*this, i < childStartIndexs.size() ? childStartIndexs[i] : 0);
  }
}

void ObjectInfinityIsland::UpdateAllIslandPos() {
  const std::vector<glm::vec3> nodes = WorldNodes();
  if (nodes.empty() || islands.empty()) return;
  std::vector<float> lengths;
  float total = 0;
  for (size_t i = 0; i + 1 < nodes.size(); ++i) {
    lengths.push_back(glm::distance(nodes[i], nodes[i + 1]));
    total += lengths.back();
  }
  const size_t n = islands.size();
  childStartIndexs.resize(n, 0);
  for (size_t j = 0; j < n; ++j) {
    // Each island sits in the middle of its equal share of the path. Legs of 4 and 6 with five
    // islands give 1, 3, 5, 7 and 9. The third, at 5, lies past the first leg, so it gets index 1
    // and stands 1 along the second.
    const float along = (static_cast<float>(j) + 0.5f) * total / static_cast<float>(n);
    float before = 0;
    for (size_t k = 0; k < lengths.size(); ++k) {
      // The last leg accepts whatever is left, so a rounding error in the sums cannot leave an
      // island without a place.
      if (before + lengths[k] < along && k + 1 < lengths.size()) {
        before += lengths[k];
        continue;
      }
      childStartIndexs[j] = static_cast<int>(k);
      const glm::vec3 d = nodes[k + 1] - nodes[k];
      const glm::vec3 unit = glm::length(d) > kMinLength ? glm::normalize(d) : glm::vec3(0);
      if (islands[j]) islands[j]->transform().SetPosition(nodes[k] + unit * (along - before));
      break;
    }
  }
  UpdateRopes();
}

void ObjectInfinityIsland::UpdateRopes() {
  if (!m_ropeContainer) return;
  // Old ropes go first, so repeated calls do not pile them up. Without a rope template the
  // container simply ends up empty.
  DestroyChildren(*m_ropeContainer);
  if (!m_rope) return;
  const std::vector<glm::vec3> nodes = WorldNodes();
  for (size_t i = 0; i + 1 < nodes.size(); ++i) {
    const glm::vec2 from(nodes[i]), to(nodes[i + 1]);
    const glm::vec2 d = to - from;
    engine::Object& rope = world().Instantiate(*m_rope, m_ropeContainer.get());
    rope.SetActive(true);
    if (auto* sprite = rope.GetComponent<engine::SpriteRenderer>())
      sprite->size = {glm::length(d), kRopeHeight};
    // The arc cosine gives 0 to 180 degrees and cannot tell up from down, so the sign of y
    // decides. A leg along (1,-1) gives 45 and is turned to -45. A leg without length counts as
    // pointing right.
    const float angle = glm::degrees(std::acos(glm::length(d) > kMinLength ? glm::normalize(d).x : 1.0f));
    rope.transform().SetRotation(d.y > 0 ? angle : -angle);
    rope.transform().SetPosition(glm::vec3(from, 0));
    rope.transform().SetLocalScale(glm::vec3(1));
  }
}

void ObjectInfinityIsland::AddIsland() {
  if (!m_child || !m_islandContainer) return;
  // Fills the last slot rather than adding one, except when the list is empty. BuildRow therefore
  // appends an empty slot before each call.
  if (islands.empty()) islands.emplace_back();
  engine::Object& island = world().Instantiate(m_child->object(), m_islandContainer.get());
  island.SetActive(true);
  island.SetName("island-" + std::to_string(islands.size() - 1));
  islands.back() = &island;
}

// Destroys the last island's object; its slot and start index stay in their lists.
void ObjectInfinityIsland::RemoveIsland() {
  if (islands.empty() || !islands.back()) return;
  world().DestroyImmediate(*islands.back());
}

void ObjectInfinityIsland::UpdateStartEndPos() {
  if (localNodes.empty()) return;
  if (startPoint) startPoint->SetLocalPosition(localNodes.front());
  if (endPoint) endPoint->SetLocalPosition(localNodes.back());
}

void ObjectInfinityIsland::RemoveAllIslands() {
  // The references are cleared before the objects go. The lists keep their length here, and
  // BuildRow empties them itself.
  for (auto& island : islands) island = nullptr;
  for (int& index : childStartIndexs) index = 0;
  if (m_islandContainer) DestroyChildren(*m_islandContainer);
}

int ObjectInfinityIsland::GetIslandAmount() const {
  // Counts what is in the container, not the slots of the list, which may be empty.
  return m_islandContainer ? m_islandContainer->childCount() : 0;
}

void ObjectInfinityIsland::BuildRow() {
  // A count of zero or less leaves the present row untouched.
  if (islandCount <= 0) return;
  RemoveAllIslands();
  islands.clear();
  childStartIndexs.clear();
  for (int k = 0; k < islandCount; ++k) {
    islands.emplace_back();
    childStartIndexs.push_back(0);
    AddIsland();
  }
  UpdateStartEndPos();
  // Comes after the loop because the spacing divides the path by the final number of islands.
  UpdateAllIslandPos();
}

// ---- One island ----

void ObjectIslandInfinityChild::OnCreate() {
  m_rigidbody = GetComponent<engine::Rigidbody>();
  if (engine::Transform* gear = transform().Find(kGearName))
    m_gearAnimation = gear->object().GetComponent<engine::Motion>();
}

void ObjectIslandInfinityChild::Init(ObjectInfinityIsland& parent, int startIndex) {
  m_parent = &parent;
  m_speed = parent.islandSpeed;
  m_path = parent.worldNode();
  m_passedIndex = startIndex;
  // The layout may have put the island partway along its leg, so it heads for that leg's end.
  m_targetIndex = startIndex + 1;
  UpdateMoveDirection(m_passedIndex, m_targetIndex);
  m_moving = true;
  PlayGear(true);
}

void ObjectIslandInfinityChild::UpdateMoveDirection(int startIndex, int targetIndex) {
  const int n = static_cast<int>(m_path.size());
  // An index off the path gives no direction, which leaves the island standing instead of reading
  // past the end.
  if (startIndex < 0 || targetIndex < 0 || startIndex >= n || targetIndex >= n) {
    m_moveDirection = glm::vec3(0);
    return;
  }
  const glm::vec3 d = m_path[static_cast<size_t>(targetIndex)] - m_path[static_cast<size_t>(startIndex)];
  m_moveDirection = glm::length(d) < kMinLength ? glm::vec3(0) : glm::normalize(d);
}

bool ObjectIslandInfinityChild::Reached(glm::vec3 from, glm::vec3 to) const {
  // Read without a range check; OnLateUpdate has made one before it calls this.
  const glm::vec3 target = m_path[static_cast<size_t>(m_targetIndex)];
  if (glm::distance(to, target) < kArriveDistance) return true;
  // A long frame may carry the island past the waypoint: that is arriving too.
  return glm::dot(target - from, target - to) < 0;
}

void ObjectIslandInfinityChild::OnLateUpdate() {
  if (!m_moving || m_targetIndex < 0 || m_targetIndex >= static_cast<int>(m_path.size())) return;
  engine::Transform& t = transform();
  const glm::vec3 from = t.position();
  const glm::vec3 step = m_moveDirection * m_speed * engine::Time::deltaTime();
  t.SetPosition(from + glm::vec3(t.TransformDirection(glm::vec2(step)), step.z));
  if (!Reached(from, t.position())) return;
  // Stopped by default: TargetNextPoint starts the island again when there is a leg to travel, and
  // leaves it standing during the shake.
  m_moving = false;
  // Snapping to the waypoint keeps overshoot from adding up, as the next direction is worked out
  // from waypoint to waypoint.
  t.SetPosition(m_path[static_cast<size_t>(m_targetIndex)]);
  TargetNextPoint();
}

void ObjectIslandInfinityChild::TargetNextPoint() {
  m_passedIndex = m_targetIndex;
  ++m_targetIndex;
  const int n = static_cast<int>(m_path.size());
  if (m_targetIndex < n) {
    UpdateMoveDirection(m_passedIndex, m_targetIndex);
    m_moving = true;
    return;
  }
  if (m_parent && m_parent->loop) {
    // The island travels the straight way from the last waypoint to the first, with its riders,
    // and does not jump.
    m_targetIndex = 0;
    UpdateMoveDirection(m_passedIndex, 0);
    m_moving = true;
    return;
  }
  // The indices already name the first leg, but m_moving stays false until VibrateComplete has put
  // the island there.
  m_passedIndex = 0;
  m_targetIndex = 1;
  PlayGear(false);
  Tweens()
      .ShakePosition(transform(), kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness, true)
      .OnComplete([this] { StartRoutine(VibrateComplete()); });
}

engine::Routine ObjectIslandInfinityChild::VibrateComplete() {
  // Must come before the jump, or the hero, a child of the island while he rides, would be taken
  // to the start of the path.
  if (auto* catcher = GetComponent<STPlatformCatcher>()) catcher->RemovePlayer();
  if (!m_path.empty()) transform().SetPosition(m_path.front());
  // The island rests at the start for a frame before it moves on.
  co_await engine::NextFrame();
  UpdateMoveDirection(0, 1);
  PlayGear(true);
  m_moving = true;
}

void ObjectIslandInfinityChild::PlayGear(bool play) {
  if (m_gearAnimation) m_gearAnimation->SetEnabled(play);
}

// ---- Path lines ----

std::vector<glm::vec3> ObjectIsland::Waypoints() const {
  auto* platform = GetComponent<WaypointMover>();
  return platform ? platform->worldNode() : std::vector<glm::vec3>{};
}

std::vector<glm::vec3> STObjectIsland::Waypoints() const {
  std::vector<glm::vec3> points;
  if (auto* platform = GetComponent<STMovingPlatform>()) {
    for (glm::vec2 p : platform->worldNodes()) points.emplace_back(p, 0);
  }
  return points;
}

void ObjectIsland::UpdateLine() { Draw(Waypoints()); }

void ObjectIsland::Draw(const std::vector<glm::vec3>& waypoints) {
  engine::Transform* parent = transform().parent();
  if (m_line) {
    // The line goes under the platform's parent, as the dots do, so it stays in place while the
    // platform moves.
    m_line->transform().SetParent(parent, false);
    m_line->SetActive(true);
    if (auto* line = m_line->GetComponent<engine::LineRenderer>()) {
      // Old points are dropped first, so a repeated call redraws the line instead of lengthening
      // it.
      line->positions.clear();
      for (const glm::vec3& p : waypoints) line->positions.emplace_back(p);
    }
  }
  if (!m_point) return;
  for (const glm::vec3& p : waypoints) {
    engine::Object& dot = world().Instantiate(*m_point, parent);
    dot.SetActive(true);
    dot.transform().SetPosition(p);
  }
}

}  // namespace game
