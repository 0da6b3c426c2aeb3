/*
 * Runs a mace through its cycle of warning, drop, rest and rise, and deals the head's contact
 * damage. Entering the watch area starts WaitStart, which leads to Move; the drop's end calls
 * OnBottom, whose WaitEnd plays the same tween backwards, and OnTop then rests or starts the next
 * round. Two flags steer this: m_stop is true only while the mace rests at the top and may start,
 * and m_shake remembers that the hero is inside or that a key fired.
 */
#include "game/level/maces/mace.h"

#include "engine/physics/effectors.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/monsters/frame/weak_point.h"
#include "game/player/combat/monster.h"

namespace game {

void MaceBase::OnStart() {
  // The width of the watch area doubles as the range of the mace's sounds.
  if (auto* area = GetComponent<engine::BoxCollider>()) m_range = area->size().x;
  if (!m_body) return;
  m_startPos = glm::vec2(m_body->position());
  // With no ground below, the head stays where it hangs rather than travelling to the world's origin.
  m_endPos = m_startPos;
  const glm::vec2 up = glm::normalize(m_body->TransformDirection({0, 1}));
  if (auto* head = m_body->object().GetComponent<engine::BoxCollider>()) {
    const engine::Bounds bounds = head->bounds();
    if (engine::RaycastHit hit =
            engine::Physics::Raycast(bounds.center, -up, engine::Physics::kInfinity, m_layer)) {
      // The hit point is where the head's underside should land, so the centre stops half a head
      // higher: ground at y 0 and a head 2 high give y 1.
      m_endPos = hit.point + (head->size().y * 0.5f) * up;
    }
  }
  m_stop = true;
  if (!m_triggerKey.empty()) {
    m_activeByTrigger = true;
    if (auto* area = GetComponent<engine::BoxCollider>()) area->SetEnabled(false);
    Listen(GameController::triggerEvent, &MaceBase::OnTrigger);
  }
}

void MaceBase::OnTriggerEnter(engine::Collider& other) {
  if (m_activeByTrigger || !other.object().CompareTag(GameTag::PLAYER)) return;
  // Noted even in mid-cycle, when no new warning may start, because OnTop reads it to decide
  // whether to go on.
  m_shake = true;
  if (m_stop) StartRoutine(WaitStart());
}

void MaceBase::OnTriggerExit(engine::Collider& other) {
  if (m_activeByTrigger || !other.object().CompareTag(GameTag::PLAYER)) return;
  m_shake = false;
}

engine::Routine MaceBase::WaitStart() {
  // Cleared before the wait, so that the hero leaving and entering again during the warning does
  // not start a second routine.
  m_stop = false;
  if (m_alwaysShake) {
    m_hShakeTween->Kill();
    // Killing the shake can leave the root off its place; putting it back here before the drop
    // keeps the mace from drifting over many cycles.
    m_restPosition = transform().localPosition();
    m_hShakeTween =
        Tweens().ShakePosition(transform(), kShakeSeconds, kShakeStrength, 10, 90, true).SetLoops(-1);
  }
  co_await engine::Seconds(m_timeWaitStart);
  if (m_hShakeTween) {
    m_hShakeTween->Kill();
    transform().SetLocalPosition(m_restPosition);
  }
  Move();
  PlayTravelSound();
}

engine::Tween& MaceBase::DropTween() {
  engine::Tween& tween = Tweens().Move(m_body, glm::vec3(m_endPos, 0), m_timeMove);
  if (m_ease != engine::Ease::Unset) tween.SetEase(m_ease);
  return tween.OnUpdate([this] { UpdateChain(); });
}

void MaceBase::Move() {
  if (!m_body) return;
  // One tween serves all cycles, so m_endPos, m_timeMove and m_ease count as they were at the
  // first drop. It must outlive its completion, hence SetAutoKill(false), or there would be
  // nothing to play backwards.
  if (m_tween) {
    m_tween->PlayForward();
    return;
  }
  m_tween = DropTween().SetAutoKill(false).OnComplete([this] { OnBottom(); }).OnRewind([this] { OnTop(); });
}

void MaceBase::MoveByTrigger() {
  if (!m_body) return;
  // This tween is not kept in m_tween, so WaitEnd finds nothing to play backwards unless Move has
  // made a tween before.
  DropTween().OnComplete([this] { OnBottom(); });
}

void MaceBase::UpdateChain() {
  if (!m_line || !m_body) return;
  // A head 3 units below its start gives a chain of 3 + 2 = 5.
  const float length = glm::distance(m_startPos, glm::vec2(m_body->position())) + kChainExtra;
  m_line->size = glm::vec2(m_line->drawSize().x, length);
}

void MaceBase::OnBottom() {
  if (m_shake || m_alwaysShake) GameController::ShakeCamera();
  StartRoutine(WaitEnd());
  StopTravelSound();
  if (m_audioActive && m_body) {
    SoundManager::PlaySound3D(m_audioActive, m_range, false, glm::vec2(m_body->position()));
  }
}

void MaceBase::OnTop() {
  StopTravelSound();
  // The key test is needed because OnTrigger sets m_shake and no exit clears it; without it a
  // keyed mace would go on cycling by itself.
  if (!m_shake || m_activeByTrigger) {
    m_stop = true;
  } else {
    StartRoutine(WaitStart());  // the hero is still under it: the next warning follows
  }
}

engine::Routine MaceBase::WaitEnd() {
  // m_stop stays false here, so neither the hero nor the key can start another drop.
  if (m_timeWaitEnd < 0) co_return;
  co_await engine::Seconds(m_timeWaitEnd);
  if (!m_tween) co_return;
  PlayTravelSound();
  m_tween->PlayBackwards();
}

void MaceBase::PlayTravelSound() {
  // A loop still playing is kept, so two never overlap.
  if (m_sound || !m_audioOpen) return;
  m_sound = SoundManager::PlaySound3D(m_audioOpen, m_range, true, glm::vec2(transform().position()));
  // Under the mace, so that the loop goes with it.
  if (m_sound) m_sound->transform().SetParent(&transform(), true);
}

void MaceBase::StopTravelSound() {
  if (m_sound) world().Destroy(*m_sound);
  m_sound = nullptr;
}

void MaceBase::OnTrigger(std::string_view key, bool state, engine::Ref<engine::Object> /*source*/) {
  if (key != m_triggerKey || !state || !m_stop) return;
  m_shake = true;
  // There is no WaitStart on this way to clear the flag, so it is done here; a key that fires
  // again during the travel is then ignored.
  m_stop = false;
  Move();
}

void QuietHeadEffector(engine::Object& head, const MaceBase* parent) {
  if (!parent || !parent->AlwaysShake()) return;
  if (auto* effector = head.GetComponent<engine::PointEffector>()) effector->forceMagnitude = 0;
}

void ObjectMaceChild::OnStart() { QuietHeadEffector(object(), m_parent.get()); }

void ObjectMaceChild::OnTriggerEnter(engine::Collider& other) {
  if (other.object().CompareTag(GameTag::PLAYER)) {
    GameController::UpdateHealth(-m_damage);
  } else if (auto* weakPoint = other.object().GetComponent<MonsterWeakPoint>()) {
    weakPoint->OnHit();
  }
}

void STObjectMaceChild::OnStart() {
  QuietHeadEffector(object(), m_parent.get());
  if (!m_parent) return;
  m_damageDealerInfor = std::make_shared<DamageDealerInfo>();
  m_damageDealerInfor->damage = m_parent->m_playerDamage;
  m_damageDealerInfor->attacker = &transform();
}

void STObjectMaceChild::OnTriggerEnter(engine::Collider& other) {
  if (!m_damageDealerInfor || !m_parent) return;
  engine::Object& target = other.object();
  if (target.CompareTag(GameTag::PLAYER)) {
    m_damageDealerInfor->damage = m_parent->m_playerDamage;
    STGameController::HitPlayer(m_damageDealerInfor);
  } else if (auto* monster = target.GetComponent<STObjectMonster>()) {
    m_damageDealerInfor->damage = m_parent->m_monsterDamage;
    // The receiver has to unpack exactly a std::shared_ptr<DamageDealerInfo>, as std::any does not
    // convert between types.
    monster->object().SendMessage("OnHit", std::any(m_damageDealerInfor));
  }
}

}  // namespace game
