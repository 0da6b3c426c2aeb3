#pragma once
// Saws and fire sticks. A saw's blade travels back and forth along a path of world points and hurts what
// it touches; the blade's child component holds the family's rules. A fire stick is a bar of fire turning
// about its pivot that costs the hero a heart when it sweeps over him.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "game/core/state/run_records.h"

namespace game {

/// The blade's travel, alike in both families.
class ObjectSawBase : public engine::Component {
 public:
  static constexpr int kPathResolution = 10;

  std::vector<glm::vec3> m_path;         ///< World positions; empty: the blade stays.
  float m_moveTime = 4;                  ///< Seconds of one pass from the first point to the last.
  engine::Ref<engine::Transform> m_saw;  ///< The blade.
  float m_firstDelay = 0;                ///< Seconds before the blade starts.
  FIELDS(m_path, m_moveTime, m_saw, m_firstDelay)

  const std::vector<glm::vec3>& GetPath() const { return m_path; }
  /// Sets one point of the path (out of range: nothing).
  void UpdatePath(glm::vec3 point, int index);

 protected:
  void OnStart() override { StartRoutine(IMove()); }
  /// The blade is another object: its travel goes with the saw.
  void OnDestroy() override;

 private:
  engine::Routine IMove();
};

class ObjectSaw : public ObjectSawBase {
 public:
  static constexpr int kDefaultHealthReduce = 20;  ///< Every heart.

  int m_healthReduce = kDefaultHealthReduce;
  FIELDS(m_healthReduce)

  int GetDamage() const { return m_healthReduce; }
};

class STObjectSaw : public ObjectSawBase {
 public:
  int m_playerDamage = 20;
  int m_monsterDamage = 10;
  FIELDS(m_playerDamage, m_monsterDamage)

  int GetDamage(bool toPlayer) const { return toPlayer ? m_playerDamage : m_monsterDamage; }
};

class ObjectSawChild : public engine::Component {
 public:
  engine::Ref<ObjectSaw> m_object;
  FIELDS(m_object)

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

class STObjectSawChild : public engine::Component {
 public:
  engine::Ref<STObjectSaw> m_object;
  FIELDS(m_object)

 protected:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::shared_ptr<DamageDealerInfo> m_damageDealerInfor;
};

class ObjectFireStick : public engine::Component {
 public:
  bool m_clockwise = false;
  float m_duration = 5;                         ///< Seconds of one full turn.
  engine::Ref<engine::SpriteRenderer> m_stick;  ///< The bar, drawn by size from the pivot outward.
  engine::Ref<engine::BoxCollider> m_collider;  ///< The bar's trigger.
  FIELDS(m_clockwise, m_duration, m_stick, m_collider)
  METHODS(OnTrigger, UpdateSize)

  /// The bar's contact relay: the hero entering it loses a heart.
  void OnTrigger(engine::Ref<engine::Collider> other);
  /// Sets the bar's length and fits its trigger over it, from the pivot outward.
  void UpdateSize(float length);

 protected:
  void OnStart() override;

 private:
  engine::Ref<engine::Tween> m_tweener;
};

}  // namespace game
