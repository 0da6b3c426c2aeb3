/*
 * Drives a saw's blade along its path with a tween that has no end of its own, and turns contacts
 * with blades and fire sticks into damage. IMove starts the travel after the first delay, and
 * OnDestroy has to stop it. The blade's child component takes its damage from the saw it refers
 * to: one kind changes the hero's hearts, the other fills a hit record that serves for the hero
 * and monsters alike.
 */
#include "game/level/hazards/saws.h"

#include "engine/scene/world.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/level/hazards/hazard_support.h"
#include "game/player/combat/monster.h"

namespace game {

// ---- Saws ----

void ObjectSawBase::UpdatePath(glm::vec3 point, int index) {
  // IMove hands the tween a copy of the points, so a change made after that does not alter the
  // running travel.
  if (index < 0 || index >= static_cast<int>(m_path.size())) return;
  m_path[static_cast<size_t>(index)] = point;
}

engine::Routine ObjectSawBase::IMove() {
  co_await engine::Seconds(m_firstDelay);
  if (m_path.empty() || !m_saw) co_return;
  m_saw->SetPosition(m_path.front());
  if (m_path.size() < 2) co_return;
  // The tween runs from where the blade stands, the first point, through the others.
  std::vector<glm::vec3> rest(m_path.begin() + 1, m_path.end());
  // Yoyo brings the blade back through the same points; with m_moveTime 4 a round trip takes 8
  // seconds.
  Tweens()
      .Path(m_saw, std::move(rest), m_moveTime, engine::PathType::Linear, kPathResolution)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void ObjectSawBase::OnDestroy() {
  if (m_saw) engine::KillTweens(m_saw);
}

void ObjectSawChild::OnTriggerEnter(engine::Collider& other) {
  if (hazard::IsHero(other)) {
    GameController::UpdateHealth(-(m_object ? m_object->GetDamage() : ObjectSaw::kDefaultHealthReduce));
    return;
  }
  // One of the hero's own parts (his weapon, his magnet) costs a single heart.
  if (engine::Object* parent = other.object().parent(); parent && parent->CompareTag(GameTag::PLAYER)) {
    GameController::UpdateHealth(-1);
    return;
  }
  hazard::HitWeakPoint(other);
}

void STObjectSawChild::OnStart() {
  if (m_object) m_damageDealerInfor = hazard::NewHit(m_object->m_playerDamage, transform());
}

void STObjectSawChild::OnTriggerEnter(engine::Collider& other) {
  if (!m_damageDealerInfor || !m_object) return;
  if (hazard::IsHero(other)) {
    // The record is shared, so the damage is set before each hit; otherwise the hero could take
    // the amount left from a monster.
    m_damageDealerInfor->damage = m_object->m_playerDamage;
    STGameController::HitPlayer(m_damageDealerInfor);
    return;
  }
  if (!other.object().GetComponent<STObjectMonster>()) return;
  m_damageDealerInfor->damage = m_object->m_monsterDamage;
  hazard::HitMonster(other, m_damageDealerInfor);
}

// ---- Fire sticks ----

void ObjectFireStick::OnStart() {
  if (m_tweener) return;
  // A whole turn ends at the angle it began with, so each restart shows no jump.
  const float turn = m_clockwise ? -360.0f : 360.0f;
  m_tweener =
      Tweens()
          .Rotate(transform(), transform().rotation() + turn, m_duration, engine::RotateMode::Beyond360)
          .SetEase(engine::Ease::Linear)
          .SetLoops(-1, engine::LoopType::Restart);
}

void ObjectFireStick::OnTrigger(engine::Ref<engine::Collider> other) {
  if (other && hazard::IsHero(*other)) GameController::UpdateHealth(-1);
}

void ObjectFireStick::UpdateSize(float length) {
  if (!m_stick) return;
  m_stick->size = {length, m_stick->drawSize().y};
  glm::vec2 min, max;
  if (!m_collider || !m_stick->Bounds(min, max)) return;
  const glm::vec2 size = max - min;
  m_collider->SetSize(size);
  // The box is centred on its offset: 4 wide with offset 2, it covers 0 to 4 from the pivot.
  m_collider->SetOffset({size.x / 2, 0});
}

}  // namespace game
