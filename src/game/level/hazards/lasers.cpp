/*
 * Turns the turret with a looping tween started once, then in OnUpdate casts one ray per beam,
 * sets that beam's picture length and passes the hit to HitHero or HitOther of the subclass.
 * Beams, muzzles and sparks are matched by index, so m_lines, m_endPoints and m_listEff must keep
 * the same order. OnStart has to run first, because it fills the spark list and poses the
 * pictures, and later frames change only their length.
 */
#include "game/level/hazards/lasers.h"

#include <any>
#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/level/hazards/hazard_support.h"
#include "game/player/combat/monster.h"

namespace game {

namespace {

float AngleOf(glm::vec2 direction) { return glm::degrees(std::atan2(direction.y, direction.x)); }

}  // namespace

void ObjectLaserBase::OnStart() {
  m_actived = true;
  m_listEff.clear();
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (i < m_endPoints.size() && m_lines[i] && m_endPoints[i] && m_startPoint) {
      engine::Transform& line = m_lines[i]->transform();
      const glm::vec2 muzzle = glm::vec2(m_endPoints[i]->position());
      line.SetRotation(AngleOf(muzzle - glm::vec2(m_startPoint->position())));
      line.SetPosition(muzzle);
    }
    // An empty entry is pushed when there is no spark, so index i in m_listEff still means beam i.
    engine::Ref<engine::ParticleSystem> effect;
    if (m_fx) {
      engine::Object& copy = world().Instantiate(m_fx->object(), &transform());
      copy.SetActive(true);
      effect = copy.GetComponent<engine::ParticleSystem>();
    }
    m_listEff.push_back(effect);
  }
  StartMoving();
}

void ObjectLaserBase::StartMoving() {
  if (m_lockRotate || !m_startPoint) return;
  if (!m_useLimits) {
    // A steady turn of a full circle per m_timeRotate, from wherever it stands.
    Tweens()
        .Rotate(transform(), m_clockwise ? -360.0f : 360.0f, m_timeRotate, engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
    return;
  }
  const glm::vec2 start = glm::vec2(m_startPoint->position());
  // The limits are points, not angles: with the centre at (0, 0), a minimum of (1, 0) gives 0
  // degrees and a maximum of (0, 2) gives 90.
  transform().SetRotation(AngleOf(m_minAngle - start));
  Tweens()
      .Rotate(transform(), AngleOf(m_maxAngle - start), m_timeRotate, engine::RotateMode::Shortest)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void ObjectLaserBase::SetLength(size_t beam, float length) const {
  if (beam >= m_lines.size() || !m_lines[beam]) return;
  engine::SpriteRenderer& line = *m_lines[beam];
  // Only the width changes; the height is taken from what is drawn now, so the beam keeps its
  // thickness.
  line.size = {length, line.drawSize().y};
}

void ObjectLaserBase::OnUpdate() {
  if (!m_actived || !m_startPoint) return;
  const glm::vec2 start = glm::vec2(m_startPoint->position());
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (i >= m_endPoints.size() || !m_endPoints[i]) continue;
    const glm::vec2 muzzle = glm::vec2(m_endPoints[i]->position());
    const engine::RaycastHit hit =
        engine::Physics::Raycast(start, muzzle - start, engine::Physics::kInfinity, m_layerMask);
    engine::ParticleSystem* effect = i < m_listEff.size() ? m_listEff[i].get() : nullptr;
    if (!hit) {
      SetLength(i, kFreeBeamLength);
      if (effect && effect->isPlaying()) effect->Stop();
      continue;
    }
    // The ray starts at the centre but the picture at the muzzle: centre (0, 0), muzzle (1, 0) and
    // hit (6, 0) give a length of 5.
    SetLength(i, glm::distance(muzzle, hit.point));
    if (hit.collider->object().CompareTag(GameTag::PLAYER)) {
      HitHero(hit);
    } else {
      HitOther(hit);
    }
    if (effect) {
      // Play is called only on a stopped spark, so a lasting contact does not start it again each
      // frame.
      if (!effect->isPlaying()) effect->Play();
      effect->transform().SetPosition(glm::vec3(hit.point, 0));
    }
  }
}

void ObjectLaserBase::Active(bool toActive) {
  m_actived = toActive;
  if (toActive) return;
  // OnUpdate returns early while the laser is off, so lengths and sparks must be cleared here.
  // Switching on needs no more than the flag, as the next update sets them again.
  for (size_t i = 0; i < m_lines.size(); ++i) SetLength(i, 0);
  for (const auto& effect : m_listEff) {
    if (effect) effect->Stop();
  }
}

void ObjectLaser::HitHero(const engine::RaycastHit&) {
  if (MainModel::gameInfo) GameController::UpdateHealth(-MainModel::gameInfo->health);
}

void ObjectLaser::HitOther(const engine::RaycastHit& hit) { hazard::HitWeakPoint(*hit.collider); }

void STObjectLaser::OnStart() {
  m_infor = hazard::NewHit(m_damage, transform());
  m_monsterDealDamageTimer = 0;
  ObjectLaserBase::OnStart();
}

void STObjectLaser::HitHero(const engine::RaycastHit&) { STGameController::HitPlayer(m_infor); }

void STObjectLaser::HitOther(const engine::RaycastHit& hit) {
  // The timer runs down on walls too, but only a monster resets it. With a duration of 0.5 and
  // frames of 0.02 seconds, one beam resting on a monster hits about every 25 frames.
  m_monsterDealDamageTimer -= engine::Time::deltaTime();
  if (m_monsterDealDamageTimer > 0 || !hit.collider->object().GetComponent<STObjectMonster>()) return;
  m_monsterDealDamageTimer = m_monsterDealDamageDuration;
  hazard::HitMonster(*hit.collider, m_infor);
}

}  // namespace game
