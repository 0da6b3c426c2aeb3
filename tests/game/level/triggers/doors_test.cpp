// Doors with the real hero: the sliding door's toggles and its one slide sound, the key gate that asks for
// a held key, and the breakable door's pieces.

#include "game/level/triggers/doors.h"

#include <gtest/gtest.h>

#include "game/core/audio/sound_manager.h"
#include "game/level/pickups/key.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class DoorTest : public CombatTest {
 protected:
  /// Slide loops playing.
  int Loops() {
    // Counts looping sources without asking whether they play, so a finished slide has to remove
    // its helper or its looping source for the count to fall.
    int n = 0;
    for (AudioHelper* sound : world.FindComponents<AudioHelper>())
      if (sound->m_source && sound->m_source->loop) ++n;
    return n;
  }
  ObjectDoor& Door(float x, bool openFirst = false) {
    // Set on the template at each call, so the default false also undoes a true left by an earlier
    // door.
    library->Get("doors/sliding")->GetComponent<ObjectDoor>()->m_openFirst = openFirst;
    return *Spawn("doors/sliding", {x, 0.5f}).GetComponent<ObjectDoor>();
  }
  // Measured from the door's own root: 0 is shut and 4 is fully open.
  float Height(const ObjectDoor& door) const { return door.m_door->localPosition().y; }
  bool Blocks(const ObjectDoor& door) const { return door.m_collider->enabled(); }
};

TEST_F(DoorTest, EachFiringTogglesTheDoorWhichBlocksTheHeroUntilFullyOpen) {
  ObjectDoor& door = Door(4);
  Frames(2);
  // Right stays held for the whole test, so the hero walks through by himself as soon as the
  // collider goes.
  Hold("right");
  Run(1);
  EXPECT_LT(HeroPosition().x, 3.6f);  // stopped at the door

  GameController::DoTrigger("door", false);  // any state toggles
  EXPECT_TRUE(door.isOpen());
  EXPECT_EQ(Loops(), 1);
  Run(0.5f);
  EXPECT_GT(Height(door), 1);
  // More than a quarter of the way up, the door still blocks; the collider is switched off at the
  // end of the slide.
  EXPECT_TRUE(Blocks(door));
  Run(0.6f);
  EXPECT_FLOAT_EQ(Height(door), 4);
  EXPECT_FALSE(Blocks(door));
  EXPECT_EQ(Loops(), 0);
  Run(0.5f);
  EXPECT_GT(HeroPosition().x, 5);  // through

  GameController::DoTrigger("door", true);
  EXPECT_FALSE(door.isOpen());
  EXPECT_TRUE(Blocks(door));  // at once, as it starts closing
  // A foreign key must not reverse the closing, or the door would not be at 0 after the slide.
  GameController::DoTrigger("other", true);
  Run(1.1f);
  EXPECT_FLOAT_EQ(Height(door), 0);
}

TEST_F(DoorTest, ASecondFiringReversesTheSlideWithOneSoundAndAFiringWithinTheFirstFrameKeepsItShut) {
  ObjectDoor& door = Door(4);
  Frames(2);
  GameController::DoTrigger("door", true);
  Run(0.4f);
  const float midway = Height(door);
  // Turns the door round in mid-slide. The loop count has to stay at one, not grow by a second
  // sound for the way back.
  GameController::DoTrigger("door", true);
  EXPECT_EQ(Loops(), 1);
  Run(0.1f);
  EXPECT_LT(Height(door), midway);
  Run(1);
  EXPECT_FLOAT_EQ(Height(door), 0);
  EXPECT_EQ(Loops(), 0);

  GameController::DoTrigger("door", true);
  // Two toggles in the same frame cancel out: the door ends shut, still blocking, with no loop
  // left behind.
  GameController::DoTrigger("door", true);  // before the opening slide began
  Run(1.2f);
  EXPECT_FLOAT_EQ(Height(door), 0);
  EXPECT_TRUE(Blocks(door));
  EXPECT_EQ(Loops(), 0);
}

TEST_F(DoorTest, ADoorStartingOpenClosesFirstAndAnInactiveOneIgnoresItsKey) {
  ObjectDoor& open = Door(4, true);
  // It starts shut, so had it heard the key while inactive, isOpen would have become true.
  ObjectDoor& off = Door(-4);
  Frames(1);
  EXPECT_FLOAT_EQ(Height(open), 4);
  off.object().SetActive(false);
  GameController::DoTrigger("door", true);
  EXPECT_FALSE(open.isOpen());
  EXPECT_FALSE(off.isOpen());
  Run(1.1f);
  EXPECT_FLOAT_EQ(Height(open), 0);
}

TEST_F(DoorTest, TheFirstMoveShowsTheCameraShotWithTheInputOffOnce) {
  ObjectDoor& door = Door(4);
  engine::Object& shot = world.CreateObject("shot", &door.transform());
  shot.SetActive(false);
  // The shot is switched on before the first frame and starts hidden, so its activation can be put
  // down to the firing.
  door.m_activeCamera = true;
  door.m_virtualCamera = &shot;
  std::vector<bool> input;
  GameController::activeInputEvent.Add([&](bool on) { input.push_back(on); });
  Frames(1);
  GameController::DoTrigger("door", true);
  EXPECT_TRUE(shot.activeSelf());
  // The input is still off at 1.4 s and back on by 1.6 s, when the shot is hidden as well.
  Run(1.4f);
  EXPECT_EQ(input, std::vector<bool>{false});
  Run(0.2f);
  EXPECT_EQ(input, (std::vector<bool>{false, true}));
  EXPECT_FALSE(shot.activeSelf());
  // The second move runs without the shot, so the list stays at one off and one on.
  GameController::DoTrigger("door", true);
  Run(2);
  EXPECT_EQ(input.size(), 2u);
}

TEST_F(DoorTest, ADoorLeftMidSlideTakesItsSoundAndTweenWithIt) {
  ObjectDoor& door = Door(4);
  Frames(1);
  GameController::DoTrigger("door", true);
  Run(0.3f);
  ASSERT_EQ(Loops(), 1);
  world.Destroy(door.object());
  // Longer than the rest of the slide, so that a tween left running would have had time to touch
  // the destroyed door.
  Run(1.5f);
  EXPECT_EQ(Loops(), 0);
}

TEST_F(DoorTest, AKeyGateAsksOnceForAHeldKeyAndOpensForGoodOnItsKey) {
  engine::Object& o = Spawn("doors/key-gate", {4, 0.5f});
  ObjectDoorKey& gate = *o.GetComponent<ObjectDoorKey>();
  std::vector<std::string> asked;
  GameController::keyActiveEvent.Add([&](std::string key, glm::vec2) { asked.push_back(key); });
  Frames(2);
  Hold("right");
  Run(1);
  EXPECT_TRUE(asked.empty());  // no key held
  EXPECT_LT(HeroPosition().x, 3.6f);
  Release("right");
  // He walks away and returns with the key, so the gate meets him anew. The single entry in asked
  // shows that the first touch, made without a key, was not counted.
  Hold("left");
  Run(0.6f);
  Release("left");
  GameController::PickupKey("gate");
  Hold("right");
  Run(0.8f);
  EXPECT_EQ(asked, std::vector<std::string>{"gate"});
  EXPECT_TRUE(gate.asked());

  GameController::DoTrigger("gate", false);  // any firing: here as a switch would
  EXPECT_TRUE(gate.opened());
  // At 0.4 s the gate still blocks; by 0.6 s the halves stand 2.5 up and 2.5 down and both
  // colliders are off.
  Run(0.4f);
  EXPECT_TRUE(gate.m_topCollider->enabled());
  Run(0.2f);
  EXPECT_FLOAT_EQ(gate.m_top->localPosition().y, 2.5f);
  EXPECT_FLOAT_EQ(gate.m_bot->localPosition().y, -2.5f);
  EXPECT_FALSE(gate.m_topCollider->enabled());
  EXPECT_FALSE(gate.m_botCollider->enabled());
  Run(0.5f);
  EXPECT_GT(HeroPosition().x, 5);
  GameController::DoTrigger("gate", true);  // nothing more
  Run(0.1f);
  EXPECT_FLOAT_EQ(gate.m_top->localPosition().y, 2.5f);
}

TEST_F(DoorTest, TheHerosDoorKeyFliesIntoTheGateAndOpensIt) {
  engine::Object& o = Spawn("doors/key-gate", {5, 0.5f});
  ObjectDoorKey& gate = *o.GetComponent<ObjectDoorKey>();
  engine::Object& key = world.CreateObject("key", &level->transform());
  key.SetActive(false);
  key.transform().SetPosition(glm::vec2(1.5f, 1));
  auto& area = key.AddComponent<engine::CircleCollider>();
  area.SetRadius(0.4f);
  area.SetTrigger(true);
  // The key's name is set while the object is inactive, before the hero can touch it.
  key.AddComponent<STObjectKey>().m_key = "gate";
  key.SetActive(true);
  Frames(2);
  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return key.GetComponent<STObjectKey>()->stopped(); }, 1));
  // The test grants the key by hand once the pickup has stopped; the hero, still walking right,
  // then carries it to the gate.
  GameController::PickupKey("gate");  // as the collect effect ends
  ASSERT_TRUE(RunUntil([&] { return gate.asked(); }, 2));
  EXPECT_FALSE(MainModel::gameInfo->HasKey("gate"));  // the key left the run's keys for the lock
  // Being asked and being opened are two steps: the key is spent first, and the gate opens within
  // the next 0.55 s.
  EXPECT_FALSE(gate.opened());
  Run(0.55f);
  EXPECT_TRUE(gate.opened());
  Run(0.55f);
  EXPECT_FALSE(gate.m_botCollider->enabled());
}

TEST_F(DoorTest, ABrokenDoorsPiecesFlyAwayFromTheLastBlow) {
  for (float from : {-1.0f, 1.0f}) {
    engine::Object& o = Spawn("doors/breakable", {4, 0.5f});
    engine::Object& attacker = world.CreateObject("attacker", &level->transform());
    attacker.transform().SetPosition(glm::vec2(4 + from, 1));
    // Takes 10 of the door's 30 hit points, so it holds; the 25 that follow exceed the 20 left.
    Hit(o, 10, false, &attacker.transform());
    EXPECT_TRUE(o.activeSelf());
    Hit(o, 25, false, &attacker.transform());  // an overkill
    EXPECT_FALSE(o.activeSelf());
    engine::Object* pieces = nullptr;
    for (const auto& child : level->children())
      if (child->name() == "breakable-pieces") pieces = child.get();
    ASSERT_NE(pieces, nullptr);
    // An attacker at x 3 sends the pieces right, at scale 1; one at x 5 mirrors them to -1, so
    // they fly left.
    EXPECT_EQ(pieces->transform().localScale().x, from < 0 ? 1 : -1) << from;
    // Removed at once, so that the next round's search by name finds its own pieces.
    world.DestroyImmediate(*pieces);
    world.DestroyImmediate(o);
  }
}

TEST_F(DoorTest, TheHerosSwordBreaksTheBoardedDoorInTwoSwings) {
  engine::Object& o = Spawn("doors/breakable", {1.4f, 0.5f});
  Frames(2);
  int swings = 0;
  // The limit of four swings ends the loop even if the door does not break, and the check below
  // then fails instead of hanging.
  while (o.activeSelf() && swings < 4) {
    Press("s");
    Run(0.8f);
    ++swings;
  }
  EXPECT_FALSE(o.activeSelf());
  EXPECT_EQ(swings, 2);  // 30 hit points against 20 a swing (35 when critical)
}

}  // namespace
}  // namespace game
