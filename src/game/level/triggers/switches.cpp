/*
 * Turns the hero's pushes, hits and presses into trigger keys sent through
 * GameController::DoTrigger. The two lever classes share a scheme: a class-wide event names one
 * lever as master, only that lever goes on broadcasting its pose and state, and others with the
 * same sync key copy them. The plate lists the colliders on it and fires when the first arrives
 * and when the last leaves. The floor buttons share a static turn counter; a press advances it,
 * and the update event makes each button show or hide itself.
 */
#include "game/level/triggers/switches.h"

#include <algorithm>
#include <cmath>

#include "engine/base/static_state.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"

namespace game {

STATIC_STATE(ObjectPressGroup);

int ObjectPressGroup::m_turn = 0;
int ObjectPressGroup::m_total = 0;

void ObjectPressGroup::Reset() {
  m_turn = 0;
  m_total = 0;
}

namespace {

/// An angle in degrees, 0 to 360.
float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -40 comes out as -40 and is lifted to 320.
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360 : a;
}

/// An angle in degrees, -180 to 180.
float Wrap180(float degrees) {
  // 320 becomes -40 and 45 stays 45, so a swing between two such angles passes through 0 instead
  // of going the long way round.
  const float a = Wrap360(degrees);
  return a > 180 ? a - 360 : a;
}

void PlayAt(const engine::Component& c, const engine::Asset<engine::AudioClip>& clip) {
  SoundManager::PlaySound3D(clip, kSwitchHearing, false, glm::vec2(c.transform().position()));
}

}  // namespace

// ---- ObjectSwitch ----

void ObjectSwitch::OnStart() {
  m_on = false;
  Listen(s_syncTransformEvent, &ObjectSwitch::OnSyncTransform);
  Listen(s_masterEvent, &ObjectSwitch::OnMaster);
}

void ObjectSwitch::OnUpdate() {
  if (!m_switchJoin) return;
  const float z = Wrap360(m_switchJoin->localRotation());
  // True while the state belongs to the low-angle side, whichever way m_invert names it. Upright
  // is 0, where the wrapped angle jumps: a plain lever rests at 320, turns on as it passes from
  // 359 to 0, and turns off when it falls back from 0 to 359. Each branch tests only for the
  // opposite side, so an arm that stays put does not fire every frame.
  if (m_invert != m_on) {
    if (z >= kOffAngle) {
      m_on = m_invert;
      Fire();
    }
  } else if (z <= kOnAngle) {
    m_on = !m_invert;
    Fire();
  }
  if (m_master) {
    s_syncTransformEvent.Raise(m_switchJoin->localPosition(), glm::vec3(0, 0, m_switchJoin->localRotation()),
                               m_syncKey, m_on);
  }
}

void ObjectSwitch::Fire() {
  if (!m_master) return;  // a follower changes its state silently
  for (const std::string& key : m_keys) {
    PlayAt(*this, m_audio);
    GameController::DoTrigger(key, m_on, &object());
  }
}

void ObjectSwitch::OnTriggerEnter(engine::Collider& other) {
  if (m_master || !other.object().CompareTag(GameTag::PLAYER)) return;
  s_masterEvent.Raise(&transform());
}

// Claims are heard whatever the sync key, so naming a new master takes the role from the old one
// across the whole class.
void ObjectSwitch::OnMaster(engine::Ref<engine::Transform> other) { m_master = other == &transform(); }

void ObjectSwitch::OnSyncTransform(glm::vec3 position, glm::vec3 rotation, std::string key, bool state) {
  if (!m_switchJoin || m_master || key != m_syncKey) return;
  m_switchJoin->SetLocalPosition(position);
  m_switchJoin->SetLocalRotation(rotation.z);
  // The state is copied with the pose, so a follower that becomes master later does not fire for a
  // swing that is already done.
  m_on = state;
}

void ObjectSwitch::ResetState() {
  m_on = false;
  InitDirection();
}

void ObjectSwitch::InitDirection() {
  if (!m_switchJoin) return;
  // A plain arm rests at 320 and may swing 80 on, to 40; an inverted one rests at 42 and may swing
  // back to 322. Both ends lie within the switching thresholds of 45 and 315.
  m_switchJoin->SetLocalRotation(m_invert ? kRestAngleInverted : kRestAngle);
  // Joint angles count counter-clockwise, as rotations do: the arm swings from its rest toward upright
  // and past it.
  if (auto* hinge = m_switchJoin->object().GetComponent<engine::HingeJoint>())
    hinge->SetLimits(0, m_invert ? -kSwing : kSwing);
}

// ---- STObjectSwitch ----

void STObjectSwitch::OnCreate() {
  STObjectInteractive::OnCreate();
  m_on = false;
  m_startAngle = m_switch ? Wrap180(m_switch->localRotation()) : 0;
  Listen(s_syncTransformEvent, &STObjectSwitch::OnSyncTransform);
  Listen(s_masterEvent, &STObjectSwitch::OnMaster);
}

void STObjectSwitch::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  STObjectInteractive::OnHit(attackerInfor);
  m_on = !m_on;
  for (const std::string& key : m_keys) GameController::DoTrigger(key, m_alwaysTrue || m_on, &object());
  // The claim comes before the swing, because the former master ignores pose broadcasts until it
  // hears that it lost the role.
  s_masterEvent.Raise(&transform());
  UpdateState();
}

void STObjectSwitch::UpdateState() {
  m_tweener->Kill();
  if (!m_switch) return;
  const float from = Wrap180(m_switch->localRotation());
  const float to = m_on ? kOnAngle : -kOnAngle;
  m_tweener = Tweens().Float([from] { return from; },
                             [this](float angle) {
                               if (!m_switch) return;
                               m_switch->SetLocalRotation(angle);
                               s_syncTransformEvent.Raise(m_switch->localPosition(), glm::vec3(0, 0, angle),
                                                          m_syncKey, m_on);
                             },
                             to, m_switchTime);
}

void STObjectSwitch::OnMaster(engine::Ref<engine::Transform> other) { m_master = other == &transform(); }

void STObjectSwitch::OnSyncTransform(glm::vec3 position, glm::vec3 rotation, std::string key, bool state) {
  if (!m_switch || m_master || key != m_syncKey) return;
  m_switch->SetLocalPosition(position);
  m_switch->SetLocalRotation(rotation.z);
  m_on = state;
}

void STObjectSwitch::ResetState() {
  m_on = false;
  if (m_switch) m_switch->SetLocalRotation(m_startAngle);
}

// ---- ObjectSwitchPress ----

void ObjectSwitchPress::OnStart() {
  m_on = false;
  m_colliders.clear();
}

bool ObjectSwitchPress::Accepts(const engine::Collider& other) const {
  const engine::Object& o = other.object();
  if (m_oneWayOnly && other.transform().position().y < transform().position().y) return false;
  if (m_playerAcceptOnly) return o.CompareTag(GameTag::PLAYER) && other.offset().y >= 0.5f;
  return o.CompareTag(GameTag::PLAYER) || o.CompareTag("object-box") || o.CompareTag("monster-move-ground");
}

void ObjectSwitchPress::OnTriggerEnter(engine::Collider& other) {
  if (!Accepts(other)) return;
  // Recorded even when the plate is already on, because the plate is released only when the last
  // recorded collider leaves.
  m_colliders.push_back(&other);
  if (m_on) return;
  PlayAt(*this, m_audio);
  m_on = true;
  if (m_button) m_button->SetAnimation(0, ANIM_DOWN, false);
  GameController::DoTrigger(m_key, true, &object());
}

void ObjectSwitchPress::OnTriggerExit(engine::Collider& other) {
  // Whatever leaves goes off the list, wherever it leaves to: a one-way plate must not stay held by a body
  // that dropped out below it.
  auto it = std::find(m_colliders.begin(), m_colliders.end(), engine::Ref<engine::Collider>(&other));
  if (it == m_colliders.end()) return;
  m_colliders.erase(it);
  if (!m_on || !m_colliders.empty()) return;
  m_on = false;
  if (m_button) m_button->SetAnimation(0, ANIM_UP, false);
  GameController::DoTrigger(m_key, false, &object());
}

void ObjectSwitchPress::ResetState() {
  m_on = false;
  m_colliders.clear();
}

// ---- ObjectPressGroup ----

void ObjectPressGroup::OnCreate() {
  // The button at place 0 restarts the order and counts the buttons, so a sequence needs one with
  // that priority.
  if (m_priority == 0) {
    m_turn = 0;
    m_total = static_cast<int>(world().FindComponents<ObjectPressGroup>().size());
  }
  Listen(updateEvt, &ObjectPressGroup::OnUpdateTurn);
}

void ObjectPressGroup::OnStart() { object().SetActive(m_priority == m_turn); }

void ObjectPressGroup::OnEnable() {
  m_on = true;
  StartRoutine(IDelayStart());
}

engine::Routine ObjectPressGroup::IDelayStart() {
  co_await engine::NextFrame();
  if (!m_button) {
    m_on = false;
    co_return;
  }
  if (engine::TrackEntry* up = m_button->SetAnimation(0, ObjectSwitchPress::ANIM_UP, false))
    Listen(up->complete, [this](engine::TrackEntry&) { m_on = false; });
}

void ObjectPressGroup::OnUpdateTurn() {
  const bool mine = m_priority == m_turn;
  // In a sequence of one button the turn comes back to the same button, which is then already
  // shown.
  const bool wasActive = object().activeSelf();
  object().SetActive(mine);
  // Showing it anew starts its rise through OnEnable; one already shown starts it here.
  if (mine && wasActive) StartRoutine(IDelayStart());
}

void ObjectPressGroup::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag(GameTag::PLAYER) || m_priority != m_turn || m_on) return;
  PlayAt(*this, m_audio);
  m_on = true;
  auto advance = [this] {
    // With 3 buttons the turn goes 0, 1, 2 and back to 0, as 2 + 1 reaches m_total.
    m_turn = m_turn + 1 >= m_total ? 0 : m_turn + 1;
    if (!m_delayExcute) updateEvt.Raise();
  };
  engine::TrackEntry* down =
      m_button ? m_button->SetAnimation(0, ObjectSwitchPress::ANIM_DOWN, false) : nullptr;
  if (down)
    Listen(down->complete, [advance](engine::TrackEntry&) { advance(); });
  else
    advance();
  // The key fires at the press, while the turn waits for the down animation to complete. Without
  // an animation to wait for, the turn moves on before the key fires.
  GameController::DoTrigger(m_key, true, nullptr);
}

engine::Routine ObjectPressGroup::IDelaySwitch() {
  co_await engine::Seconds(kDelaySwitchSeconds);
  updateEvt.Raise();
  GameController::DoTrigger(m_key, false, nullptr);
}

}  // namespace game
