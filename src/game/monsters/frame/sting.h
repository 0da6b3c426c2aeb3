#pragma once
// The sting that short-reach stabbers share (the scorpion, the thornspike): on the attack animation's event
// the sting's hit box comes on for a moment while an impulse throws the monster forward, and after the
// attack a cooldown keeps the next sting back. A monster class keeps one as a member:
//
//   m_sting.BeginCooldown();                      // when the attack starts
//   m_sting.Lunge(*this, body, m_attack, ...);    // on the attack animation's event
//   m_sting.EndCooldownAfter(*this, seconds);     // when the attack animation completes
//
// Its routines run on the monster and end with it.

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace game {

/// A flag that holds from Begin until some seconds after EndAfter: an attack's or a dodge's cooldown.
class Cooldown {
 public:
  void Begin() { m_active = true; }
  /// The flag clears `seconds` later; a later call replaces a pending one.
  void EndAfter(engine::Component& owner, float seconds);
  bool active() const { return m_active; }

 private:
  engine::Routine IEnd(float seconds);

  engine::RoutineHandle m_end;
  bool m_active = false;
};

class StingFrame {
 public:
  /// The sting's reach: the hit box on for `seconds`, an impulse of `momentum` along `direction`, and the
  /// clip as a 2D sound when set.
  void Lunge(engine::Component& owner, engine::Rigidbody* body, const engine::Ref<engine::Object>& hitBox,
             float momentum, int direction, float seconds, engine::Asset<engine::AudioClip> clip);
  void BeginCooldown() { m_cooldown.Begin(); }
  void EndCooldownAfter(engine::Component& owner, float seconds) { m_cooldown.EndAfter(owner, seconds); }
  bool cooling() const { return m_cooldown.active(); }

 private:
  static engine::Routine ISheathe(engine::Ref<engine::Object> hitBox, float seconds);

  Cooldown m_cooldown;
};

}  // namespace game
