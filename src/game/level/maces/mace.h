#pragma once
// A mace: a heavy head on a chain that drops along its own down direction onto the ground below, rests
// there and rises again. It drops after a warning when the hero enters its watch area (the trigger box on
// its root) and keeps cycling while he stays; with a trigger key it ignores the hero and drops, without
// warning, each time the key fires while it rests at the top.
//
// Both families share this mechanism (MaceBase); they differ in what the head does on contact:
// ObjectMace / ObjectMaceChild cost the hero hearts and kill older monsters through their weak point;
// STObjectMace / STObjectMaceChild hit the hero and monsters with hit points.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/core/state/run_records.h"

namespace game {

class MaceBase : public engine::Component {
 public:
  /// The warning shake of a mace that always shakes.
  static constexpr float kShakeSeconds = 0.1f;
  static constexpr glm::vec3 kShakeStrength{0.15f, 0, 0};
  /// The chain reaches this far above the head's top position.
  static constexpr float kChainExtra = 2;

  float m_timeWaitStart = 2;  ///< Seconds of warning between the hero's entering and the drop.
  float m_timeMove = 2;       ///< Seconds of the drop, and of the rise.
  float m_timeWaitEnd = 2;    ///< Seconds on the ground; below 0 it never rises.
  std::string m_triggerKey;   ///< Drops at this key; "" drops for the hero in the watch area.
  engine::Ease m_ease = engine::Ease::Unset;       ///< Of the drop; the rise mirrors it.
  engine::Ref<engine::Transform> m_body;           ///< The head, with a box collider.
  engine::Ref<engine::SpriteRenderer> m_line;      ///< The chain, drawn by size.
  engine::LayerMask m_layer;                       ///< What counts as ground below the head.
  engine::Asset<engine::AudioClip> m_audioOpen;    ///< Loops while the head travels.
  engine::Asset<engine::AudioClip> m_audioActive;  ///< The impact.
  bool m_alwaysShake = false;  ///< Shakes while it warns, shakes the camera at every drop, pushes nothing.
  FIELDS(m_timeWaitStart, m_timeMove, m_timeWaitEnd, m_triggerKey, m_ease, m_body, m_line, m_layer,
         m_audioOpen, m_audioActive, m_alwaysShake)
  METHODS(MoveByTrigger)

  bool AlwaysShake() const { return m_alwaysShake; }
  void OnTrigger(std::string_view key, bool state, engine::Ref<engine::Object> source);
  /// Drops once and stays down: a tween of its own that has no rise.
  void MoveByTrigger();
  void Move();

  bool resting() const { return m_stop; }
  glm::vec2 startPos() const { return m_startPos; }
  glm::vec2 endPos() const { return m_endPos; }

 protected:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Tween& DropTween();
  void UpdateChain();
  void OnBottom();
  void OnTop();
  void PlayTravelSound();
  void StopTravelSound();
  engine::Routine WaitStart();
  engine::Routine WaitEnd();

  glm::vec2 m_startPos{0, 0};
  glm::vec2 m_endPos{0, 0};
  float m_range = 0;
  engine::Ref<engine::Tween> m_tween;
  bool m_shake = false;
  engine::Ref<engine::Object> m_sound;
  bool m_stop = false;
  engine::Ref<engine::Tween> m_hShakeTween;
  glm::vec3 m_restPosition{0};  ///< The root's place, which the warning shake leaves it at.
  bool m_activeByTrigger = false;
};

/// The heart family's mace.
class ObjectMace : public MaceBase {
 public:
  int m_healthReduce = 20;
  FIELDS(m_healthReduce)
  int GetDamage() const { return m_healthReduce; }
};

/// The hit-point family's mace.
class STObjectMace : public MaceBase {
 public:
  int m_playerDamage = 20;   ///< Damage to the hero.
  int m_monsterDamage = 10;  ///< Damage to monsters.
  FIELDS(m_playerDamage, m_monsterDamage)
  int GetDamage(bool toPlayer) const { return toPlayer ? m_playerDamage : m_monsterDamage; }
};

/// The head's pushing effector is switched off under a mace that always shakes.
void QuietHeadEffector(engine::Object& head, const MaceBase* parent);

/// The heart family's head: costs the hero `m_damage` hearts and kills older monsters through their weak
/// point.
class ObjectMaceChild : public engine::Component {
 public:
  engine::Ref<ObjectMace> m_parent;
  int m_damage = 1;
  FIELDS(m_parent, m_damage)

 protected:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

/// The hit-point family's head: hits the hero and monsters with its parent's damage.
class STObjectMaceChild : public engine::Component {
 public:
  engine::Ref<STObjectMace> m_parent;
  FIELDS(m_parent)

  const std::shared_ptr<DamageDealerInfo>& record() const { return m_damageDealerInfor; }

 protected:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::shared_ptr<DamageDealerInfo> m_damageDealerInfor;
};

}  // namespace game
