// Switches with the real hero: the pushed lever and its followers, the struck lever, the plate and the
// button sequence.

#include "game/level/triggers/switches.h"

#include <gtest/gtest.h>

#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

// Spawns switches in the combat level, works them with the hero's movement, his swing, direct hits
// or plain boxes, and records the trigger events they raise. The tests compare three things: the
// state of the switch itself, the pose of its moving part, and the key, state and source of what
// was fired. Switches with the same key follow one another, and just the one that was worked
// raises an event.
class SwitchTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    GameController::triggerEvent.Add([this](std::string key, bool state, engine::Ref<engine::Object> source) {
      fired.push_back({std::move(key), state, source});
    });
  }
  struct Fired {
    std::string key;
    bool state;
    // The object named by the event as its origin. Levers and plates pass themselves; the sequence
    // buttons leave it empty.
    engine::Ref<engine::Object> source;
  };
  std::vector<Fired> fired;
};

TEST_F(SwitchTest, TheHeroPushesALeverOverAndOnlyTheLeverHeTouchedFiresWhileItsTwinFollows) {
  engine::Object& pushed = Spawn("switches/lever", {3, 0.5f});
  // Same prefab and therefore the same key, but on the other side of the hero, who walks right and
  // never meets it.
  engine::Object& twin = Spawn("switches/lever", {-6, 0.5f});
  ObjectSwitch& lever = *pushed.GetComponent<ObjectSwitch>();
  ObjectSwitch& other = *twin.GetComponent<ObjectSwitch>();
  Frames(2);
  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return !fired.empty(); }, 2));
  EXPECT_EQ(fired[0].key, "lever");
  EXPECT_TRUE(fired[0].state);
  EXPECT_EQ(fired[0].source, &pushed);
  EXPECT_TRUE(lever.master());
  Release("right");
  // Gives both levers time to finish turning before their angles are compared.
  Run(0.5f);
  EXPECT_EQ(fired.size(), 1u);  // the twin changed silently
  EXPECT_TRUE(other.on());
  EXPECT_NEAR(other.m_switchJoin->localRotation(), lever.m_switchJoin->localRotation(), 1e-3f);

  // Reset by hand, the lever is off at once and back at its rest angle without any time passing.
  lever.ResetState();
  EXPECT_FALSE(lever.on());
  EXPECT_FLOAT_EQ(lever.m_switchJoin->localRotation(), ObjectSwitch::kRestAngleInverted);
}

TEST_F(SwitchTest, AStruckLeverTogglesOnEveryHitAndFiresTrueEveryTimeWhenAlwaysTrue) {
  for (bool alwaysTrue : {false, true}) {
    engine::Object& o = Spawn("switches/strike-lever", {3, 0.5f});
    STObjectSwitch& lever = *o.GetComponent<STObjectSwitch>();
    lever.m_alwaysTrue = alwaysTrue;
    Frames(1);
    std::vector<bool> states;
    for (int i = 0; i < 3; ++i) {
      Hit(o, 5);
      // Long enough for the lever to finish its swing, so the angle read below is a final one: -45
      // when on, 45 when off.
      Run(0.35f);
      states.push_back(fired.back().state);
      EXPECT_EQ(fired.back().source, &o);
      EXPECT_NEAR(lever.m_switch->localRotation(), lever.on() ? -45 : 45, 1e-3f);
    }
    // The states that were fired, not the lever's own: with m_alwaysTrue the second hit fires true
    // as well, where a plain lever fires false.
    EXPECT_EQ(states,
              alwaysTrue ? (std::vector<bool>{true, true, true}) : (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(lever.master());
    lever.ResetState();
    EXPECT_FALSE(lever.on());
    EXPECT_FLOAT_EQ(lever.m_switch->localRotation(), 45);
    world.DestroyImmediate(o);
    fired.clear();
  }
}

TEST_F(SwitchTest, TheHerosSwingFlipsAStrikeLeverAndItsTwinSwingsAlongSilently) {
  engine::Object& o = Spawn("switches/strike-lever", {1.3f, 0.5f});
  STObjectSwitch& twin = *Spawn("switches/strike-lever", {-6, 0.5f}).GetComponent<STObjectSwitch>();
  Frames(2);
  Press("s");
  Run(0.8f);
  // One swing must count as one hit; a second one would flip the lever back and add another event.
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].key, "strike-lever");
  EXPECT_TRUE(fired[0].state);
  EXPECT_EQ(fired[0].source, &o);
  EXPECT_TRUE(o.GetComponent<STObjectSwitch>()->on());
  EXPECT_TRUE(twin.on());
  // The twin was not struck and raised nothing, yet it ends at the same angle as a struck lever
  // that is on.
  EXPECT_NEAR(twin.m_switch->localRotation(), -45, 1e-3f);
}

TEST_F(SwitchTest, APlateIsOnWhileTheHeroStandsOnItAndAOneWayPlateLetsGoOfABodyDroppingBelow) {
  engine::Object& o = Spawn("switches/plate", {3, 0.5f});
  ObjectSwitchPress& plate = *o.GetComponent<ObjectSwitchPress>();
  Frames(2);
  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return plate.on(); }, 1));
  EXPECT_EQ(plate.pressers(), 2);  // the hero's body and feet
  // The key is still held, so the hero walks on across the plate and off the far side, which
  // raises the second event, with state false.
  Run(0.6f);
  EXPECT_FALSE(plate.on());
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_TRUE(fired[0].state);
  EXPECT_FALSE(fired[1].state);
  EXPECT_EQ(fired[1].source, &o);

  plate.m_oneWayOnly = true;
  engine::Object& box = world.CreateObject("box", &level->transform());
  box.SetTag("object-box");
  box.transform().SetPosition(glm::vec2(3, 1.5f));
  box.AddComponent<engine::Rigidbody>().bodyType = engine::BodyType::Kinematic;
  box.AddComponent<engine::BoxCollider>().SetSize({0.6f, 0.6f});
  // At 1.5 the bottom of the box is at 1.2, clear above the plate at 0.5. At 0.8 the bottom comes
  // down to 0.5 and the plate goes on.
  Run(0.1f);
  EXPECT_FALSE(plate.on());
  box.transform().SetPosition(glm::vec2(3, 0.8f));
  Run(0.1f);
  EXPECT_TRUE(plate.on());
  // Having pressed from above, the box leaves downwards; the one-way plate must still drop it from
  // its count and not stay on.
  box.transform().SetPosition(glm::vec2(3, -2));  // out through the bottom
  Run(0.1f);
  EXPECT_FALSE(plate.on());
  EXPECT_EQ(plate.pressers(), 0);

  box.transform().SetPosition(glm::vec2(3, 0.8f));
  Run(0.1f);
  ASSERT_TRUE(plate.on());
  // The box is still in place, so the count must be cleared by the reset itself and not by the box
  // leaving.
  o.SendMessage("ResetState");  // a revival: off, with nobody on it
  EXPECT_FALSE(plate.on());
  EXPECT_EQ(plate.pressers(), 0);
}

TEST_F(SwitchTest, APlateForTheHerosBodyOnlyIgnoresBoxesAndHisFeet) {
  engine::Object& o = Spawn("switches/plate", {3, 0.5f});
  ObjectSwitchPress& plate = *o.GetComponent<ObjectSwitchPress>();
  plate.m_playerAcceptOnly = true;
  engine::Object& box = world.CreateObject("box", &level->transform());
  box.SetTag("object-box");
  box.transform().SetPosition(glm::vec2(3, 0.6f));
  box.AddComponent<engine::Rigidbody>().bodyType = engine::BodyType::Kinematic;
  auto& crate = box.AddComponent<engine::BoxCollider>();
  crate.SetSize({0.6f, 0.6f});
  crate.SetTrigger(true);  // in the hero's way otherwise
  Frames(2);
  // The box overlaps the plate and has a tag that pressed it in the test above; here it must not
  // count.
  EXPECT_FALSE(plate.on());
  hero->transform().SetPosition(glm::vec2(3, 0));
  Run(0.1f);
  EXPECT_TRUE(plate.on());
  // One and not two as on an ordinary plate: the feet collider is left out.
  EXPECT_EQ(plate.pressers(), 1);
}

TEST_F(SwitchTest, ButtonsTakeTurnsInOrderAndOnlyTheOneWhoseTurnItIsShows) {
  std::vector<ObjectPressGroup*> buttons;
  for (int i = 0; i < 3; ++i) {
    engine::Object& o = Spawn("switches/button", {3.0f + 3 * i, 0.5f});
    // The place in the sequence, set before the first frames so that the buttons start in the
    // right order. They stand at x = 3, 6 and 9.
    o.GetComponent<ObjectPressGroup>()->m_priority = i;
    buttons.push_back(o.GetComponent<ObjectPressGroup>());
  }
  Frames(2);
  // A static count shared by the buttons, which tells the sequence where to wrap round.
  EXPECT_EQ(ObjectPressGroup::m_total, 3);
  auto shown = [&] {
    std::vector<bool> s;
    for (ObjectPressGroup* b : buttons) s.push_back(b->object().activeSelf());
    return s;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  Run(0.4f);  // risen and ready
  for (int turn : {0, 1, 2}) {
    hero->transform().SetPosition(glm::vec2(3.0f + 3 * turn, 0));
    Run(0.1f);
    // One event per turn: the hero standing on a button does not fire it again.
    ASSERT_EQ(fired.size(), static_cast<size_t>(turn + 1)) << turn;
    EXPECT_EQ(fired.back().key, "button");
    EXPECT_FALSE(fired.back().source);
    Run(0.4f);  // the dome has sunk: the next one shows
    std::vector<bool> next(3, false);
    // After button 2 the turn wraps to (2 + 1) % 3 = 0, so the first button shows again.
    next[(turn + 1) % 3] = true;
    EXPECT_EQ(shown(), next) << turn;
    hero->transform().SetPosition(glm::vec2(-5, 0));
    // With the hero out of the way, the next button gets time to rise and become ready before he
    // is put on it.
    Run(0.4f);
  }
  hero->transform().SetPosition(glm::vec2(3, 0));  // button 0 again, risen anew
  Run(0.1f);
  EXPECT_EQ(fired.size(), 4u);
}

}  // namespace
}  // namespace game
