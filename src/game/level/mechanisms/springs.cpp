/*
 * Throws a body along its pad's up direction and keeps the pads of one class locked while it is
 * held. Both pad classes filter their own contacts, then pass through Throw, which locks, records
 * the time and sends the velocity, and later through Release, which unlocks. The lock travels by a
 * static event per class, so the two classes do not lock each other.
 */
#include "game/level/mechanisms/springs.h"

#include <cmath>

#include "engine/base/static_state.h"
#include "engine/scene/time.h"
#include "game/core/audio/sound_manager.h"

namespace game {

STATIC_STATE(ObjectSpringsEffect);
STATIC_STATE(STObjectSprings);

// ---- SpringPad ----

glm::vec2 SpringPad::ThrowVelocity() const {
  // Rotation 0 with a force of 4500 gives (0, 4500), straight up; rotation 90 gives (-4500, 0), to
  // the left.
  const float radians = glm::radians(transform().rotation());
  return glm::vec2(-std::sin(radians), std::cos(radians)) * m_force;
}

bool SpringPad::Throw(engine::Rigidbody& body, engine::Object& target, const char* animation) {
  const float now = engine::Time::time();
  // Checked before anything changes, so a refused body neither locks the pads nor renews its
  // record. Thrown at 10.0, it is refused at 10.3 and accepted again at 10.5.
  if (auto it = m_timer.find(body.id()); it != m_timer.end() && now - it->second < kRethrowTime) return false;
  m_collid = true;
  LockEvent().Raise(true);
  m_timer[body.id()] = now;
  SoundManager::PlaySound3D(m_audio, kHearing, false, glm::vec2(transform().position()));
  target.SendMessage("OnBounce", ThrowVelocity());
  if (m_animator) m_animator->SetAnimation(0, animation, false);
  return true;
}

void SpringPad::Release(engine::Rigidbody* body) {
  // A body this pad has never thrown must not lift a lock that another body's throw has set.
  if (!Throwable(body) || !m_timer.contains(body->id())) return;
  m_collid = false;
  LockEvent().Raise(false);
}

// ---- ObjectSpringsEffect ----

void ObjectSpringsEffect::OnStart() {
  if (m_animator) Listen(m_animator->state().complete, &ObjectSpringsEffect::OnAnimComplete);
}

void ObjectSpringsEffect::OnAnimComplete(engine::TrackEntry& entry) {
  if (entry.name() == ANIM_ACTIVATED && m_animator) m_animator->SetAnimation(0, ANIM_IDLE, true);
}

void ObjectSpringsEffect::OnCollisionEnter(const engine::Collision& collision) {
  if (m_collid || !collision.otherCollider) return;
  if (collision.otherCollider->offset().y > kFeetOffset) return;
  if (m_boxCollider && !collision.contacts.empty()) {
    const engine::Bounds bounds = m_boxCollider->bounds();
    // With the centre at y 2 and a half height of 0.5, a contact below 2.45 counts as a side or
    // bottom hit and is ignored.
    if (collision.contacts.front().point.y < bounds.center.y + bounds.extents.y - kTopTolerance) return;
  }
  engine::Object& other = collision.otherObject();
  auto* body = other.GetComponent<engine::Rigidbody>();
  if (!Throwable(body)) return;
  Throw(*body, other, ANIM_ACTIVATED);
}

void ObjectSpringsEffect::OnCollisionExit(const engine::Collision& collision) {
  if (!collision.otherCollider || collision.otherCollider->offset().y > kFeetOffset) return;
  Release(collision.otherObject().GetComponent<engine::Rigidbody>());
}

void ObjectSpringsEffect::UpdateSize() {
  if (m_boxCollider) m_boxCollider->SetSize({m_size, m_boxCollider->size().y});
}

// ---- STObjectSprings ----

void STObjectSprings::OnTriggerEnter(engine::Collider& other) {
  if (m_collid) return;
  auto* body = other.object().GetComponent<engine::Rigidbody>();
  if (!Throwable(body)) return;
  Throw(*body, other.object(), ANIM_TOUCH);
}

void STObjectSprings::OnTriggerExit(engine::Collider& other) {
  Release(other.object().GetComponent<engine::Rigidbody>());
}

}  // namespace game
