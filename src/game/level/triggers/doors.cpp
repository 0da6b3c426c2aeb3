/*
 * Opens, closes and breaks the doors of a level. The sliding door and the key gate listen to the
 * same trigger event and answer only to their own key, while the breakable door gets its hits
 * through its base class. Slides are tweens on local y, and the completion of an opening slide
 * switches the collider off, so a door still blocks while it opens.
 */
#include "game/level/triggers/doors.h"

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"

namespace game {

// ---- ObjectDoor ----

void ObjectDoor::OnCreate() {
  m_state = m_openFirst;
  Listen(GameController::triggerEvent, &ObjectDoor::OnTrigger);
  if (m_door) {
    const glm::vec3 at = m_door->localPosition();
    m_door->SetLocalPosition(glm::vec3(at.x, m_openFirst ? m_distance : 0, 0));
  }
  if (m_sprite) m_sprite->maskInteraction = m_maskInteraction;
}

void ObjectDoor::OnTrigger(std::string key, bool /*state*/, engine::Ref<engine::Object> /*source*/) {
  // An inactive door ignores its key, so its state does not flip unseen.
  if (key != m_key || !object().activeInHierarchy()) return;
  m_state = !m_state;
  if (m_state)
    Open();
  else
    Close();
  // IShow sets m_first, which limits the camera shot to one showing.
  if (!m_first && m_activeCamera) StartRoutine(IShow());
}

void ObjectDoor::PlaySlideSound() { m_sound.Play(*this, m_audioOpen); }

void ObjectDoor::Open() {
  PlaySlideSound();
  StopRoutine(m_opening);
  m_opening = StartRoutine(IOpen());
}

engine::Routine ObjectDoor::IOpen() {
  co_await engine::NextFrame();
  // A toggle during the wait closed the door again: its own slide stands.
  if (!m_state || !m_door) co_return;
  // Ends a closing slide still under way, which would pull the door the other way and stop the
  // sound early.
  engine::KillTweens(m_door);
  Tweens().LocalMoveY(m_door, m_distance, m_time).OnComplete([this] {
    if (m_collider) m_collider->SetEnabled(false);
    m_sound.Stop();
  });
}

void ObjectDoor::Close() {
  PlaySlideSound();
  StopRoutine(m_opening);
  // Blocking starts before the door moves, so nobody can walk through during the slide.
  if (m_collider) m_collider->SetEnabled(true);
  if (!m_door) return;
  // An opening slide must not finish after this point: its completion would switch the collider
  // off under a closed door.
  engine::KillTweens(m_door);
  Tweens().LocalMoveY(m_door, 0, m_time).OnComplete([this] { m_sound.Stop(); });
}

engine::Routine ObjectDoor::IShow() {
  m_first = true;
  GameController::ActiveInput(false);
  if (m_virtualCamera) m_virtualCamera->SetActive(true);
  // With the default slide of 1 s the shot lasts 1.5 s.
  co_await engine::Seconds(m_time + kShowLinger);
  // A cutscene that is running when the shot ends keeps the input off.
  if (!MainModel::inCutscene) GameController::ActiveInput(true);
  if (m_virtualCamera) m_virtualCamera->SetActive(false);
}

// ---- ObjectDoorKey ----

void ObjectDoorKey::OnStart() {
  m_stop = false;
  m_trigger = false;
  m_collider = GetComponent<engine::BoxCollider>();
  Listen(GameController::triggerEvent, &ObjectDoorKey::OnOpen);
}

void ObjectDoorKey::OnTriggerEnter(engine::Collider& other) {
  if (m_stop || m_trigger || !MainModel::gameInfo || !MainModel::gameInfo->HasKey(m_key)) return;
  if (!other.object().CompareTag(GameTag::PLAYER)) return;
  m_trigger = true;
  // This only asks for the key. The gate moves when the trigger event arrives with m_key, in
  // OnOpen.
  GameController::ActiveKey(m_key, glm::vec2(transform().position()));
}

void ObjectDoorKey::OnOpen(std::string key, bool /*state*/, engine::Ref<engine::Object> /*source*/) {
  if (key != m_key || m_stop) return;
  m_sound.Play(*this, m_audioOpen);
  // Set before the slides begin, so a second firing of the key cannot restart them.
  m_stop = true;
  if (m_top) {
    Tweens().LocalMoveY(m_top, kHalfTravel, kOpenSeconds).OnComplete([this] {
      if (m_topCollider) m_topCollider->SetEnabled(false);
      m_sound.Stop();
    });
  }
  if (m_bot) {
    Tweens().LocalMoveY(m_bot, -kHalfTravel, kOpenSeconds).OnComplete([this] {
      if (m_botCollider) m_botCollider->SetEnabled(false);
      if (m_collider) m_collider->SetEnabled(false);
    });
  }
}

// ---- ObjectBreakableDoor ----

void ObjectBreakableDoor::OnCreate() {
  STObjectInteractive::OnCreate();
  m_collider = GetComponent<engine::BoxCollider>();
}

void ObjectBreakableDoor::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  // Stored before the base handles the hit, so that a death it leads to finds the latest attacker
  // for the pieces.
  m_damageDealer = attackerInfor;
  STObjectInteractive::OnHit(attackerInfor);
}

void ObjectBreakableDoor::Dead() {
  STObjectInteractive::Dead();
  InitEffectBroken();
  object().SetActive(false);
}

void ObjectBreakableDoor::InitEffectBroken() {
  if (!m_effectBroken) return;
  const glm::vec3 at = m_effectSpawnPos ? m_effectSpawnPos->position() : transform().position();
  // The pieces go under the door's parent, not the door, so they stay visible when Dead switches
  // the door off.
  engine::Object& pieces = world().Instantiate(*m_effectBroken, at, transform().parent());
  pieces.transform().SetRotation(0);
  // The pieces fly away from whoever struck last.
  const bool fromLeft = m_damageDealer && m_damageDealer->attacker &&
                        m_damageDealer->attacker->position().x < transform().position().x;
  // An unknown attacker leaves the pieces unmirrored, which fromLeft alone could not tell apart.
  // For a door at x 5, an attacker at x 2 gives scale 1 and one at x 8 gives -1.
  const bool mirrored = m_damageDealer && m_damageDealer->attacker && !fromLeft;
  pieces.transform().SetLocalScale(glm::vec3(mirrored ? -1.0f : 1.0f, 1, 1));
  pieces.SetActive(true);
}

void ObjectBreakableDoor::OnDeadFinish() { world().Destroy(object()); }

}  // namespace game
