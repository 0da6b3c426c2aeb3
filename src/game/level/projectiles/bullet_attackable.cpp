#include "game/level/projectiles/bullet_attackable.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/level/projectiles/enemy_bullet.h"
#include "game/player/hero/player_controller.h"

namespace game {

namespace {
glm::vec2 Rotated(glm::vec2 v, float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

void STEnemyBulletAttackable::OnCreate() {
  // Not the base's creation: the bullet gets no hit points and no bar, so hits never hurt it.
  m_rigidbody = GetComponent<engine::Rigidbody>();
  m_collider = GetComponent<engine::CircleCollider>();
}

void STEnemyBulletAttackable::Init(glm::vec2 direction, float speed,
                                   std::shared_ptr<DamageDealerInfo> damageDealerInfo) {
  m_direction = NormalisedOrZero(direction);
  m_speed = speed;
  m_baseSpeed = speed;
  m_damageDealerInfor = std::move(damageDealerInfo);
  m_start = true;
  if (m_autoDestroy) world().Destroy(object(), m_timeDestroy);
}

void STEnemyBulletAttackable::OnUpdate() {
  if (!m_start) return;
  if (m_canRotate) {
    if (m_rotateSpeed > 0 && m_bulletUI) {
      m_bulletUI->SetRotation(m_bulletUI->rotation() + m_rotateSpeed);
    } else if (m_rigidbody) {
      transform().SetRotation(AngleDegrees(m_rigidbody->velocity()));
    }
  }
  if (m_speed != 0) {
    // Along the bullet's own axes, accumulated, so that a slow-down takes hold at once.
    const glm::vec2 step = Rotated(m_direction, transform().rotation()) * m_speed * engine::Time::deltaTime();
    transform().SetPosition(transform().position() + glm::vec3(step, 0));
  }
}

void STEnemyBulletAttackable::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  STObjectInteractive::OnHit(attackerInfor);  // stops at once: the bullet has no hit points
  // A strike in the moment between the explosion and the removal finds nothing to send back.
  if (m_exploded) return;
  if (!m_inverted && m_canInvertMovement) {
    SendBack();
    return;
  }
  StopRoutine(m_slowdownRoutine);
  m_slowdownRoutine = StartRoutine(ISlowDown());
}

engine::Routine STEnemyBulletAttackable::ISlowDown() {
  m_speed = m_baseSpeed * m_slowSpeedRatio;
  co_await engine::Seconds(m_slowTime);
  m_speed = m_baseSpeed;
}

void STEnemyBulletAttackable::SendBack() {
  m_start = false;
  m_inverted = true;
  StopRoutine(m_slowdownRoutine);
  Init(Rotated(m_direction, 180), m_speed * kSendBackRatio, m_damageDealerInfor);
  // The contact it is in when struck must not count: the collider comes back a frame later.
  if (m_collider) {
    m_collider->SetEnabled(false);
    StartRoutine(IColliderBack());
  }
}

engine::Routine STEnemyBulletAttackable::IColliderBack() {
  co_await engine::NextFrame();
  if (m_collider) m_collider->SetEnabled(true);
}

void STEnemyBulletAttackable::OnTriggerEnter(engine::Collider& other) { Touch(other); }

void STEnemyBulletAttackable::OnCollisionEnter(const engine::Collision& collision) {
  if (!Touch(*collision.otherCollider) || !m_wave || collision.contacts.empty()) return;
  engine::Object& other = collision.otherObject();
  if (other.CompareTag(GameTag::GROUND) || other.CompareTag(GameTag::WALL)) {
    RaiseWave(collision.contacts.front().point, collision.contacts.front().normal);
  }
}

bool STEnemyBulletAttackable::Touch(engine::Collider& other) {
  // Once exploded it counts nothing more: a second explosion would deliver its hit twice.
  if (m_exploded || (!m_start && !m_noNeedInit)) return false;
  engine::Object& target = other.object();
  if (target.CompareTag(GameTag::MONSTER) && m_fromMonster && !m_inverted) return false;
  m_start = false;
  // A bullet placed in a level without a launch has no record: it explodes and hurts nobody.
  if (m_damageDealerInfor) {
    if (target.GetComponent<STPlayerController>()) {
      STGameController::HitPlayer(m_damageDealerInfor);
    } else {
      target.SendMessage("OnHit", std::any(m_damageDealerInfor));
    }
  }
  Explode();
  return true;
}

void STEnemyBulletAttackable::Explode() {
  m_exploded = true;
  m_start = false;
  if (m_fxExplosion) {
    engine::Object* parent = object().parent();
    engine::Object& fx = world().Instantiate(*m_fxExplosion, parent ? &parent->transform() : nullptr);
    fx.transform().SetPosition(transform().position());
  }
  if (m_audioExplode) SoundManager::PlaySound(m_audioExplode);
  if (m_bulletUI) m_bulletUI->object().SetActive(false);
  world().Destroy(object(), kExplodedSeconds);
}

void STEnemyBulletAttackable::RaiseWave(glm::vec2 point, glm::vec2 normal) {
  // The wave's up along the surface's normal: up gives 0 degrees, right -90, left +90.
  float degrees = AngleDegrees(normal) - 90;
  if (degrees <= -180) degrees += 360;
  engine::Object* parent = object().parent();
  engine::Object& wave =
      world().Instantiate(*m_wave, glm::vec3(point, 0), parent ? &parent->transform() : nullptr);
  wave.transform().SetRotation(degrees);
  wave.SetActive(true);
  if (auto* spread = wave.GetComponent<STObjectBulletWave>()) spread->Init(m_waveSpreadOutRange);
}

void STObjectBulletWave::Init(int maxChild) {
  m_childCount = maxChild;
  if (m_childCount >= 2 && m_effect && m_left && m_right) {
    for (int i = 1; i <= m_childCount / 2; ++i) {
      const float x = static_cast<float>(i) * m_effectDistance;
      for (auto [holder, side] : {std::pair{&m_left, -1.0f}, std::pair{&m_right, 1.0f}}) {
        engine::Object& piece = world().Instantiate(*m_effect, holder->get());
        piece.SetActive(false);
        piece.transform().SetLocalPosition(glm::vec3(side * x, 0, 0));
      }
    }
  }
  // Started before it is switched on, it spreads from its first activation.
  if (isActiveAndEnabled()) {
    StartRoutine(ISpread());
  } else {
    m_spreadPending = true;
  }
}

void STObjectBulletWave::OnEnable() {
  if (!m_spreadPending) return;
  m_spreadPending = false;
  StartRoutine(ISpread());
}

engine::Routine STObjectBulletWave::ISpread() {
  if (!m_left || !m_right) co_return;
  for (int i = 0; i < m_left->childCount(); ++i) {
    // The right holder is read by the left one's index: a missing right piece is skipped.
    engine::Object* left = &m_left->GetChild(i).object();
    engine::Object* right = i < m_right->childCount() ? &m_right->GetChild(i).object() : nullptr;
    std::vector<engine::Ref<engine::Collider>> colliders;
    for (engine::Object* piece : {left, right}) {
      if (!piece) continue;
      piece->SetActive(true);
      if (auto* collider = piece->GetComponent<engine::Collider>()) colliders.emplace_back(collider);
      if (m_audioExplode) {
        SoundManager::PlaySound3D(m_audioExplode, kSoundDistance, false,
                                  glm::vec2(piece->transform().position()));
      }
    }
    GameController::ShakeCameraWeak();
    for (auto& c : colliders) {
      if (c) c->SetEnabled(true);
    }
    co_await engine::Seconds(kHurtSeconds);
    for (auto& c : colliders) {
      if (c) c->SetEnabled(false);
    }
    co_await engine::Seconds(kPauseSeconds);
  }
}

}  // namespace game
