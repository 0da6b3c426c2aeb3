/*
 * Runs two motions at once: blocks slide between a shared centre and their laid-out places, while
 * the platform travels back and forth between two world points. OnCreate fixes the points and the
 * speed, OnStart records the places and sets the first pose, and after a delay a routine starts
 * the first spread and the first travel together. From then on each finished travel schedules the
 * next, and a finished spread reports through the collider's tween. The layout methods at the end
 * build the block list and the collider that this relies on.
 */
#include "game/level/mechanisms/spread_platform.h"

#include <glm/geometric.hpp>

#include "engine/render/renderers.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"

namespace game {

namespace {

/// Below this distance a travel has no direction.
constexpr float kMinDistance = 1e-5f;
constexpr glm::vec2 kEvenOffset{0.5f, 0};

}  // namespace

void ObjectPlatformScaleUpDown::OnCreate() {
  const engine::Transform& t = transform();
  // Both ends are stored in world space, because a target kept relative to the platform would move
  // along with it.
  m_worldNodes = {t.position(), glm::vec3(t.TransformPoint(glm::vec2(endPosition)), t.position().z)};
  m_targetIndex = 1;
  m_distance = glm::distance(m_worldNodes[0], m_worldNodes[1]);
  // A travel of 6 units in 2 seconds gives speed 3; a time of zero gives 0 and avoids the
  // division.
  m_moveSpeed = m_moveTime > 0 ? m_distance / m_moveTime : 0;
}

void ObjectPlatformScaleUpDown::OnStart() {
  // The places must be recorded before the blocks are pulled to the centre below. An empty slot
  // gets a placeholder, so indices keep matching those of `blocks`.
  m_blockOutPositions.clear();
  for (const auto& block : blocks)
    m_blockOutPositions.push_back(block ? block->transform().localPosition() : glm::vec3(0));
  if (!m_firstScaleUp) {
    for (const auto& block : blocks) {
      if (block) block->transform().SetLocalPosition(glm::vec3(0));
    }
    if (m_box) m_box->SetSize({1, 1});
  }
  if (BlockCount() % 2 == 0 && m_box) m_box->SetOffset(m_firstScaleUp ? kEvenOffset : glm::vec2(0));
  StartRoutine(DelayFirstScale());
}

engine::Routine ObjectPlatformScaleUpDown::DelayFirstScale() {
  co_await engine::Seconds(m_firstScaleDelay);
  if (m_firstScaleUp)
    SpreadIn(0);
  else
    SpreadOut(0);
  Move(0);
}

void ObjectPlatformScaleUpDown::SpreadOut(float delayTime) { Spread(true, delayTime); }
void ObjectPlatformScaleUpDown::SpreadIn(float delayTime) { Spread(false, delayTime); }

void ObjectPlatformScaleUpDown::Spread(bool out, float delayTime) {
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!blocks[i]) continue;
    // A block without a recorded place goes to the centre even when spreading out.
    const glm::vec3 to = out && i < m_blockOutPositions.size() ? m_blockOutPositions[i] : glm::vec3(0);
    Tweens()
        .LocalMove(&blocks[i]->transform(), to, m_scaleTime)
        .SetDelay(delayTime)
        .SetEase(engine::Ease::Linear);
  }
  // The completion calls hang on the collider's tween, so without a collider the spread ends
  // without one.
  if (!m_box) return;
  engine::Ref<engine::BoxCollider> box = m_box;
  Tweens()
      .Vector2([box] { return box->size(); }, [box](glm::vec2 s) { box->SetSize(s); },
               out ? glm::vec2(static_cast<float>(BlockCount()), 1) : glm::vec2(1, 1), m_scaleTime)
      .SetDelay(delayTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, out] { out ? SpreadOutComplete() : SpreadInComplete(); });
  // An even row reaches one block further right, so its centre moves too. Four blocks halfway out
  // cover -1 to 1.5, just as a collider of width 2.5 at offset 0.25 does.
  if (BlockCount() % 2 == 0) {
    Tweens()
        .Vector2([box] { return box->offset(); }, [box](glm::vec2 o) { box->SetOffset(o); },
                 out ? kEvenOffset : glm::vec2(0), m_scaleTime)
        .SetDelay(delayTime)
        .SetEase(engine::Ease::Linear);
  }
}

void ObjectPlatformScaleUpDown::Move(float delayTime) {
  if (m_targetIndex > 1) m_targetIndex = 0;
  const glm::vec3 target = m_worldNodes[m_targetIndex];
  const glm::vec3 from = transform().position();
  const glm::vec2 gap = glm::vec2(target - from);
  const float length = glm::length(gap);
  // The direction is taken from where the platform really is, not from the last node, and is zero
  // when it already stands on the target.
  const glm::vec2 direction = length > kMinDistance ? gap / length : glm::vec2(0);
  // This value just gives the tween something to run on for m_moveTime; the platform itself is
  // moved by the velocity set in OnUpdate.
  m_moveValue = m_rigibody ? glm::vec3(m_rigibody->position(), 0) : glm::vec3(glm::vec2(from), 0);
  Tweens()
      .Vector3([this] { return m_moveValue; }, [this](glm::vec3 v) { m_moveValue = v; }, target, m_moveTime)
      .SetDelay(delayTime)
      .SetEase(engine::Ease::Linear)
      .OnUpdate([this, direction] {
        if (m_rigibody) m_rigibody->SetVelocity(m_moveSpeed * direction);
      })
      .OnComplete([this] { MoveComplete(); });
}

void ObjectPlatformScaleUpDown::MoveComplete() {
  ++m_targetIndex;
  Move(m_scaleDuration);
  // Without this the body would keep its velocity and drift through the pause of m_scaleDuration
  // before the next travel.
  if (m_rigibody) m_rigibody->SetVelocity({0, 0});
}

// ---- Layout ----

void ObjectPlatformScaleUpDown::AddBlock() {
  if (!m_blockPrefab || !m_blockContainer) return;
  // The new block goes into the last slot, so the caller appends an empty one first, as
  // UpdateQuantity does; just an empty list gets its slot here. The third block is named
  // "block-2".
  if (blocks.empty()) blocks.emplace_back();
  engine::Object& block = world().Instantiate(*m_blockPrefab, m_blockContainer.get());
  block.SetActive(true);
  block.SetName("block-" + std::to_string(blocks.size() - 1));
  blocks.back() = &block;
}

void ObjectPlatformScaleUpDown::RemoveBlock() {
  if (blocks.empty()) return;
  if (blocks.back()) world().DestroyImmediate(*blocks.back());
  blocks.pop_back();
}

void ObjectPlatformScaleUpDown::RemoveAllBlocks() {
  for (auto& block : blocks) block = nullptr;
  // Every child of the container goes, listed or not. The loop waits for the child count to fall,
  // so the destruction has to be immediate: a deferred one would never let it end.
  if (!m_blockContainer) return;
  while (m_blockContainer->childCount() > 0) world().DestroyImmediate(m_blockContainer->GetChild(0).object());
}

void ObjectPlatformScaleUpDown::UpdateAllBlocksPosition() {
  const int n = BlockCount();
  for (int i = 0; i < n; ++i) {
    if (!blocks[i]) continue;
    // Blocks alternate right and left of the first: indices 0 to 4 give 0, 1, -1, 2, -2. The
    // sorting order falls with the index, so the centre block has the highest.
    const int x = i == 0 ? 0 : (i % 2 == 1 ? i / 2 + 1 : -(i / 2));
    blocks[i]->transform().SetLocalPosition(glm::vec3(static_cast<float>(x), 0, 0));
    if (auto* sprite = blocks[i]->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = n - i;
  }
}

void ObjectPlatformScaleUpDown::UpdateColliderSize() {
  if (!m_box) return;
  m_box->SetSize({static_cast<float>(BlockCount()), 1});
  // Four blocks stand at -1 to 2, whose middle is 0.5; an odd row is centred on 0.
  m_box->SetOffset(BlockCount() % 2 == 0 ? kEvenOffset : glm::vec2(0));
}

void ObjectPlatformScaleUpDown::UpdateQuantity() {
  RemoveAllBlocks();
  blocks.clear();
  for (int i = 0; i < m_quantity; ++i) {
    blocks.emplace_back();
    AddBlock();
  }
  // Positions and collider depend on the final count, so both wait until the list is full.
  UpdateAllBlocksPosition();
  UpdateColliderSize();
}

}  // namespace game
