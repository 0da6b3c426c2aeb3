/*
 * Runs platforms that vanish after use and come back, by switching the box collider off and on
 * around timed waits and animations. Each physics step scans the riders; a rider's presence starts
 * the collapsible kind, while the departure of the last one breaks the other. From there routines
 * and animation ends carry the cycle forward. Where an animation is missing, the step that its end
 * would start is run directly, so the cycle does not stall.
 */
#include "game/level/platforms/collapsing.h"

#include "engine/scene/routine.h"
#include "game/core/audio/sound_manager.h"

namespace game {

// ---- What both kinds share ----

void RiddenPlatform::Catch(engine::Rigidbody& rb) {
  // The result of Mark is not used: riders are recorded but keep their parent, unlike on the
  // catchers.
  m_objects.Begin();
  m_objects.Mark(rb, Filter(), kMinDownDot);
  for (const CatchObject& rider : m_objects.TakeUnmarked()) {
    if (!rider.rigidbody) continue;
    // A rider that a catcher platform carries now, or carried when it came here, belongs to that catcher's
    // hand-back: putting it back from here would leave it under a platform that no longer knows it.
    const engine::Transform* current = rider.rigidbody->transform().parent();
    if (rider.parentGone() || IsCatcherTransform(current) || IsCatcherTransform(rider.parent.get())) continue;
    HandBack(rider, nullptr);
  }
}

void RiddenPlatform::PlaySound(const engine::Asset<engine::AudioClip>& clip) const {
  SoundManager::PlaySound3D(clip, kHearing, false, glm::vec2(transform().position()));
}

// Changes the color alone and leaves the animation running, since the ends of the animations
// advance the platform's cycle.
void RiddenPlatform::HideSkeleton(engine::SkeletonAnimation* skeleton, bool invisible) const {
  if (skeleton && invisible) skeleton->color = engine::Color(1, 1, 1, 0);
}

// ---- The collapsible platform ----

void ObjectPlatformCollapsible::OnStart() {
  m_collider = GetComponent<engine::BoxCollider>();
  m_animation = object().GetComponentInChildren<engine::SkeletonAnimation>();
  m_state = State::Idle;
  m_loop = false;
  if (m_animation) {
    Listen(m_animation->state().complete, &ObjectPlatformCollapsible::OnAnimComplete);
    HideSkeleton(m_animation.get(), m_invisible);
  }
  Play(ANIM_IDLE, true);
}

void ObjectPlatformCollapsible::OnFixedUpdate() {
  if (!m_rigidbody) return;
  Catch(*m_rigidbody);
  int standing = 0;
  // Goes over a copy, so a change to the rider list during TriggerStay could not upset the loop.
  for (const CatchObject& rider : std::vector<CatchObject>(m_objects.riders)) {
    if (!rider.rigidbody) continue;
    TriggerStay(rider.rigidbody->object());
    ++standing;
  }
  m_loop = standing > 0;
}

void ObjectPlatformCollapsible::TriggerStay(engine::Object& /*rider*/) {
  // Riders report at each physics step; outside Idle a cycle is already under way and the report
  // is dropped.
  if (m_state != State::Idle) return;
  m_loop = true;
  StartRoutine(Fade());
}

engine::Routine ObjectPlatformCollapsible::Fade() {
  Play(ANIM_HIT, true);
  // Leaving Idle before the wait keeps later reports from starting a second Fade.
  m_state = State::Triggered;
  co_await engine::Seconds(m_timeShow);
  PlaySound(m_audioOut);
  if (m_collider) m_collider->SetEnabled(false);
  // Has to be set before Play: without the "off" animation Play calls Completed directly, which
  // goes on only in Hide. Set afterwards, the platform would stay gone. With the default times and
  // no art at all it is solid for 5 seconds and gone for 2.
  m_state = State::Hide;
  Play(ANIM_OFF, false);
}

engine::Routine ObjectPlatformCollapsible::Show() {
  co_await engine::Seconds(m_timeHide);
  PlaySound(m_audioIn);
  // Set before Play for the same reason as Hide in Fade. The collider stays off until "on" has
  // ended.
  m_state = State::Show;
  Play(ANIM_ON, false);
}

void ObjectPlatformCollapsible::Play(const char* animation, bool loop) {
  if (m_animation && m_animation->HasAnimation(animation)) {
    m_animation->SetAnimation(0, animation, loop);
  } else if (!loop) {
    Completed(animation);  // without the art, the step that its end starts follows at once
  }
}

void ObjectPlatformCollapsible::OnAnimComplete(engine::TrackEntry& entry) { Completed(entry.name()); }

void ObjectPlatformCollapsible::Completed(std::string_view animation) {
  // State and name must both match, so an end reported by the looping "idle" or "hit" changes
  // nothing.
  if (m_state == State::Hide && animation == ANIM_OFF) {
    StartRoutine(Show());
  } else if (m_state == State::Show && animation == ANIM_ON) {
    if (m_collider) m_collider->SetEnabled(true);
    // With m_loop set the next collapse follows directly, without a stop in Idle.
    if (m_loop) {
      StartRoutine(Fade());
    } else {
      Play(ANIM_IDLE, true);
      m_state = State::Idle;
    }
  }
}

// ---- The jump-break platform ----

void ObjectPlatformJumpDeactive::OnStart() {
  m_collider = GetComponent<engine::BoxCollider>();
  if (m_animation) {
    m_animation->SetAnimation(0, m_animIdle, true);
    HideSkeleton(m_animation.get(), m_invisible);
  }
}

void ObjectPlatformJumpDeactive::OnFixedUpdate() {
  if (!m_rigidbody || !m_collider || !m_collider->enabled()) return;
  // Taken before the scan, so it tells whether anybody, hero or not, stood here after the previous
  // one. When one of two riders leaves, the list is not yet empty and the platform holds; when the
  // second leaves, it breaks.
  m_hasPlayer = !m_objects.empty();
  Catch(*m_rigidbody);
  if (m_objects.empty() && m_hasPlayer) Fade();
}

void ObjectPlatformJumpDeactive::Fade() {
  PlaySound(m_audioOut);
  if (m_collider) m_collider->SetEnabled(false);
  engine::TrackEntry* broken = m_animation ? m_animation->SetAnimation(0, m_animBroken, false) : nullptr;
  // Runs once the breaking animation has ended, or at once without one, so m_duration counts from
  // the end of the breaking.
  auto gone = [this] {
    StartRoutine(Show());
    if (m_animation) m_animation->SetAnimation(0, m_animDisappear, true);
  };
  if (broken) {
    Listen(broken->complete, [gone](engine::TrackEntry&) { gone(); });
  } else {
    gone();
  }
}

engine::Routine ObjectPlatformJumpDeactive::Show() {
  co_await engine::Seconds(m_duration);
  PlaySound(m_audioIn);
  // The collider returns only after the revive animation, so nothing can stand on a platform that
  // is still forming.
  auto back = [this] {
    if (m_collider) m_collider->SetEnabled(true);
    if (m_animation) m_animation->SetAnimation(0, m_animIdle, true);
  };
  engine::TrackEntry* revive = m_animation ? m_animation->SetAnimation(0, m_animRevive, false) : nullptr;
  if (revive) {
    Listen(revive->complete, [back](engine::TrackEntry&) { back(); });
  } else {
    back();
  }
}

}  // namespace game
