// Checkpoints: the revive point one unit above the last one reached, and what only the active one restores.

#include "game/level/checkpoints/save_point.h"

#include <gtest/gtest.h>

#include "game/core/events/game_controller.h"
#include "game/level/level_fixture.h"
#include "game/level/pickups/hearts.h"

namespace game {
namespace {

class SavePointTest : public LevelTest {
 protected:
  ObjectSavePoint& Checkpoint(std::string name, glm::vec2 at) {
    engine::Object& o = Pickup(std::move(name), at, 0.5f);
    // Left inactive for the caller, who sets the reset list, heal value or invisibility first and
    // then activates it.
    o.SetActive(false);
    auto& point = o.AddComponent<ObjectSavePoint>();
    engine::Object& label = world.CreateObject("label", &o.transform());
    label.AddComponent<engine::TextRenderer>().text = "Saved";
    // The label starts hidden, so finding it active later proves that the checkpoint showed it.
    label.SetActive(false);
    point.m_text = &label;
    return point;
  }
  engine::Object& Crate(std::string name, glm::vec2 at) {
    engine::Object& o = world.CreateObject(std::move(name));
    o.transform().SetPosition(at);
    return o;
  }
  std::optional<glm::vec2> SavePoint() const { return MainModel::gameInfo->savePoint; }
};

TEST_F(SavePointTest, TheLastCheckpointReachedIsTheRevivePointAndAloneRestoresItsObjects) {
  ObjectSavePoint& a = Checkpoint("a", {0, 0});
  ObjectSavePoint& b = Checkpoint("b", {10, 2});
  engine::Object& crateA = Crate("crate-a", {1, 1});
  engine::Object& crateB = Crate("crate-b", {11, 3});
  crateB.transform().SetLocalScale(glm::vec3(2, 1, 1));
  // Destroyed before the restore and listed first in b's objects, so that b has to get past a dead
  // entry to reach crateB.
  engine::Object& gone = Crate("gone", {0, 0});
  a.m_resetObjects = {&crateA};
  b.m_resetObjects = {&gone, &crateB};
  a.object().SetActive(true);
  b.object().SetActive(true);
  int checked = 0;
  GameController::checkedPointEvent.Add([&] { ++checked; });
  // Lets both checkpoints start while all their listed objects still exist; the poses that b
  // restores later are the ones set above.
  Run(0.1f);
  world.DestroyImmediate(gone);

  engine::Object& hero = Hero({-5, 0});
  Move(hero, {0, 0});
  Run(0.05f);
  // One unit above the checkpoint: (0, 0) gives (0, 1), and b at (10, 2) gives (10, 3) below.
  EXPECT_EQ(SavePoint(), glm::vec2(0, 1));
  EXPECT_TRUE(a.active());
  EXPECT_TRUE(a.m_text->activeSelf());
  Move(hero, {-5, 0});
  Run(0.05f);
  Move(hero, {0, 0});
  Run(0.05f);
  EXPECT_EQ(checked, 1);  // a second touch changes nothing

  Move(hero, {10, 2});
  Run(0.05f);
  EXPECT_EQ(SavePoint(), glm::vec2(10, 3));
  // Reaching b ends a's turn as the active checkpoint, but a stays saved. The two flags are
  // separate: saved says it was reached, active says it is the one that restores.
  EXPECT_FALSE(a.active());
  EXPECT_TRUE(a.saved());
  EXPECT_TRUE(b.active());

  // Position, rotation and scale are all spoiled, so the checks after the load show that each of
  // them is put back, including crateB's own scale of (2, 1, 1).
  for (engine::Object* crate : {&crateA, &crateB}) {
    crate->transform().SetPosition(glm::vec2(50, 50));
    crate->transform().SetRotation(30);
    crate->transform().SetLocalScale(glm::vec3(0.5f));
  }
  // Both checkpoints are alive when the event is raised, but only the active one may answer it.
  GameController::loadSavePointEvent.Raise(SavePoint());
  EXPECT_EQ(crateB.transform().position(), glm::vec3(11, 3, 0));
  EXPECT_EQ(crateB.transform().rotation(), 0);
  EXPECT_EQ(crateB.transform().localScale(), glm::vec3(2, 1, 1));
  EXPECT_EQ(crateA.transform().position(), glm::vec3(50, 50, 0));  // a's list waits for a's turn
}

TEST_F(SavePointTest, AHealValueOfOneOrMoreHandsOutOneOrbAboveTheCheckpoint) {
  engine::Object& orbTemplate = world.CreateTemplate("heal-orb");
  orbTemplate.AddComponent<ObjectHeal>();
  // The heal value also places the checkpoint: 0 stands at x 0 and 1 at x 10, so the hero visits
  // the one without an orb first.
  for (int heal : {0, 1}) {
    ObjectSavePoint& point = Checkpoint("point", {heal * 10.0f, 0});
    point.m_healValue = heal;
    // The checkpoint refers to the template's component. The template itself must not show up in
    // the search below, which expects an empty world until an orb is handed out.
    point.m_objectHeal = orbTemplate.GetComponent<ObjectHeal>();
    point.object().SetActive(true);
  }
  Run(0.05f);
  engine::Object& hero = Hero({0, 0});
  Run(0.05f);
  EXPECT_TRUE(world.FindComponents<ObjectHeal>().empty());
  Move(hero, {10, 0});
  Run(0.05f);
  const auto orbs = world.FindComponents<ObjectHeal>();
  ASSERT_EQ(orbs.size(), 1u);
  // The orb carries the checkpoint's heal value.
  EXPECT_EQ(orbs[0]->m_healValue, 1);
  EXPECT_NEAR(orbs[0]->transform().position().x, 10, 1e-4f);
  EXPECT_GT(orbs[0]->transform().position().y, 0.99f);  // from one unit up, rising
}

TEST_F(SavePointTest, AnInvisibleCheckpointSavesButShowsItsLabelFullyTransparent) {
  ObjectSavePoint& point = Checkpoint("hidden", {0, 0});
  point.m_invisible = true;
  point.object().SetActive(true);
  Run(0.05f);
  Hero({0, 0});
  Run(0.05f);
  EXPECT_EQ(SavePoint(), glm::vec2(0, 1));
  // An invisible checkpoint still activates its label, so activity alone does not tell whether it
  // can be seen; the alpha of 0 does.
  ASSERT_TRUE(point.m_text->activeSelf());
  EXPECT_EQ(point.m_text->GetComponent<engine::TextRenderer>()->color.a, 0);
}

}  // namespace
}  // namespace game
