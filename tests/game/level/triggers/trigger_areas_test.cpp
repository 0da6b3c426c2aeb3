// Trigger areas, watchers and revealers: what each fires or shows, once or again, and what it ignores.

#include "game/level/triggers/trigger_areas.h"

#include <gtest/gtest.h>

#include "engine/timeline/timeline.h"
#include "game/core/events/game_controller.h"
#include "game/level/level_fixture.h"
#include "game/services/tracking_manager.h"

namespace game {
namespace {

// Sets up one kind of area or watcher at a time, brings the hero's collider to it or raises a
// GameController event, and checks what it did and whether it can do so again. Keys and states
// from trigger events go into a shared list in firing order. Components are mostly added to
// inactive objects and switched on when their fields are filled in, since they may read those
// fields on starting. Physics contacts need a short run before the check, while events raised
// directly show their effect at once.
class TriggerAreaTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    GameController::triggerEvent.Add([this](std::string key, bool state, engine::Ref<engine::Object>) {
      fired.emplace_back(std::move(key), state);
    });
  }
  /// A trigger box with the component, switched on once its fields are set.
  template <class T>
  T& Area(std::string name, glm::vec2 at) {
    // The object comes back still inactive, so a test must switch it on itself after setting the
    // fields.
    engine::Object& o = Pickup(std::move(name), at, 0.5f);
    o.SetActive(false);
    return o.AddComponent<T>();
  }
  std::vector<std::pair<std::string, bool>> fired;
  // Owns the parsed timelines. The directors are given a raw pointer to them, so they are kept
  // here for as long as the fixture lives.
  std::vector<std::unique_ptr<engine::TimelineAsset>> timelines;
};

TEST_F(TriggerAreaTest, AnAreaFiresItsValueForTheHeroOnlyAndAPersistentOneAgainOnceSwitchedOn) {
  auto& once = Area<ObjectTrigger>("once", {0, 0});
  once.m_key = "off";
  // A false value shows that the area sends what it was given and not a fixed true.
  once.m_value = false;
  auto& again = Area<ObjectTrigger>("again", {10, 0});
  again.m_key = "again";
  again.m_persistent = true;
  once.object().SetActive(true);
  again.object().SetActive(true);
  engine::Object& crate = Box("crate", "object-box", {0, 0});
  Run(0.1f);
  EXPECT_TRUE(fired.empty());  // not the hero
  // Removed before the hero arrives, so that what fires next can be due to him alone.
  world.DestroyImmediate(crate);

  engine::Object& hero = Hero({0, 0});
  Run(0.1f);
  EXPECT_EQ(fired, (std::vector<std::pair<std::string, bool>>{{"off", false}}));
  EXPECT_TRUE(world.FindComponents<ObjectTrigger>(true).size() == 1u);  // the first one went

  Move(hero, {10, 0});
  Run(0.1f);
  // A persistent area switches itself off after firing but stays in the world, unlike the first
  // one, which is destroyed.
  EXPECT_FALSE(again.object().activeSelf());
  Run(0.1f);
  EXPECT_EQ(fired.size(), 2u);
  // The hero has not moved: switching the area on around him is enough for it to fire a third time
  // in all.
  again.object().SetActive(true);
  Run(0.1f);
  EXPECT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired.back(), std::make_pair(std::string("again"), true));
}

TEST_F(TriggerAreaTest, AWatcherFiresOnceWhenItsLastObjectReportsItsEnd) {
  // The empty key covers a watcher with nothing to fire: it must still empty its list, but raise
  // no event.
  for (const char* key : {"watched", ""}) {
    engine::Object& o = world.CreateObject("watcher");
    o.SetActive(false);
    auto& watcher = o.AddComponent<ObjectTriggerByChild>();
    engine::Object& a = world.CreateObject("a");
    engine::Object& b = world.CreateObject("b");
    engine::Object& stranger = world.CreateObject("stranger");
    watcher.m_key = key;
    watcher.m_childs = {&a, &b};
    o.SetActive(true);
    GameController::ObjectDestroyed(&a);
    // An object that is not on the list must neither fire the watcher nor count as one of those it
    // waits for.
    GameController::ObjectDestroyed(&stranger);
    EXPECT_TRUE(fired.empty());
    GameController::ObjectDestroyed(&b);
    // The list is already empty by now, and a repeated report must not fire the key again.
    GameController::ObjectDestroyed(&b);
    EXPECT_EQ(fired.size(), *key ? 1u : 0u) << key;
    EXPECT_TRUE(watcher.m_childs.empty());
    fired.clear();
  }
}

TEST_F(TriggerAreaTest, AControllerFiresItsKeysInOrder) {
  engine::Object& o = world.CreateObject("controller");
  auto& controller = o.AddComponent<TriggerController>();
  controller.SetTriggerDead({"a", "b"});
  // The controller is reached by message name; no frame runs before the check, so both keys must
  // have fired during the call.
  o.SendMessage("TriggerDead", {}, true);
  EXPECT_EQ(fired, (std::vector<std::pair<std::string, bool>>{{"a", true}, {"b", true}}));
}

TEST_F(TriggerAreaTest, AnActivationShowsItsObjectsOnceOnTrueOneByOneOrAllAtOnce) {
  struct Case {
    ObjectActivation::ActivationType type;
    ObjectActivation::ChildAppearance appearance;
  } cases[] = {{ObjectActivation::ActivationType::Continuous, ObjectActivation::ChildAppearance::ScaleUp},
               {ObjectActivation::ActivationType::Immediate, ObjectActivation::ChildAppearance::MoveUp}};
  for (const Case& c : cases) {
    engine::Object& o = world.CreateObject("activation");
    o.SetActive(false);
    auto& activation = o.AddComponent<ObjectActivation>();
    std::vector<engine::Object*> objects;
    for (int i = 0; i < 3; ++i) {
      engine::Object& shown = world.CreateObject("shown", &o.transform());
      shown.transform().SetLocalPosition(glm::vec2(static_cast<float>(i), 0));
      // The uneven scale shows that an object grows to its own size of 2 in x and not to a uniform
      // 1.
      shown.transform().SetLocalScale(glm::vec3(2, 1, 1));
      objects.push_back(&shown);
      activation.m_objects.push_back(&shown);
    }
    activation.m_key = "show";
    activation.m_activationType = c.type;
    activation.m_childAppearance = c.appearance;
    o.SetActive(true);
    // Switching the activation on hides its objects, which then wait for the key.
    EXPECT_FALSE(objects[0]->activeSelf());
    GameController::DoTrigger("show", false);
    EXPECT_FALSE(activation.actived());
    GameController::DoTrigger("show", true);
    EXPECT_TRUE(objects[0]->activeSelf());
    const bool oneByOne = c.type == ObjectActivation::ActivationType::Continuous;
    // At the moment of firing the one-by-one case shows just the first object, while the immediate
    // case shows all three.
    EXPECT_EQ(objects[2]->activeSelf(), !oneByOne);
    // The second object is there by 0.05 s and the third by 0.1 s, so the gap between two objects
    // is no more than a twentieth of a second.
    Run(0.05f);
    EXPECT_TRUE(objects[1]->activeSelf());
    EXPECT_EQ(objects[2]->activeSelf(), !oneByOne);
    Run(0.05f);
    EXPECT_TRUE(objects[2]->activeSelf());
    // Time for the last object to finish growing or hopping before the final poses are compared.
    Run(0.3f);
    for (engine::Object* shown : objects) {
      if (oneByOne) {
        EXPECT_EQ(shown->transform().localScale(), glm::vec3(2, 1, 0));  // flat in z, as it grows
      } else {
        EXPECT_NEAR(shown->transform().localPosition().y, 0, 1e-4f);  // hopped and landed where it stood
      }
    }
    world.DestroyImmediate(o);
  }
}

TEST_F(TriggerAreaTest, AnIndependentCutscenePlaysOnceOnItsKeyOrTheHerosTouchWhicheverComesFirst) {
  for (bool byKey : {true, false}) {
    auto& cutscene = Area<ObjectCutsceneIndependent>("cutscene", {0, 0});
    auto& director = cutscene.object().AddComponent<engine::PlayableDirector>();
    std::vector<std::string> errors;
    // An empty timeline one second long is enough: the test looks at whether the director plays,
    // not at what it shows.
    timelines.push_back(
        engine::TimelineAsset::Parse("duration: 1\ntracks: []\n", "timelines/cut.yaml", "cut", errors));
    director.timeline = engine::Asset<engine::TimelineAsset>(timelines.back().get());
    cutscene.m_triggerKey = "scene";
    cutscene.object().SetActive(true);
    GameController::DoTrigger("scene", true);  // before its first frame: missed
    EXPECT_FALSE(cutscene.played());
    // After this frame the cutscene listens to its key, which it did not when the key was fired
    // above.
    Step();
    if (byKey) {
      GameController::DoTrigger("scene", false);
      EXPECT_FALSE(cutscene.played());
      GameController::DoTrigger("scene", true);
    } else {
      Hero({0, 0});
      // Here no key is fired after the first frame, so the contact with the hero must start the
      // scene by itself.
      Run(0.05f);
    }
    EXPECT_TRUE(cutscene.played()) << byKey;
    EXPECT_NE(director.state(), engine::PlayState::Stopped);
    // Stopped by hand so that a second start would be visible: if the key played the scene again,
    // the state would no longer be Stopped.
    director.Stop();
    GameController::DoTrigger("scene", true);
    EXPECT_EQ(director.state(), engine::PlayState::Stopped);  // never twice
    world.DestroyImmediate(cutscene.object());
    for (auto* hero : world.FindComponents<engine::BoxCollider>()) world.DestroyImmediate(hero->object());
  }
}

TEST_F(TriggerAreaTest, TeleportAreasReArmTwoSecondsAfterTheLastClosingOfTheMask) {
  std::vector<glm::vec3> teleports;
  GameController::teleportEvent.Add([&](glm::vec3 to) { teleports.push_back(to); });
  std::vector<ObjectTeleportMask*> areas;
  for (float x : {0.0f, 10.0f}) {
    engine::Object& o = world.CreateObject("teleport");
    o.SetActive(false);
    o.transform().SetPosition(glm::vec2(x, 0));
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    auto& area = o.AddComponent<ObjectTeleportMask>();
    area.m_hasDestroy = false;
    // Each area sends the hero five units to its right and up to y = 3, so the position in the
    // event tells which area fired.
    area.UpdateDestination(glm::vec3(x + 5, 3, 0));
    o.SetActive(true);
    areas.push_back(&area);
  }
  // An area counts as armed while its box collider is enabled.
  auto armed = [&](int i) { return areas[i]->GetComponent<engine::BoxCollider>()->enabled(); };
  Run(0.1f);
  engine::Object& hero = Hero({0, 0});
  Run(0.1f);
  EXPECT_EQ(teleports, std::vector<glm::vec3>{glm::vec3(5, 3, 0)});
  EXPECT_FALSE(armed(0));
  // The areas disarm one by one: using the first leaves the second ready.
  EXPECT_TRUE(armed(1));
  // Out of both areas, so that re-arming does not set off another teleport.
  Move(hero, {-20, 0});
  GameController::MaskTeleClosed(glm::vec3(5, 3, 0));
  Run(1);
  GameController::MaskTeleClosed(glm::vec3(5, 3, 0));  // restarts the wait
  // Now 2.5 s after the first closing but 1.5 s after the second, so an area still disarmed shows
  // that the wait began anew. Another 0.6 s makes 2.1 s and it is armed.
  Run(1.5f);
  EXPECT_FALSE(armed(0));
  Run(0.6f);
  EXPECT_TRUE(armed(0));
  EXPECT_TRUE(armed(1));
}

TEST_F(TriggerAreaTest, AnAnalyticsAreaReportsOnceForTheHerosTwoCollidersAndGoes) {
  auto& area = Area<ObjectTrackingIngame>("tracking", {0, 0});
  area.m_keyTracking = "found_cave";
  area.object().SetActive(true);
  // The queue is static and may already hold entries, so the test compares sizes and does not
  // expect exactly one.
  const size_t before = TrackingManager::m_firebaseQueue.size();
  engine::Object& hero = Hero({0, 0});
  // A second collider under the hero, tagged as he is, touches the area together with his body;
  // the two contacts must make a single report.
  auto& feet = world.CreateObject("feet", &hero.transform()).AddComponent<engine::CircleCollider>();
  feet.SetRadius(0.4f);
  hero.transform().GetChild(0).object().SetTag("Player");
  Run(0.1f);
  ASSERT_EQ(TrackingManager::m_firebaseQueue.size(), before + 1);
  EXPECT_EQ(TrackingManager::m_firebaseQueue.back().name, "INGAME_ACTION");
  EXPECT_TRUE(world.FindComponents<ObjectTrackingIngame>(true).empty());
}

TEST_F(TriggerAreaTest, AStandInIsLeftWhereItsObjectIsDestroyedButNotWhenTheRunEnds) {
  engine::Object& dummy = world.CreateTemplate("stand-in");
  dummy.transform().SetLocalScale(glm::vec3(2, 2, 1));
  engine::Object& parent = world.CreateObject("parent");
  parent.transform().SetPosition(glm::vec2(3, 0));
  for (bool quitting : {false, true}) {
    engine::Object& o = world.CreateObject("breakable", &parent.transform());
    o.transform().SetPosition(glm::vec2(5, 4));
    o.AddComponent<ObjectDummy>().dummyObject = &dummy;
    // The quit is announced before the second object is destroyed, so that the object can tell the
    // end of a run from ordinary breaking.
    if (quitting) GameController::quitEvent.Raise(QuitGameReason::Restart, false);
    world.Destroy(o);
    Step();
  }
  ASSERT_EQ(parent.transform().childCount(), 1);
  engine::Transform& left = parent.transform().GetChild(0);
  EXPECT_EQ(left.object().name(), "stand-in");
  EXPECT_EQ(left.position(), glm::vec3(5, 4, 0));
  // The scale is the template's own, not the broken object's.
  EXPECT_EQ(left.localScale(), glm::vec3(2, 2, 1));
}

}  // namespace
}  // namespace game
