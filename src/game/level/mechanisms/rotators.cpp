/*
 * Turns objects by tween or by fixed step, through the rigidbody if there is one and otherwise
 * through the transform. The rotator converts its limit points to angles once, on creation, and
 * builds its tween on the first Play; later calls change that tween's time scale or direction. A
 * finished swing is the exception: an inverting trigger drops its tween and builds a new one with
 * the limits exchanged. The gear needs no tween and adds a fixed share of a turn at each physics
 * step.
 */
#include "game/level/mechanisms/rotators.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/core/events/game_controller.h"

namespace game {

namespace {

constexpr float kDegrees = 57.29578f;

/// The direction from one point to another, in degrees.
float Direction(glm::vec2 from, glm::vec2 to) { return std::atan2(to.y - from.y, to.x - from.x) * kDegrees; }

}  // namespace

// ---- ObjectRotate ----

void ObjectRotate::OnCreate() {
  Listen(GameController::triggerEvent, &ObjectRotate::OnTrigger);
  m_state = false;
  m_rig = GetComponent<engine::Rigidbody>();
  // The directions are taken from where the object stands now; moving it or the limit points later
  // does not change the angles.
  const glm::vec2 at = glm::vec2(transform().position());
  m_minAngleValue = Direction(at, m_minAngle);
  m_maxAngleValue = Direction(at, m_maxAngle);
  if (m_useLimits) transform().SetRotation(m_minAngleValue);
}

void ObjectRotate::OnStart() {
  if (!m_key.empty()) return;
  m_state = true;
  Play();
}

void ObjectRotate::OnDestroy() { engine::KillTweens(transform()); }

float ObjectRotate::angle() const { return m_rig ? m_rig->rotation() : transform().rotation(); }

void ObjectRotate::Apply(float degrees) {
  if (m_rig)
    m_rig->MoveRotation(degrees);
  else
    transform().SetRotation(degrees);
}

void ObjectRotate::Play() {
  // A built tween is resumed and not built twice, so the rotation goes on from the angle where
  // Stop left it.
  if (m_hasTweener) {
    m_tweener->SetTimeScale(1);
    return;
  }
  if (m_useLimits)
    PlaySwing();
  else
    PlayTurn();
  m_hasTweener = true;
  if (m_loop) m_tweener->SetLoops(-1, m_loopType);
}

void ObjectRotate::PlaySwing() {
  // Direction yields -180 to 180, so one added turn brings a negative limit into 0 to 360, where
  // the comparisons below can tell whether the swing crosses 0.
  if (m_minAngleValue < 0) m_minAngleValue += 360;
  if (m_maxAngleValue < 0) m_maxAngleValue += 360;
  m_wrapOffset = 0;
  const float min = m_minAngleValue, max = m_maxAngleValue;
  if (m_clockwise && min < max) {
    // Clockwise through 0: count down from 360.
    m_wrapOffset = 360 - min;
    m_minAngleValue = 360;
    m_maxAngleValue = max - min;
  } else if (!m_clockwise && min > max) {
    // Counter-clockwise through 0: count up past 360.
    m_wrapOffset = 360 - min;
    m_minAngleValue = 0;
    m_maxAngleValue = max + 360 - min;
  }
  // The tween's getter reads m_value for its start, so it is set before the tween is built.
  m_value = m_minAngleValue;
  m_tweener = Tweens()
                  .Float([this] { return m_value; },
                         [this](float v) {
                           m_value = v;
                           Apply(v - m_wrapOffset);
                         },
                         m_maxAngleValue, m_timeRotate)
                  .SetEase(engine::Ease::Linear)
                  .OnStart([this] { m_tweenerKilled = false; })
                  .OnKill([this] { m_tweenerKilled = true; });
}

void ObjectRotate::PlayTurn() {
  // Start and end of a full turn look the same, so the tween has to run over the whole signed 360
  // and not to a heading.
  const float turn = m_clockwise ? -360.0f : 360.0f;
  if (m_rig) {
    m_value = 0;
    m_tweener = Tweens()
                    .Float([this] { return m_value; },
                           [this](float v) {
                             m_value = v;
                             m_rig->MoveRotation(v);
                           },
                           turn, m_timeRotate)
                    .SetEase(engine::Ease::Linear);
  } else {
    m_tweener = Tweens()
                    .Rotate(transform(), turn, m_timeRotate, engine::RotateMode::Beyond360)
                    .SetEase(engine::Ease::Linear);
  }
}

// Needs a tween, so Play must have run before. The tween is kept, frozen, for Play to resume.
void ObjectRotate::Stop() { m_tweener->SetTimeScale(0); }

void ObjectRotate::OnTrigger(std::string_view key, bool /*state*/, engine::Ref<engine::Object> /*source*/) {
  if (key != m_key) return;
  const bool wasRunning = m_state;
  m_state = !m_state;
  // Before the first Play there is nothing to reverse, so the first trigger falls through and
  // starts the rotation even with m_canInvert.
  if (m_canInvert && m_hasTweener) {
    if (m_useLimits && m_tweenerKilled) {
      // The swing back starts where the last one ended: its angles are taken as shown, wrap offset and all,
      // so that a swing through 0 returns along its own arc.
      const float shownStart = m_minAngleValue - m_wrapOffset;
      const float shownEnd = m_maxAngleValue - m_wrapOffset;
      // Clearing the flag makes Play build a new tween. After the clockwise swing from 30 to -60
      // the limits become -60 and 30 counter-clockwise, so the way back starts at the angle now
      // shown.
      m_hasTweener = false;
      m_tweener = nullptr;
      m_clockwise = !m_clockwise;
      m_minAngleValue = shownEnd;
      m_maxAngleValue = shownStart;
      Play();
    } else if (m_tweener->isBackwards()) {
      m_tweener->PlayForward();
    } else {
      m_tweener->PlayBackwards();
    }
    return;
  }
  if (!wasRunning)
    Play();
  else
    Stop();
}

void ObjectRotate::SetLocalLimits(glm::vec2 localMin, glm::vec2 localMax) {
  m_minAngle = transform().TransformPoint(localMin);
  m_maxAngle = transform().TransformPoint(localMax);
}

// ---- ObjectGear ----

void ObjectGear::OnCreate() {
  m_rigid = GetComponent<engine::Rigidbody>();
  if (m_rigid) {
    m_rigid->bodyType = engine::BodyType::Kinematic;
    // Starting from the present rotation keeps the gear from jumping on its first step.
    m_angle = m_rigid->rotation();
  } else {
    m_angle = transform().rotation();
  }
}

void ObjectGear::OnFixedUpdate() {
  if (m_time <= 0) return;  // no rate without a period
  // With a step of 0.02 seconds and m_time 2 this adds 3.6 degrees.
  m_angle += engine::World::kFixedDelta * (m_clockwise ? -360.0f : 360.0f) / m_time;
  if (m_rigid)
    m_rigid->MoveRotation(m_angle);
  else
    transform().SetRotation(m_angle);
}

}  // namespace game
