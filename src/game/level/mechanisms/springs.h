#pragma once
// Spring pads: a body that lands on one is thrown in the pad's up direction by the message "OnBounce" with
// a velocity. While a pad holds a body it has thrown, every pad of its class is locked, and a body is thrown
// at most once in half a second. The older pad reacts to solid contact from above, the newer one to its
// trigger.

#include <cstdint>
#include <map>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

/// What both pads share: the throw, the lock of their class and the record of throws.
class SpringPad : public engine::Component {
 public:
  static constexpr float kHearing = 5;
  /// Game seconds before the same body may be thrown again.
  static constexpr float kRethrowTime = 0.5f;
  /// Colliders whose offset lies higher than this are a body's upper part, not its feet.
  static constexpr float kFeetOffset = 0.5f;

  float m_force = 4500;  ///< The throw's speed, in units a second.
  engine::Ref<engine::SkeletonAnimation> m_animator;
  engine::Asset<engine::AudioClip> m_audio;
  FIELDS(m_force, m_animator, m_audio)

  /// Handler of the class's lock event.
  void OnTrigger(bool locked) { m_collid = locked; }
  bool locked() const { return m_collid; }
  /// The throw's velocity: the pad's up direction times the force.
  glm::vec2 ThrowVelocity() const;

 protected:
  /// Throws the body unless it was thrown too recently; the class's lock event comes first.
  bool Throw(engine::Rigidbody& body, engine::Object& target, const char* animation);
  /// Unlocks the class when a body that this pad has thrown leaves it.
  void Release(engine::Rigidbody* body);
  /// The lock shared by the pads of the class.
  virtual engine::Event<bool>& LockEvent() = 0;
  static bool Throwable(const engine::Rigidbody* body) {
    return body && body->bodyType != engine::BodyType::Static;
  }

  bool m_collid = false;
  std::map<uint64_t, float> m_timer;  // body id -> game time of its last throw
};

/// The older pad: solid, thrown from its top edge only, by feet only; "idle" loops after each throw.
class ObjectSpringsEffect : public SpringPad {
 public:
  static constexpr const char* ANIM_ACTIVATED = "activated";
  static constexpr const char* ANIM_IDLE = "idle";
  /// A landing's contact point lies on the surfaces, a hair below the pad's top while they overlap.
  static constexpr float kTopTolerance = 0.05f;

  engine::Ref<engine::BoxCollider> m_boxCollider;
  float m_size = 3;  ///< Width the layout gives the collider.
  FIELDS(m_boxCollider, m_size)
  METHODS(UpdateSize)

  /// Shared by every pad of this class.
  static inline engine::Event<bool> m_triggerEvent;
  static void Reset() { m_triggerEvent.Clear(); }

  void OnAnimComplete(engine::TrackEntry& entry);
  void UpdateSize();

 protected:
  engine::Event<bool>& LockEvent() override { return m_triggerEvent; }

 private:
  void OnCreate() override { Listen(m_triggerEvent, &SpringPad::OnTrigger); }
  void OnStart() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
};

/// The newer pad: any body that enters its trigger is thrown; it plays "touch".
class STObjectSprings : public SpringPad {
 public:
  static constexpr const char* ANIM_TOUCH = "touch";

  static inline engine::Event<bool> m_triggerEvent;
  static void Reset() { m_triggerEvent.Clear(); }

 protected:
  engine::Event<bool>& LockEvent() override { return m_triggerEvent; }

 private:
  void OnCreate() override { Listen(m_triggerEvent, &SpringPad::OnTrigger); }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
