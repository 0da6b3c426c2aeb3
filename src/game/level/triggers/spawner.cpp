/*
 * Brings objects into a running level, either as copies counted against a cap or as a hidden wave
 * revealed once. Both kinds listen to the same two hub events: a trigger key can start them, and a
 * monster's death updates their lists. A spawned copy takes a slot when it is made and gives it
 * back through Forget, which the destroyer area also uses to recognise copies. A wave goes from
 * portal growth to monster growth to the start of behaviour, and its last death fires the key that
 * can start another wave.
 */
#include "game/level/triggers/spawner.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/events/game_controller.h"
#include "game/level/triggers/destructible.h"
#include "game/player/combat/monster.h"

namespace game {

namespace {

bool Remove(std::vector<engine::Ref<engine::Object>>& list, const engine::Ref<engine::Object>& object) {
  auto it = std::find(list.begin(), list.end(), object);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

bool Holds(const std::vector<engine::Ref<engine::Object>>& list, const engine::Ref<engine::Object>& object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

}  // namespace

// ---- ObjectSpawner ----

void ObjectSpawner::OnStart() {
  m_spawnedObjects.clear();
  Listen(GameController::triggerEvent, &ObjectSpawner::OnTrigger);
  Listen(GameController::monsterDeadEvent, &ObjectSpawner::OnMonsterDead);
}

void ObjectSpawner::OnUpdate() {
  if (!m_key.empty()) return;
  // The timer runs on at the cap, so a capped spawner tries again every period.
  m_timer += engine::Time::deltaTime();
  if (m_timer < m_spawnDuration) return;
  m_timer = 0;
  SpawnObject();
}

void ObjectSpawner::OnTrigger(std::string key, bool state, engine::Ref<engine::Object> /*source*/) {
  if (m_key.empty() || key != m_key || !state) return;
  SpawnObject();
}

void ObjectSpawner::SpawnObject() {
  // With a cap of 3, a list of 3 refuses the copy and a list of 2 lets one more in. A refused
  // attempt is dropped, not queued.
  if (static_cast<int>(m_spawnedObjects.size()) >= m_maxAmount || !m_objectToSpawn) return;
  const glm::vec3 at = m_spawnPoint ? m_spawnPoint->position() : transform().position();
  engine::Object& copy = world().Instantiate(*m_objectToSpawn, at, transform().parent());
  copy.transform().SetRotation(0);
  // Switched on explicitly, so the copy shows even when the template is kept inactive.
  copy.SetActive(true);
  m_spawnedObjects.push_back(&copy);
}

bool ObjectSpawner::Forget(const engine::Ref<engine::Object>& object) {
  return Remove(m_spawnedObjects, object);
}

void ObjectSpawner::OnMonsterDead(engine::Ref<engine::Object> monster) { Forget(monster); }

// ---- ObjectSpawnerDestroyer ----

void ObjectSpawnerDestroyer::OnCreate() { m_spawner = object().GetComponentInParent<ObjectSpawner>(); }

void ObjectSpawnerDestroyer::OnTriggerEnter(engine::Collider& other) {
  if (!m_spawner) return;
  // A copy's collider may sit on a child: the copy is the object the spawner counted. A destructible
  // copy passes however its colliders are placed.
  for (engine::Object* at = &other.object(); at; at = at->parent()) {
    // This test comes before Forget, so a destructible copy keeps its slot as it passes.
    if (at->GetComponent<ObjectBase>()) return;
    if (m_spawner->Forget(at)) {
      world().Destroy(*at);
      return;
    }
  }
}

// ---- STObjectTriggerMonster ----

void STObjectTriggerMonster::OnStart() {
  if (m_monsters.empty()) return;
  m_realMonsters.clear();
  m_portals.clear();
  for (const auto& member : m_monsters) {
    if (!member) continue;
    member->SetActive(false);
    // Members without STObjectMonster are hidden and revealed with the wave but do not count
    // toward clearing it.
    if (member->GetComponent<STObjectMonster>()) m_realMonsters.push_back(member);
  }
  Listen(GameController::triggerEvent, &STObjectTriggerMonster::OnTrigger);
  Listen(GameController::monsterDeadEvent, &STObjectTriggerMonster::OnMonsterDead);
}

void STObjectTriggerMonster::OnTrigger(std::string key, bool state, engine::Ref<engine::Object> /*source*/) {
  if (key != m_key || !state || m_actived) return;
  m_actived = true;
  for (const auto& member : m_monsters) {
    if (!member) continue;
    if (member->GetComponent<STObjectMonster>())
      BringIn(*member);
    else
      member->SetActive(true);
  }
  // With m_readySpawnTime at 2, portals grow from 0 to 1 s, monsters from 1 to 2 s, and the
  // portals are destroyed at 2.2 s.
  StartRoutine(IDelayDestroyPortal());
}

void STObjectTriggerMonster::BringIn(engine::Object& member) {
  STObjectMonster* monster = member.GetComponent<STObjectMonster>();
  // Paused while still hidden, so the monster does not act during its growth; the end of the tween
  // in Grow starts it.
  monster->PauseBehaviour();
  engine::Ref<STObjectMonster> target = monster;
  if (!m_portalPrefab) {
    // A wave without portal art still brings its monsters in on time.
    Tweens().DelayedCall(m_readySpawnTime * 0.5f, [this, target] { Grow(target); });
    return;
  }
  const glm::vec3 at = monster->center ? monster->center->position() : member.transform().position();
  engine::Object& portal = world().Instantiate(*m_portalPrefab, at, transform().parent());
  portal.transform().SetRotation(0);
  portal.transform().SetLocalScale(glm::vec3(0));
  portal.SetActive(true);
  m_portals.push_back(&portal);
  Tweens().Scale(portal.transform(), glm::vec3(1), m_readySpawnTime * 0.5f).OnComplete([this, target] {
    Grow(target);
  });
}

void STObjectTriggerMonster::Grow(const engine::Ref<STObjectMonster>& monster) {
  if (!monster) return;
  engine::Object& o = monster->object();
  o.SetActive(true);
  // The placed scale is read before it is zeroed, since it is the size the tween must grow back
  // to.
  const glm::vec3 scale = o.transform().localScale();
  o.transform().SetLocalScale(glm::vec3(0));
  engine::Ref<STObjectMonster> target = monster;
  Tweens().Scale(o.transform(), scale, m_readySpawnTime * 0.5f).OnComplete([target] {
    if (target) target->StartBehaviour();
  });
}

engine::Routine STObjectTriggerMonster::IDelayDestroyPortal() {
  co_await engine::Seconds(m_readySpawnTime + kPortalLinger);
  for (const auto& portal : m_portals)
    if (portal) world().Destroy(*portal);
}

void STObjectTriggerMonster::OnMonsterDead(engine::Ref<engine::Object> monster) {
  // Deaths elsewhere in the level arrive here too. Without this test, each of them would fire the
  // next key again once the wave's list is empty.
  if (!Holds(m_realMonsters, monster)) return;
  Remove(m_monsters, monster);
  Remove(m_realMonsters, monster);
  // A cleared wave fires its next key even when it is "": receivers left at "" hear it.
  if (m_realMonsters.empty()) GameController::DoTrigger(m_nextWaveKey, true, nullptr);
}

}  // namespace game
