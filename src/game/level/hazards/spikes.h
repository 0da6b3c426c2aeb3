#pragma once
// Spikes. A strip is a fixed row in two halves, each a trigger that hurts what enters it and an area
// effector that throws the hero off; the newer family's effector lets an immune hero be, so that he can
// stand on or cross the strip after a hit. A falling spike hangs above the ground, shivers when the hero
// passes under it, drops, and shatters on what it strikes. A thorn row is a line of breakable thorns, each
// hurting by contact until broken.

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"
#include "game/player/combat/interactive.h"

namespace game {

// ---- Strips ----

/// The strip's root, as both families lay it out.
class ObjectFlaxBase : public engine::Component {
 public:
  float m_width = 5;             ///< The strip's length, in world units.
  int m_forceMagnitude = 10000;  ///< The halves' push.
  engine::Ref<engine::BoxCollider> m_left, m_right;
  engine::Ref<engine::SpriteRenderer> m_item;  ///< The strip's picture, drawn by size.
  bool m_instantKill = false;
  FIELDS(m_width, m_forceMagnitude, m_left, m_right, m_item, m_instantKill)
  METHODS(ResizeWidth, UpdateForce)

  bool InstantKill() const { return m_instantKill; }
  /// Layout: each half half the width, side by side about the centre, and the picture as wide.
  void ResizeWidth();
  /// Layout: both halves push with m_forceMagnitude.
  void UpdateForce();
};

class ObjectFlax : public ObjectFlaxBase {
 public:
  int m_healthReduce = 20;
  FIELDS(m_healthReduce)

  int GetDamage() const { return m_healthReduce; }
};

class STObjectFlax : public ObjectFlaxBase {
 public:
  int m_playerDamage = 20;
  int m_monsterDamage = 10;
  FIELDS(m_playerDamage, m_monsterDamage)

  int GetDamage(bool toPlayer) const { return toPlayer ? m_playerDamage : m_monsterDamage; }
};

class ObjectFlaxChild : public engine::Component {
 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<ObjectFlax> m_flax;
};

class STObjectFlaxChild : public engine::Component {
 public:
  /// While the hero is immune the half's effector leaves him alone.
  void OnPlayerImmunity(bool active, bool fromHit);

 protected:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<STObjectFlax> m_flax;
  std::shared_ptr<DamageDealerInfo> m_damageDealerInfor;
  engine::Ref<engine::AreaEffector> m_areaEffector;
};

// ---- Falling spikes ----

/// The hanging spike: its watch area reaches down to the ground; the hero entering it makes it drop.
class ObjectFlaxFallBase : public engine::Component {
 public:
  float m_timeDelay = 0;  ///< Seconds of game time between the hero passing under and the drop.
  engine::Ref<engine::Rigidbody> m_bodyRigid;  ///< Kinematic until the drop.
  engine::Ref<engine::BoxCollider> m_bodyBox;  ///< The watch area below the spike.
  engine::LayerMask m_layerGround;
  engine::Asset<engine::AudioClip> m_audio;  ///< The drop.
  engine::Ref<engine::Transform> m_shake;    ///< Shivers while it is about to drop.
  FIELDS(m_timeDelay, m_bodyRigid, m_bodyBox, m_layerGround, m_audio, m_shake)

  bool IsFall() const { return m_fall; }

 protected:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine IDrop();
  bool m_fall = false;
};

class ObjectFlaxFall : public ObjectFlaxFallBase {
 public:
  int m_healthReduce = 20;
  FIELDS(m_healthReduce)

  int GetDamage() const { return m_healthReduce; }
};

class STObjectFlaxFall : public ObjectFlaxFallBase {
 public:
  int m_playerDamage = 20;
  int m_monsterDamage = 10;
  FIELDS(m_playerDamage, m_monsterDamage)

  int GetDamage(bool toPlayer) const { return toPlayer ? m_playerDamage : m_monsterDamage; }
};

/// The falling spike's tip: it shatters on what it strikes.
class ObjectFlaxFallTip : public engine::Component {
 public:
  engine::Ref<engine::Object> m_effectDead;  ///< The shatter effect; it needs a lifetime of its own.
  engine::Asset<engine::AudioClip> m_audio;  ///< The shatter.
  FIELDS(m_effectDead, m_audio)

 protected:
  /// Plays the shatter where the tip is and takes the whole spike away.
  void Shatter(engine::Object& spike);
  bool m_stop = false;
};

class ObjectFlaxFallChild : public ObjectFlaxFallTip {
 public:
  engine::Ref<ObjectFlaxFall> m_flax;
  FIELDS(m_flax)

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

class STObjectFlaxFallChild : public ObjectFlaxFallTip {
 public:
  engine::Ref<STObjectFlaxFall> m_flax;
  FIELDS(m_flax)

 protected:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::shared_ptr<DamageDealerInfo> m_damageDealerInfor;
};

// ---- Thorns ----

class ObjectThorn : public engine::Component {
 public:
  int m_damage = 10;
  int m_amount = 0;                     ///< Thorns that the layout makes.
  engine::Ref<engine::Object> m_thorn;  ///< One thorn: an ObjectThornChild with an STObjectDealDamage.
  std::vector<engine::Ref<engine::Object>> thorns;
  FIELDS(m_damage, m_amount, m_thorn, thorns)
  METHODS(SpawnThorn, RemoveAllThorn)

  /// Layout: m_amount thorns one unit apart from the row's origin.
  void SpawnThorn();
  /// Layout: forgets the thorns and destroys every child after the first.
  void RemoveAllThorn();

 protected:
  void OnStart() override;
};

class ObjectThornChild : public STObjectInteractive {
 public:
  static constexpr const char* ANIM_BROKEN = "idle2";

  engine::Ref<engine::Collider> m_collider;  ///< What hurts; off once broken.
  FIELDS(m_collider)

  void Dead() override;
  void OnDeadFinish() override;
};

}  // namespace game
