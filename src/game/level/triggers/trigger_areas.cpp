/*
 * Small level components that answer a contact, a hub event or a destruction with one action, such
 * as firing a key, revealing objects, playing a cutscene or teleporting the hero. They do not call
 * each other; the events and calls of GameController link them to the rest of the level. Several
 * set a flag before acting, so a second contact or key does not start the action again. The
 * teleport area switches its collider off instead, and back on some time after the mask closes.
 */
#include "game/level/triggers/trigger_areas.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/services/tracking_manager.h"

namespace game {

// ---- ObjectTrigger ----

void ObjectTrigger::OnTriggerEnter(engine::Collider& other) {
  if (m_stop || !other.object().CompareTag(GameTag::PLAYER)) return;
  m_stop = true;
  GameController::DoTrigger(m_key, m_value, nullptr);
  if (!m_persistent) {
    world().Destroy(object());
    return;
  }
  // A persistent area hides itself after firing and clears m_stop, so it can fire again once
  // something reactivates it.
  object().SetActive(false);
  m_stop = false;
}

// ---- ObjectTriggerByChild ----

void ObjectTriggerByChild::OnCreate() {
  Listen(GameController::objectDestroyedEvent, &ObjectTriggerByChild::OnObjectDestroyed);
}

void ObjectTriggerByChild::OnObjectDestroyed(engine::Ref<engine::Object> destroyed) {
  auto it = std::find(m_childs.begin(), m_childs.end(), destroyed);
  if (it == m_childs.end()) return;
  m_childs.erase(it);
  // Only the removal that empties the list fires, so a group with no children from the start stays
  // silent. An empty key is skipped here, unlike the next-wave key of a monster wave.
  if (m_childs.empty() && !m_key.empty()) GameController::DoTrigger(m_key, true, nullptr);
}

// ---- TriggerController ----

void TriggerController::TriggerDead() {
  const std::vector<std::string> keys = deadKeys;  // a receiver may hand the controller a new list
  for (const std::string& key : keys) GameController::DoTrigger(key, true, nullptr);
}

void TriggerController::SetTriggerDead(std::vector<std::string> keys) { deadKeys = std::move(keys); }

// ---- ObjectActivation ----

void ObjectActivation::OnCreate() {
  if (m_objects.empty()) return;
  for (const auto& o : m_objects)
    if (o) o->SetActive(false);
  Listen(GameController::triggerEvent, &ObjectActivation::OnTrigger);
}

void ObjectActivation::OnTrigger(std::string key, bool state, engine::Ref<engine::Object> /*source*/) {
  if (key != m_key || !state || m_actived) return;
  m_actived = true;
  if (m_activationType == ActivationType::Immediate)
    ActiveChildImmediate();
  else
    StartRoutine(ActiveChild(m_delaySpawnTime));
}

void ObjectActivation::Show(engine::Object& o) {
  o.SetActive(true);
  engine::Transform& t = o.transform();
  if (m_childAppearance == ChildAppearance::ScaleUp) {
    // Read before zeroing, because the tween grows back to this x and y.
    const glm::vec3 scale = t.localScale();
    t.SetLocalScale(glm::vec3(0));
    Tweens().Scale(t, glm::vec3(scale.x, scale.y, 0), m_childAppearanceTime).SetEase(m_ease);
  } else {
    // The jump ends where it starts, so the object hops once on the spot.
    Tweens().Jump(t, t.position(), m_childJumpHeight, 1, m_childAppearanceTime).SetEase(m_ease);
  }
}

void ObjectActivation::ActiveChildImmediate() {
  for (const auto& o : m_objects)
    if (o) Show(*o);
}

engine::Routine ObjectActivation::ActiveChild(float delaySpawnTime) {
  // The routine sleeps between entries, so it walks its own copy; a change to m_objects in the
  // meantime could invalidate the loop's iterators.
  const std::vector<engine::Ref<engine::Object>> objects = m_objects;
  for (const auto& o : objects) {
    if (o) Show(*o);
    // Empty entries wait too and keep their place in the rhythm: with a delay of 0.5, the third
    // entry shows at 1 s even if the second is empty.
    co_await engine::Seconds(delaySpawnTime);
  }
}

// ---- ObjectCutsceneIndependent ----

void ObjectCutsceneIndependent::OnStart() {
  m_playable = GetComponent<engine::PlayableDirector>();
  Listen(GameController::triggerEvent, &ObjectCutsceneIndependent::OnTrigger);
}

void ObjectCutsceneIndependent::OnTrigger(std::string key, bool state,
                                          engine::Ref<engine::Object> /*source*/) {
  if (key == m_triggerKey && state && !m_played) Play();
}

void ObjectCutsceneIndependent::OnTriggerEnter(engine::Collider& other) {
  if (other.object().CompareTag(GameTag::PLAYER) && !m_played) Play();
}

void ObjectCutsceneIndependent::Play() {
  // Contact and key share this flag, so whichever comes first plays the cutscene and the other
  // does nothing.
  m_played = true;
  if (m_playable) m_playable->Play();
}

// ---- ObjectTeleportMask ----

void ObjectTeleportMask::OnStart() {
  m_collider = GetComponent<engine::BoxCollider>();
  Listen(GameController::maskTeleClosedEvent, &ObjectTeleportMask::OnMaskClosed);
}

void ObjectTeleportMask::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag(GameTag::PLAYER)) return;
  // Switched off before the teleport, so the hero cannot set the area off again until IReactive
  // turns it back on.
  if (m_collider) m_collider->SetEnabled(false);
  GameController::Teleport(m_destination);
  if (m_hasDestroy) world().Destroy(object());
}

void ObjectTeleportMask::OnMaskClosed(glm::vec3 /*destination*/) {
  if (!object().activeInHierarchy()) return;
  // The event's destination is not compared, so a close after any teleport restarts the wait here,
  // counted from the latest one.
  StopRoutine(m_reactiveRoutine);
  m_reactiveRoutine = StartRoutine(IReactive());
}

engine::Routine ObjectTeleportMask::IReactive() {
  co_await engine::Seconds(kReactiveSeconds);
  if (m_collider) m_collider->SetEnabled(true);
}

// ---- ObjectTrackingIngame ----

void ObjectTrackingIngame::OnTriggerEnter(engine::Collider& /*other*/) {
  if (m_reported) return;
  m_reported = true;
  // An empty key skips the report but still uses up the area.
  if (!m_keyTracking.empty()) TrackingManager::IngameAction(m_keyTracking);
  world().Destroy(object());
}

// ---- ObjectDummy ----

void ObjectDummy::OnCreate() { Listen(GameController::quitEvent, &ObjectDummy::OnQuit); }

void ObjectDummy::OnQuit(QuitGameReason /*reason*/, bool /*forced*/) { m_isQuitting = true; }

void ObjectDummy::OnDestroy() {
  if (m_isQuitting || !dummyObject) return;
  // Going with its level (or any ancestor): there is nowhere to leave the stand-in.
  for (engine::Object* o = object().parent(); o; o = o->parent())
    if (o->destroyRequested()) return;
  const glm::vec3 at = transform().position();
  engine::Object& copy = world().Instantiate(*dummyObject, transform().parent());
  // The world position is set after parenting, so the copy lands where this object stood whatever
  // the parent's own offset.
  copy.transform().SetPosition(at);
  copy.SetActive(true);
}

}  // namespace game
