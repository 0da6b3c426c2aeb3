#pragma once
// The simplest walkers: they walk their platform at a constant speed, turn at walls and edges, never notice
// the hero and hurt only by contact. The spore walker and the undead wanderer build on this and differ only
// in how they die.

#include "engine/scene/layer_mask.h"
#include "game/monsters/frame/loop_sound.h"
#include "game/monsters/frame/walker.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterPlainWalker : public STObjectMonster {
 public:
  static constexpr const char* ANIM_WALK = "walk";

  float m_moveSpeed = 5;  ///< Units a second; 0 makes a standing walker (which still turns).
  int m_bodyDamage = 10;
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  engine::LayerMask m_groundLayer;
  engine::LayerMask m_wallLayer;
  engine::Asset<engine::AudioClip> m_audioWalk;  ///< Looped while walking.
  engine::Asset<engine::AudioClip> m_audioDead;
  FIELDS(m_moveSpeed, m_bodyDamage, m_bodyDamageDealer, m_groundLayer, m_wallLayer, m_audioWalk, m_audioDead)

  int direction() const { return m_walker.direction(); }

  void OnResumeAfterHit() override {}
  /// The base death; the walk stops.
  void Dead() override;
  /// The death effect, then the walker goes.
  void OnDeadFinish() override;
  /// Stops and loops "walk" in place.
  void PauseBehaviour() override;
  /// Faces the direction; nothing while the body is not simulated.
  void UpdateDirection(int direction);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnFixedUpdate() override;

  WalkerFrame m_walker;
  LoopSound m_soundWalk;
};

}  // namespace game
