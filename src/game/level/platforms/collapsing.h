#pragma once
// Platforms that go away for a while once used and then come back. A collapsible one, stepped on, shakes for
// a few seconds, falls away, stays gone and returns (and starts over if someone stands on it as it returns).
// A jump-break one breaks the moment the last body standing on it leaves. Both feel their riders with the
// rider scan of the catcher platforms and never hurt anyone.

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/level/platforms/riders.h"

namespace game {

/// What both kinds share: the scan of the bodies resting on top and how a rider that leaves is put back.
class RiddenPlatform : public engine::Component {
 public:
  /// A contact counts as standing on top when its normal lies this close to straight down.
  static constexpr float kMinDownDot = 0.98f;
  /// Hearing distance of the sounds.
  static constexpr float kHearing = 5;

  const RiderScan& riders() const { return m_objects; }

  /// One scan: riders that have come are recorded, those no longer standing are forgotten and put back
  /// under the parent they had when they came.
  void Catch(engine::Rigidbody& rb);

 protected:
  void OnCreate() override { m_rigidbody = GetComponent<engine::Rigidbody>(); }
  virtual const engine::ContactFilter& Filter() const = 0;
  void PlaySound(const engine::Asset<engine::AudioClip>& clip) const;
  /// Fully transparent when the template asks for it; the platform still works.
  void HideSkeleton(engine::SkeletonAnimation* skeleton, bool invisible) const;

  RiderScan m_objects;
  engine::Ref<engine::Rigidbody> m_rigidbody;
  engine::Ref<engine::BoxCollider> m_collider;
};

/// Stepped on, it shakes for `m_timeShow` seconds, falls away, stays gone for `m_timeHide` seconds and
/// returns. Its skeleton plays "idle", "hit" (the shaking), "off" and "on".
class ObjectPlatformCollapsible : public RiddenPlatform {
 public:
  enum class State { Idle = 0, Triggered = 1, Show = 2, Hide = 3 };
  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_HIT = "hit";
  static constexpr const char* ANIM_OFF = "off";
  static constexpr const char* ANIM_ON = "on";

  engine::ContactFilter m_contactFilter;
  float m_timeShow = 5;  ///< Seconds of shaking before it falls away.
  float m_timeHide = 2;  ///< Seconds it stays gone.
  engine::Asset<engine::AudioClip> m_audioIn;
  engine::Asset<engine::AudioClip> m_audioOut;
  bool m_invisible = false;
  FIELDS(m_contactFilter, m_timeShow, m_timeHide, m_audioIn, m_audioOut, m_invisible)

  /// A rider stands on it: starts the collapse when idle.
  void TriggerStay(engine::Object& rider);

  State state() const { return m_state; }
  bool loop() const { return m_loop; }

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;
  const engine::ContactFilter& Filter() const override { return m_contactFilter; }

 private:
  engine::Routine Fade();
  engine::Routine Show();
  void OnAnimComplete(engine::TrackEntry& entry);
  /// What follows the end of a single play: "off" starts the return, "on" makes it solid again.
  void Completed(std::string_view animation);
  void Play(const char* animation, bool loop);

  State m_state = State::Idle;
  bool m_loop = false;
  engine::Ref<engine::SkeletonAnimation> m_animation;
};

/// The collapsible platform of the newer levels: the same in every way.
class STObjectCloud : public ObjectPlatformCollapsible {};

/// Breaks the moment the last body standing on it leaves (the hero jumping or walking off), stays gone for
/// `m_duration` seconds and returns.
class ObjectPlatformJumpDeactive : public RiddenPlatform {
 public:
  engine::ContactFilter m_contactFilter;
  float m_duration = 5;  ///< Seconds it stays gone.
  engine::Asset<engine::AudioClip> m_audioIn;
  engine::Asset<engine::AudioClip> m_audioOut;
  bool m_invisible = false;
  engine::Ref<engine::SkeletonAnimation> m_animation;
  std::string m_animIdle, m_animBroken, m_animDisappear, m_animRevive;
  FIELDS(m_contactFilter, m_duration, m_audioIn, m_audioOut, m_invisible, m_animation, m_animIdle,
         m_animBroken, m_animDisappear, m_animRevive)
  METHODS(TriggerExit)

  /// Breaks the platform now: its collider goes and it plays its breaking.
  void Fade();
  /// Breaks it at once, as a contact relay asks.
  void TriggerExit() { Fade(); }

  bool broken() const { return m_collider && !m_collider->enabled(); }

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;
  const engine::ContactFilter& Filter() const override { return m_contactFilter; }

 private:
  engine::Routine Show();

  bool m_hasPlayer = false;
};

}  // namespace game
