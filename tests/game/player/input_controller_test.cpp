// The input bus: what the controls and keys raise, and when they raise nothing.

#include "game/player/input/input_controller.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_animation.h"
#include "game/player/arena_fixture.h"

namespace game {
namespace {

// Counts how often each of seven InputController events is raised while a test holds keys, calls
// the button handlers directly and steps frames. The subscriptions made in SetUp feed one map, in
// which a name gets its entry on its first raise or on its first lookup with []. A test that
// checks the map for emptiness therefore has to do so before it looks up a name.
class InputControllerTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    auto count = [this](engine::Event<>& event, const char* name) {
      // The name is captured by value because the handler runs long after this lambda's parameters
      // are gone.
      event.Add([this, name] { ++raised[name]; });
    };
    count(InputController::leftAction, "left");
    count(InputController::rightAction, "right");
    count(InputController::releaseMove, "release");
    count(InputController::jumpAction, "jump");
    count(InputController::fightAction, "fight");
    count(InputController::fightExitAction, "fightExit");
    count(InputController::dashAction, "dash");
  }
  std::map<std::string, int> raised;
};

TEST_F(InputControllerTest, LeftWinsOverRightAndNeitherReleasesTheMove) {
  Hold("left");
  Hold("right");
  Frames(3);
  EXPECT_EQ(raised["left"], 3);
  EXPECT_EQ(raised["right"], 0);
  EXPECT_EQ(raised["release"], 0);
  Release("left");
  Release("right");
  Frames(2);
  // A lower bound, so one raise on letting go passes as well as one in each idle frame.
  EXPECT_GE(raised["release"], 1);
}

TEST_F(InputControllerTest, AHeldJumpButtonJumpsOncePerPress) {
  controls->OnJumpPointerEnter();
  // Unlike a held move key, which counts once per frame, five frames over the button add up to one
  // jump.
  Frames(5);
  EXPECT_EQ(raised["jump"], 1);
}

TEST_F(InputControllerTest, TheFightButtonPressesAndReleasesInPairs) {
  controls->FightExit();  // no press before it
  controls->FightEnter();
  controls->FightEnter();
  EXPECT_EQ(raised["fight"], 1);
  EXPECT_EQ(raised["fightExit"], 0);
  GameController::StopPlayer(false);
  controls->FightExit();  // stopped: nothing, and the press stays held
  GameController::ResumePlayer();
  // Of the three exits only this one counts: the first had no press to end and the second came
  // while stopped.
  controls->FightExit();
  EXPECT_EQ(raised["fightExit"], 1);
}

TEST_F(InputControllerTest, StoppedControlsRaiseNothing) {
  GameController::StopPlayer(true);
  Hold("right");
  Press("s");
  Press("d");
  controls->DashOnClick();
  controls->FightOnclick();
  Frames(2);
  EXPECT_TRUE(raised.empty());
  GameController::ActiveInput(false);
  EXPECT_FALSE(controls->object().activeSelf());  // the controls hide
  GameController::ActiveInput(true);
  // Ends the hold begun while stopped, so the single count below comes from the one frame after
  // the new hold.
  Release("right");
  Frames(1);
  Hold("right");
  Frames(1);
  EXPECT_EQ(raised["right"], 1);
}

TEST_F(InputControllerTest, KeysFightChargeAndDash) {
  // Two frames held still make one fight, and letting go makes its one exit.
  Hold("s");
  Frames(2);
  Release("s");
  Press("d");
  EXPECT_EQ(raised["fight"], 1);
  EXPECT_EQ(raised["fightExit"], 1);
  EXPECT_EQ(raised["dash"], 1);
}

TEST_F(InputControllerTest, TheHoldHintHandPressesTheFightButtonOfTheRealControlsOnly) {
  engine::Object& made = world.Instantiate(*library->Get("hero/controls"));
  Frames(1);
  GameController::ReadyPlay();  // the controls show once the hero may play
  engine::Object& hand = made.transform().Find("safe/tutorial-hand")->object();
  engine::Object& fight = made.transform().Find("safe/fight")->object();
  EXPECT_FALSE(hand.activeSelf());
  GameController::ActivateInputTutorial(InputTutorialType::Hold, InputTutorialTarget::Jump, true);
  EXPECT_FALSE(hand.activeSelf());  // a hint for another control shows nothing
  GameController::ActivateInputTutorial(InputTutorialType::Hold, InputTutorialTarget::Fight, true);
  ASSERT_TRUE(hand.activeSelf());
  // Compares x and y only, so the hand may lie at another depth than the button.
  EXPECT_EQ(glm::vec2(hand.transform().position()), glm::vec2(fight.transform().position()));
  auto* skeleton = hand.GetComponentInChildren<engine::SkeletonAnimation>();
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->state().GetCurrent(0)->name(), "click3");
  GameController::ActivateInputTutorial(InputTutorialType::Hold, InputTutorialTarget::Fight, false);
  EXPECT_FALSE(hand.activeSelf());
}

}  // namespace
}  // namespace game
