// Spawners keep a capped count of copies; waves come in through portals and fire the next key when cleared.

#include "game/level/triggers/spawner.h"

#include <gtest/gtest.h>

#include "game/core/events/game_controller.h"
#include "game/level/level_fixture.h"
#include "game/level/triggers/destructible.h"
#include "game/player/combat/monster.h"

namespace game {
namespace {

// Builds spawners and waves in code, without level prefabs, and drives them with the clock or with
// GameController events. Spawner tests compare the list of spawned copies with the cap as keys
// fire, copies die or copies enter a destroyer. Wave tests follow monsters from hidden, through
// the portal, to active, and then report deaths until the next key fires. Objects are put together
// while inactive and switched on last, so that their components start with their fields set.
class SpawnerTest : public LevelTest {
 protected:
  ObjectSpawner& Spawner(std::string key, engine::Object& copy) {
    engine::Object& o = world.CreateObject("spawner");
    o.SetActive(false);
    auto& spawner = o.AddComponent<ObjectSpawner>();
    spawner.m_key = std::move(key);
    spawner.m_objectToSpawn = &copy;
    engine::Object& point = world.CreateObject("point", &o.transform());
    point.transform().SetLocalPosition(glm::vec2(2, 3));
    // The point is a child at (2, 3), so with the spawner at the origin a copy is expected at (2,
    // 3) in the world.
    spawner.m_spawnPoint = &point.transform();
    o.SetActive(true);
    return spawner;
  }
  // Counts box colliders in the world, which works because a copy carries exactly one; the
  // template's own box is not found, as the zero count before the first spawn shows.
  int Copies() const { return static_cast<int>(world.FindComponents<engine::BoxCollider>().size()) - boxes; }

  /// A copy with a box on itself, or (`boxOnChild`) on a child.
  engine::Object& Copy(bool destructible = false, bool boxOnChild = false) {
    engine::Object& t = world.CreateTemplate("copy");
    t.AddComponent<engine::Rigidbody>().bodyType = engine::BodyType::Kinematic;
    // With the box on a child, whatever touches the copy meets the child first and has to find its
    // way to the counted root.
    engine::Object& holder = boxOnChild ? world.CreateObject("body", &t.transform()) : t;
    holder.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f});
    if (destructible) t.AddComponent<ObjectBase>();
    return t;
  }
  int boxes = 0;
};

TEST_F(SpawnerTest, TheTimerSpawnsEveryPeriodUpToTheCapAndADeathOpensAPlace) {
  ObjectSpawner& spawner = Spawner("", Copy());
  // The period is 5 s: nothing at 4.9 s and one copy at 5.1 s.
  Run(4.9f);
  EXPECT_EQ(Copies(), 0);
  Run(0.2f);
  EXPECT_EQ(Copies(), 1);
  EXPECT_EQ(world.FindComponents<engine::BoxCollider>()[0]->transform().position(), glm::vec3(2, 3, 0));
  // Spawns at 10 s and 15 s bring the count to three, which is the cap.
  Run(10);
  EXPECT_EQ(Copies(), 3);
  Run(5);
  EXPECT_EQ(Copies(), 3);  // capped: the attempt at 20 s spawned nothing
  // The report takes the copy off the list at once, so the attempt at 25 s finds two listed and
  // adds a third.
  GameController::MonsterDead(spawner.SpawnedObjectList()[0]);
  EXPECT_EQ(spawner.SpawnedObjectList().size(), 2u);
  Run(5);
  EXPECT_EQ(spawner.SpawnedObjectList().size(), 3u);
}

TEST_F(SpawnerTest, KeysSpawnOneCopyPerTrueFiringWithinTheCap) {
  struct Case {
    const char* key;
    const char* fired;
    bool state;
    int firings;
    size_t copies;
  } cases[] = {
      {"gate", "gate", true, 2, 2},  {"gate", "gate", true, 5, 3}, {"gate", "gate", false, 2, 0},
      {"gate", "other", true, 2, 0}, {"", "", true, 2, 0},  // "" is the timer's, deaf to keys
  };
  for (const Case& c : cases) {
    ObjectSpawner& spawner = Spawner(c.key, Copy());
    Step();
    for (int i = 0; i < c.firings; ++i) GameController::DoTrigger(c.fired, c.state);
    // One second is well short of the timer's five, so the spawner with the empty key must still
    // have nothing.
    Run(1);
    EXPECT_EQ(spawner.SpawnedObjectList().size(), c.copies) << c.key << " fired " << c.fired;
    // Removed at once, so that the next case runs with a single spawner listening.
    world.DestroyImmediate(spawner.object());
  }
}

TEST_F(SpawnerTest, ADestroyerRemovesCountedCopiesButLetsDestructiblesPass) {
  struct Case {
    bool destructible, boxOnChild;
  } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    const bool destructible = c.destructible;
    ObjectSpawner& spawner = Spawner("spawn", Copy(destructible, c.boxOnChild));
    engine::Object& area = world.CreateObject("destroyer", &spawner.transform());
    area.SetActive(false);
    // Ten units to the side of the spawner, far from the spawn point at (2, 3), so a copy meets
    // the area when the test moves it there and not before.
    area.transform().SetLocalPosition(glm::vec2(10, 3));
    auto& box = area.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({1, 1});
    area.AddComponent<ObjectSpawnerDestroyer>();
    area.SetActive(true);
    Step();
    GameController::DoTrigger("spawn", true);
    // A Ref turns false once its object is destroyed, so it can be asked afterwards whether the
    // copy survived.
    engine::Ref<engine::Object> copy = spawner.SpawnedObjectList().at(0);
    copy->transform().SetPosition(glm::vec2(10, 3));
    Run(0.1f);
    EXPECT_EQ(static_cast<bool>(copy), destructible);
    EXPECT_EQ(spawner.SpawnedObjectList().size(), destructible ? 1u : 0u);
    world.DestroyImmediate(spawner.object());
    // A destructible copy was let pass and may still be there after its spawner is gone; it must
    // not stay for the next case.
    if (copy) world.DestroyImmediate(*copy);
  }
}

// Gives the wave tests a monster, a wave and a record of fired keys. Monsters are made apart from
// the wave and not under it, so they outlive it when it is destroyed.
class WaveTest : public LevelTest {
 protected:
  STObjectMonster& Monster(std::string name, glm::vec2 at) {
    engine::Object& o = world.CreateObject(std::move(name));
    o.SetActive(false);
    o.transform().SetPosition(at);
    // The mirrored scale lets a test see that a monster grows back to its own facing and not to
    // plain (1, 1, 1).
    o.transform().SetLocalScale(glm::vec3(-1, 1, 1));
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.bodyType = engine::BodyType::Kinematic;
    auto& monster = o.AddComponent<STObjectMonster>();
    // The portal is expected at this child, one unit above the monster's origin.
    engine::Object& center = world.CreateObject("center", &o.transform());
    center.transform().SetLocalPosition(glm::vec2(0, 1));
    monster.center = &center.transform();
    o.SetActive(true);
    return monster;
  }
  // Members need not be monsters; the first test passes a platform too. The key "wave-1" starts
  // the wave and "wave-2" is what it fires when cleared.
  STObjectTriggerMonster& Wave(std::vector<engine::Ref<engine::Object>> members) {
    engine::Object& portal = world.CreateTemplate("portal");
    portal.AddComponent<engine::SpriteRenderer>();
    engine::Object& o = world.CreateObject("wave");
    o.SetActive(false);
    auto& wave = o.AddComponent<STObjectTriggerMonster>();
    wave.m_key = "wave-1";
    wave.m_nextWaveKey = "wave-2";
    wave.m_monsters = std::move(members);
    wave.m_portalPrefab = &portal;
    o.SetActive(true);
    return wave;
  }
  int Fired(const std::string& key) const {
    int n = 0;
    for (const auto& k : fired)
      if (k == key) ++n;
    return n;
  }
  // Records keys whatever their state, the wave's own "wave-1" included, so Fired() has to pick
  // out the one asked for.
  void Listen() {
    GameController::triggerEvent.Add(
        [this](std::string key, bool, engine::Ref<engine::Object>) { fired.push_back(key); });
  }
  std::vector<std::string> fired;
};

TEST_F(WaveTest, AWaveComesInThroughPortalsOnceAndFiresTheNextKeyWhenItsMonstersDie) {
  STObjectMonster& a = Monster("a", {0, 0});
  STObjectMonster& b = Monster("b", {4, 0});
  engine::Object& platform = world.CreateObject("platform");
  STObjectTriggerMonster& wave = Wave({&a.object(), &platform, &b.object()});
  Listen();
  Step();
  EXPECT_FALSE(a.object().activeSelf());
  EXPECT_FALSE(platform.activeSelf());
  // Three members but two monsters: the platform is hidden with them, yet gets no portal and does
  // not count towards clearing the wave.
  EXPECT_EQ(wave.realMonsters().size(), 2u);

  GameController::DoTrigger("wave-1", false);
  EXPECT_FALSE(wave.actived());
  GameController::DoTrigger("wave-1", true);
  GameController::DoTrigger("wave-1", true);
  // The platform is back as soon as the key fires, while the monsters still wait for their
  // portals.
  EXPECT_TRUE(platform.activeSelf());
  ASSERT_EQ(wave.portals().size(), 2u);  // the second firing brought nothing
  EXPECT_EQ(wave.portals()[0]->transform().position(), glm::vec3(0, 1, 0));
  EXPECT_FALSE(a.startBehaviour);

  // At 0.9 s the portal is past half size and the monster is still hidden; at 1.1 s the monster is
  // active but below half size.
  Run(0.9f);
  EXPECT_FALSE(a.object().activeSelf());
  EXPECT_GT(wave.portals()[0]->transform().localScale().x, 0.5f);
  Run(0.2f);
  EXPECT_TRUE(a.object().activeSelf());
  EXPECT_LT(a.transform().localScale().x, 0);  // growing back to its own scale, mirrored
  EXPECT_GT(a.transform().localScale().x, -0.5f);
  // By 2.1 s both monsters have their full scale and may act. The portals are still there and are
  // gone by 2.3 s.
  Run(1);
  EXPECT_EQ(a.transform().localScale(), glm::vec3(-1, 1, 1));
  EXPECT_TRUE(a.startBehaviour);
  EXPECT_TRUE(b.startBehaviour);
  EXPECT_TRUE(wave.portals()[0]);
  Run(0.2f);
  EXPECT_FALSE(wave.portals()[0]);

  // Three reports lead up to the next key: the platform's is ignored, a's leaves one monster, and
  // b's clears the wave. Reporting b again must not fire the key a second time.
  GameController::MonsterDead(&platform);
  a.Dead();
  EXPECT_EQ(Fired("wave-2"), 0);
  b.Dead();
  EXPECT_EQ(Fired("wave-2"), 1);
  GameController::MonsterDead(&b.object());
  EXPECT_EQ(Fired("wave-2"), 1);
}

TEST_F(WaveTest, AWaveWithoutPortalsStillBringsItsMonstersInOnTime) {
  STObjectMonster& a = Monster("a", {0, 0});
  STObjectTriggerMonster& wave = Wave({&a.object()});
  // Taken away before the first frame; the monster must still appear after about one second and
  // act after about two, as it does with a portal.
  wave.m_portalPrefab = nullptr;
  Step();
  GameController::DoTrigger("wave-1", true);
  Run(1.1f);
  EXPECT_TRUE(a.object().activeSelf());
  Run(1);
  EXPECT_TRUE(a.startBehaviour);
}

TEST_F(WaveTest, AWaveGoneMidAppearanceLeavesItsMonstersHiddenAndNoErrors) {
  STObjectMonster& a = Monster("a", {0, 0});
  STObjectTriggerMonster& wave = Wave({&a.object()});
  Step();
  GameController::DoTrigger("wave-1", true);
  // Half a second in, the monster is still hidden, as it would come in at about one second. The
  // three seconds after the wave is destroyed cover the rest of the appearance, so a step left
  // running would show.
  Run(0.5f);
  world.Destroy(wave.object());
  Run(3);
  EXPECT_FALSE(a.object().activeSelf());
  EXPECT_FALSE(a.startBehaviour);
}

}  // namespace
}  // namespace game
