/*
 * Aims and launches arrows, then flies them to their first impact. StartHit calls the virtual
 * Shot, which asks Aim for a direction and gives it to ShootArrow once or, for the combo bow, once
 * for each arrow of the fan. ShootArrow creates the arrow and calls its Init; until then the arrow
 * neither turns nor strikes. From there the physics body carries it, and the arrow only adjusts
 * its angle and gravity.
 */
#include "game/player/weapons/bow_weapons.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/player/combat/interactive.h"

namespace game {

namespace {
constexpr float kSoundDistance = 10;  ///< Hearing distance of an arrow's impact.
constexpr glm::vec3 kShotVibration{0.1f, 0, 0};
constexpr float kShotVibrationTime = 0.1f;
constexpr float kFanStep = 0.1f;  ///< How much higher each further arrow of a fan aims.

float Degrees(float radians) { return radians * 180.0f / 3.14159265f; }

glm::vec2 Normalised(glm::vec2 v) {
  const float length = glm::length(v);
  // A vector too short to have a direction gives zero rather than a division by almost nothing.
  return length > 0.00001f ? v / length : glm::vec2(0);
}
}  // namespace

// ---- The arrow ----

void Arrow::Init(std::shared_ptr<DamageDealerInfo> record, float directionX, float directionY, float speed) {
  m_record = std::move(record);
  m_direction = {directionX, directionY};
  m_speed = speed;
  // An impulse is divided by the body's mass, so a direction of length 1 and a speed of 5 give 5
  // units a second at mass 1 and 2.5 at mass 2.
  if (m_body) m_body->AddForce(m_direction * m_speed, engine::ForceMode::Impulse);
  m_ready = true;
}

void Arrow::OnFixedUpdate() {
  if (!m_ready || !m_body) return;
  const glm::vec2 v = m_body->velocity();
  transform().SetRotation(Degrees(std::atan2(v.y, v.x)));
  m_straightTimer += engine::Time::deltaTime();
  // The gravity test makes the change happen once: with a fall gravity of 3 it fails from the next
  // step on. A body that starts at 1 or more keeps its own gravity.
  if (m_straightTimer >= m_straightFlyTime && m_body->gravityScale < 1) m_body->gravityScale = m_fallGravity;
}

void Arrow::OnTriggerEnter(engine::Collider& other) {
  // The hero's own colliders are passed through without ending the flight.
  if (!m_ready || other.object().CompareTag("Player")) return;
  if (auto* target = other.object().GetComponent<STObjectInteractive>()) {
    target->object().SendMessage(Weapon::EVENT_HIT, std::any(m_record));
  }
  m_ready = false;  // one impact, however many colliders it touches in this step
  const glm::vec3 point = m_effPoint ? m_effPoint->position() : transform().position();
  if (m_fxMonsterBeingHit) {
    // The effect goes under the arrow's parent, not the arrow, which is destroyed below and would
    // take it along.
    engine::Object& fx = world().Instantiate(*m_fxMonsterBeingHit, point, transform().parent());
    fx.transform().SetRotation(0);
    fx.SetActive(true);
  }
  SoundManager::PlaySound3D(m_hitAudio, kSoundDistance, false, glm::vec2(point));
  world().Destroy(object());
}

// ---- The bows ----

void Bow::StartHit() {
  canHit = true;
  GameController::VibrateCustom(kShotVibration, kShotVibrationTime);
  Shot();
}

void Bow::Freeze() {
  stopMoveAtBegin = true;
  // As in the base hover, the flag is spent at once, so further attacks do not hover until it is
  // set again.
  canFreezeFight = false;
  StartRoutine(IHoldHeight(*this, freezeTime, true));
}

glm::vec2 Bow::Aim() const {
  const glm::vec2 direction(HeroFacing(*this), 0);
  const glm::vec2 from(transform().position());
  const engine::RaycastHit hit = engine::Physics::BoxCast(from + DETECT_MONSTER_OFFSET, DETECT_MONSTER_SIZE,
                                                          0, direction, kSearchDistance, m_monsterLayer);
  if (!hit) return direction;
  const auto* target = hit.collider->object().GetComponent<STObjectInteractive>();
  // Something in the way that is dead or cannot be struck also means a straight shot; the cast is
  // not repeated to look behind it.
  if (!target || target->isDead()) return direction;
  const glm::vec2 toTarget = glm::vec2(target->transform().position()) - from;
  // This is the signed angle from the facing direction, from the cross and dot products, so it
  // works facing either way. Facing right, a target 10 ahead and 5 up lies at about 26.6 degrees
  // and is aimed at with a limit of 30; at 6 up it is about 31 degrees and the shot goes straight.
  const float angle =
      Degrees(std::atan2(direction.x * toTarget.y - direction.y * toTarget.x, glm::dot(direction, toTarget)));
  if (std::fabs(angle) > m_aimingAngle) return direction;
  // The angle is measured to the target's position, the aim goes to where the box met it.
  const glm::vec2 shotPoint = m_shotPoint ? glm::vec2(m_shotPoint->position()) : from;
  return Normalised(hit.point - shotPoint);
}

void Bow::Shot() { ShootArrow(Aim()); }

void Bow::ShootArrow(glm::vec2 direction) {
  if (!m_arrow) return;
  const glm::vec3 at = m_shotPoint ? m_shotPoint->position() : transform().position();
  engine::Object& arrow = SpawnInLevel(*this, *m_arrow, at);
  if (Arrow* flight = arrow.GetComponent<Arrow>())
    flight->Init(attackData(), direction.x, direction.y, m_arrowSpeed);
  SoundManager::PlaySound(m_audioShot);
}

void VerovBow::StartHit() {
  canHit = true;
  // The index is -1 until the first ComboUpdate, and then there is no step to shoot.
  if (comboIndex < 0) return;
  GameController::VibrateCustom(kShotVibration, kShotVibrationTime);
  Shot();
}

void VerovBow::Shot() {
  // Not normalised: the higher arrows also fly a little harder.
  const glm::vec2 d = Aim();
  // One aim serves the whole fan. At step 2, aiming straight right, the directions are (1, 0), (1,
  // 0.1) and (1, 0.2).
  for (int i = 0; i <= comboIndex; ++i) ShootArrow({d.x, d.y + kFanStep * static_cast<float>(i)});
}

}  // namespace game
