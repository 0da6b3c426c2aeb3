#pragma once
// Objects brought into a level during play.
//
// ObjectSpawner makes copies of one template at its spawn point, on a timer or each time its trigger key
// fires, and keeps at most `m_maxAmount` of them counted as alive. A copy leaves the count when it dies
// (the hub's monster-dead event) or when it reaches an ObjectSpawnerDestroyer, an area under the spawner.
//
// STObjectTriggerMonster holds a wave placed in the level but hidden. Its key brings the wave in through
// growing portals; when the last of its monsters dies it fires the key of the next wave.

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"

namespace game {

class ObjectSpawner : public engine::Component {
 public:
  std::string m_key;          ///< "": a copy every `m_spawnDuration` seconds; otherwise one copy per firing.
  int m_maxAmount = 3;        ///< Most copies alive at once.
  float m_spawnDuration = 5;  ///< Seconds between spawn attempts on the timer.
  engine::Ref<engine::Object> m_objectToSpawn;
  engine::Ref<engine::Transform> m_spawnPoint;
  FIELDS(m_key, m_maxAmount, m_spawnDuration, m_objectToSpawn, m_spawnPoint)
  METHODS(SpawnObject)

  /// One copy at the spawn point, under the spawner's parent, unless the cap is reached.
  void SpawnObject();

  const std::vector<engine::Ref<engine::Object>>& SpawnedObjectList() const { return m_spawnedObjects; }
  void SetSpawnedObjectList(std::vector<engine::Ref<engine::Object>> list) {
    m_spawnedObjects = std::move(list);
  }
  /// Takes a copy out of the count; false when it was not counted.
  bool Forget(const engine::Ref<engine::Object>& object);
  float timer() const { return m_timer; }

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnTrigger(std::string key, bool state, engine::Ref<engine::Object> source);
  void OnMonsterDead(engine::Ref<engine::Object> monster);

  float m_timer = 0;
  std::vector<engine::Ref<engine::Object>> m_spawnedObjects;
};

/// An area of a spawner that removes the copies reaching it; heart-family destructibles pass through.
class ObjectSpawnerDestroyer : public engine::Component {
 public:
 private:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Ref<ObjectSpawner> m_spawner;
};

class STObjectTriggerMonster : public engine::Component {
 public:
  /// Seconds of margin after the appearance before the portals go.
  static constexpr float kPortalLinger = 0.2f;

  std::string m_key;
  std::string m_nextWaveKey;  ///< Fired (true) when the wave is cleared, "" included.
  float m_readySpawnTime =
      2;  ///< Seconds of the whole appearance: half for the portals, half for the monsters.
  std::vector<engine::Ref<engine::Object>> m_monsters;  ///< Monsters and anything else revealed with them.
  engine::Ref<engine::Object> m_portalPrefab;
  FIELDS(m_key, m_nextWaveKey, m_readySpawnTime, m_monsters, m_portalPrefab)

  bool actived() const { return m_actived; }
  const std::vector<engine::Ref<engine::Object>>& portals() const { return m_portals; }
  const std::vector<engine::Ref<engine::Object>>& realMonsters() const { return m_realMonsters; }

 private:
  void OnStart() override;
  void OnTrigger(std::string key, bool state, engine::Ref<engine::Object> source);
  void OnMonsterDead(engine::Ref<engine::Object> monster);
  void BringIn(engine::Object& monster);
  engine::Routine IDelayDestroyPortal();

  bool m_actived = false;
  std::vector<engine::Ref<engine::Object>> m_portals;
  std::vector<engine::Ref<engine::Object>> m_realMonsters;
};

}  // namespace game
