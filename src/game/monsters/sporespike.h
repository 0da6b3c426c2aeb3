#pragma once
// The spore walker: a plain walker whose death swells it into a damaging burst. Its death animation's event
// "explode" raises its contact damage, switches the blast collider on and grows the whole walker to
// `m_explodeRadius` times its size; once grown, its box hitter breaks boxes. The event "end" switches the
// blast collider off. The corpse hurts on contact until it goes.

#include "engine/physics/collider.h"
#include "game/monsters/plain_walker.h"

namespace game {

class STMonsterSporespike : public STMonsterPlainWalker {
 public:
  static constexpr const char* EVENT_EXPLODE = "explode";
  static constexpr const char* EVENT_END = "end";

  int m_explodeDamage = 30;    ///< Contact damage during the blast.
  float m_explodeRadius = 3;   ///< The blast's final size, as a factor of the walker's scale.
  float m_explodeTime = 0.5f;  ///< Seconds the blast takes to grow.
  engine::Ref<engine::CircleCollider> m_explodeCollider;  ///< Off until the blast.
  engine::Ref<engine::CircleCollider> m_boxHitter;        ///< On once the blast has grown.
  engine::Asset<engine::AudioClip> m_audioExplode;
  FIELDS(m_explodeDamage, m_explodeRadius, m_explodeTime, m_explodeCollider, m_boxHitter, m_audioExplode)

  float currentExplodeRadius() const { return m_currentExplodeRadius; }

  /// The base death; the corpse stops where it is.
  void Dead() override;

 protected:
  void OnCreate() override;

 private:
  void OnAnimEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
  void Explode();

  float m_currentExplodeRadius = 1;
};

}  // namespace game
