// Animators from content: parameters read back at once, triggers used up by the transition they fire,
// any-state and exit-time transitions, enter and exit callbacks (also re-entrant ones), clips with end
// events, skeleton animations played by states, and content errors.

#include "engine/animator/animator.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_fixture.h"

namespace engine {
namespace {

// The tests build an animator from YAML text held in memory, drive it with parameters, direct Play
// calls and simulated frames, then check its state, the callback log or the logged errors. Make
// stores the text, builds the library from it and wires the controller and its logging handlers
// onto a new object. Parameter writes show at once, but transitions need a Step or Run before they
// are seen. The order of the transitions in this text matters: Hurt stands before Jump, so it wins
// when both triggers are set. The content error test skips Make and gives broken texts straight to
// a library.
constexpr const char* kHero = R"(
parameters: {IsGround: [bool, true], SpeedX: float, Jump: trigger, Hurt: trigger, HurtIndex: int}
default: Idle
states:
  Idle:
  Run:
  Jump:
  Hurt-1:
  Glow: {clip: pulse}
  Swing: {play: swing, loop: false}
  Rest: {play: idle}
transitions:
  - any > Hurt-1: Hurt
  - any > Jump: Jump
  - Idle > Run: SpeedX > 0.1, IsGround
  - Run > Idle: SpeedX <= 0.1
  - Hurt-1 > Idle: exit 1
  - Idle > Glow: HurtIndex == 3
  - Glow > Idle: exit 1
  - Swing > Rest: exit 1
clips:
  pulse:
    length: 0.5
    scale: [[0, 1, 1], [0.5, 2, 2]]
    glow: {alpha: [[0, 0], [0.5, 1]]}
    events: [[0, begin], [0.5, done]]
)";

class AnimatorTest : public SkeletonTest {
 protected:
  Animator& Make(const char* text = kHero) {
    content.Put("animators/hero.yaml", text);
    animators = std::make_unique<AnimatorLibrary>(content);
    Object& o = world.CreateObject("hero");
    // The clip pulse keys the alpha of a child by the name glow, so the child must carry this name
    // and a SpriteRenderer.
    Object& glow = world.CreateObject("glow", &o.transform());
    glow.AddComponent<SpriteRenderer>();
    auto& a = o.AddComponent<Animator>();
    a.controller = animators->Get("hero");
    a.stateEnter.Add([this](const AnimatorStateInfo& s) { log.push_back("enter " + std::string(s.name)); });
    a.stateExit.Add([this](const AnimatorStateInfo& s) { log.push_back("exit " + std::string(s.name)); });
    return a;
  }

  // Held by the fixture because the controller comes from this library and is used long after Make
  // has returned.
  std::unique_ptr<AnimatorLibrary> animators;
};

TEST_F(AnimatorTest, ParametersReadBackAtOnce) {
  Animator& a = Make();
  EXPECT_TRUE(a.GetBool("IsGround"));  // its initial value
  // No frame runs between a write and its read, so the value can't depend on the next update.
  a.SetBool("IsGround", false);
  EXPECT_FALSE(a.GetBool("IsGround"));
  a.SetFloat("SpeedX", -2.5f);
  EXPECT_EQ(a.GetFloat("SpeedX"), -2.5f);
  a.SetInt("HurtIndex", 7);
  EXPECT_EQ(a.GetInt("HurtIndex"), 7);
  a.SetTrigger("Jump");
  EXPECT_TRUE(a.IsTriggerSet("Jump"));
  a.ResetTrigger("Jump");
  EXPECT_FALSE(a.IsTriggerSet("Jump"));
  // Both errors are announced before the calls that log them: the misspelt write first, then the
  // read of a trigger as a bool, which gives false.
  ExpectError("has no parameter Speedx (did you mean SpeedX?)");
  ExpectError("parameter Jump of animator hero is a trigger, not a bool");
  a.SetFloat("Speedx", 1);
  EXPECT_FALSE(a.GetBool("Jump"));
}

TEST_F(AnimatorTest, TransitionsAnyStateTriggersAndExitTimes) {
  Animator& a = Make();
  // The rows are one continuous script on a single animator: each starts from the state,
  // parameters and waiting triggers the row before left, so they can't be reordered or run alone.
  struct Case {
    const char* what;
    std::function<void()> act;
    float seconds;
    const char* state;
  } cases[] = {
      {"the default state", [] {}, 0.02f, "Idle"},
      {"not grounded: no run", [&] { a.SetFloat("SpeedX", 1), a.SetBool("IsGround", false); }, 0.1f, "Idle"},
      {"grounded: run", [&] { a.SetBool("IsGround", true); }, 0.02f, "Run"},
      {"both triggers: the first any-state wins", [&] { a.SetTrigger("Jump"), a.SetTrigger("Hurt"); }, 0.02f,
       "Hurt-1"},
      {"the other trigger still waits", [] {}, 0.02f, "Jump"},
      {"a used trigger does not re-enter", [] {}, 0.1f, "Jump"},
      {"hurt leaves by time", [&] { a.SetTrigger("Hurt"), a.SetFloat("SpeedX", 0); }, 0.9f, "Hurt-1"},
      {"...after its length", [] {}, 0.2f, "Idle"},
  };
  // Hurt-1 has no clip, yet exit 1 holds it for about a second: still there after 0.9 s, gone
  // after 0.9 + 0.2 = 1.1 s. That row also sets SpeedX to 0, or Idle would go straight on to Run,
  // the hero being grounded.
  for (const Case& c : cases) {
    c.act();
    Run(c.seconds);
    EXPECT_EQ(a.CurrentState(), c.state) << c.what;
  }
  EXPECT_FALSE(a.IsTriggerSet("Jump"));
  EXPECT_FALSE(a.IsTriggerSet("Hurt"));
  // Time scale 0 stops it: an exit time is not reached.
  a.SetTrigger("Hurt");
  // One step at normal speed enters Hurt-1 first; the two seconds that follow would be well past
  // its exit time if time ran. The scale goes back to 1 with no further step, so the check sees
  // what the stopped time left.
  Step();
  Time::SetTimeScale(0);
  Run(2);
  Time::SetTimeScale(1);
  EXPECT_EQ(a.CurrentState(), "Hurt-1");
}

TEST_F(AnimatorTest, EnterAndExitCallbacksInOrderAndReentrant) {
  Animator& a = Make();
  Step();
  EXPECT_EQ(log, std::vector<std::string>{"enter Idle"});  // heard by handlers added at creation
  // Entering Jump sends it straight on to Run from inside the callback.
  a.OnEnter("Jump", [&](const AnimatorStateInfo&) { a.Play("Run"); });
  int exits = 0;
  a.OnExit("Run", [&](const AnimatorStateInfo& s) { exits += s.layer == 0; });
  // Drops the first "enter Idle", so the log holds just what the one step below causes.
  log.clear();
  a.SetTrigger("Jump");
  Step();
  // The handlers for all states must hear "enter Jump" before the handler for Jump calls Play; the
  // other way round, "exit Jump" would be logged ahead of it.
  EXPECT_EQ(log, (std::vector<std::string>{"exit Idle", "enter Jump", "exit Jump", "enter Run"}));
  EXPECT_EQ(a.CurrentState(), "Run");
  // Play outside a callback acts at once: the exit of Run is counted with no step in between.
  a.Play("Idle");
  EXPECT_EQ(exits, 1);
}

TEST_F(AnimatorTest, ClipsKeyChildrenAndDeliverTheirEndEventOnce) {
  Animator& a = Make();
  std::vector<std::string> events;
  a.clipEvent.Add([&](std::string_view name, const AnimatorStateInfo&) { events.emplace_back(name); });
  a.SetInt("HurtIndex", 3);
  Step(0.05f);  // Idle -> Glow
  EXPECT_EQ(a.CurrentState(), "Glow");
  Run(0.25f, 20);
  // The scale goes from 1 at 0 s to 2 at 0.5 s, so 0.25 s into the clip it is 1 + 0.25 / 0.5 =
  // 1.5.
  EXPECT_NEAR(a.transform().localScale().x, 1.5f, 0.02f);
  // Without this reset, Idle would lead back into Glow after the exit, and "begin" would be
  // delivered again.
  a.SetInt("HurtIndex", 0);
  Run(0.6f, 20);  // past its end: it leaves by its exit time
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "done"}));
  // Idle has no clip that keys these values, so the last keys of pulse stay: scale 2 and alpha 1.
  EXPECT_EQ(a.transform().localScale().x, 2);
  EXPECT_EQ(a.transform().Find("glow")->object().GetComponent<SpriteRenderer>()->color.a, 1);
  EXPECT_EQ(a.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, StatesPlaySkeletonAnimationsAndLeaveAtTheirEnd) {
  Animator& a = Make();
  SkeletonAnimation& s = Spawn(Rig(kArm));
  // The skeleton has to hang below the animator's object for the play entries of its states to
  // drive it.
  s.transform().SetParent(&a.transform());
  Step();
  a.Play("Swing");
  ASSERT_TRUE(s.state().GetCurrent(0));
  EXPECT_EQ(s.state().GetCurrent(0)->name(), "swing");
  // Swing has no clip, so its length is that of the skeleton animation; exit 1 then falls at 0.2
  // s, inside the 0.25 s run below.
  EXPECT_NEAR(a.StateInfo().length, 0.2f, 1e-6f);
  Run(0.25f);
  EXPECT_EQ(a.CurrentState(), "Rest");
  EXPECT_EQ(s.state().GetCurrent(0)->name(), "idle");
  EXPECT_EQ(Count("complete swing"), 1);
}

TEST_F(AnimatorTest, ContentErrorsGiveFileLineAndTheNearestName) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"parameters: {SpeedX: float}\nstates: {A: , B: }\ntransitions:\n  - A > B: Speedx > 1",
       "animators/bad.yaml:4: no parameter Speedx (did you mean SpeedX?)"},
      {"states: {Idle: , Run: }\ntransitions:\n  - Idle > Rn: exit 1",
       "animators/bad.yaml:3: no state Rn (did you mean Run?)"},
      {"states: {Idle: , Run: }\ntransitions:\n  - Idle > Run:",
       "animators/bad.yaml:3: a transition needs a condition"},
      {"parameters: {S: float}\nstates: {A: , B: }\ntransitions:\n  - A > B: S >> 1",
       "animators/bad.yaml:4: expected NAME OP NUMBER"},
      {"parameters: {S: float}\nstates: {A: , B: }\ntransitions:\n  - A > B: S",
       "animators/bad.yaml:4: S is a number"},
      {"parameters: {S: flaot}\nstates: {A: }",
       "animators/bad.yaml:1: no kind of parameter flaot (did you mean float?)"},
      {"states: {A: {paly: x}}", "animators/bad.yaml:1: unknown key of a state: paly (did you mean play?)"},
      {"state: {A: }", "animators/bad.yaml:1: unknown key state (did you mean states?)"},
      {"default: B\nstates: {A: }", "animators/bad.yaml:1: no state B"},
      {"states: {A: {clip: pusle}}\nclips: {pulse: {length: 1}}",
       "animators/bad.yaml:1: no clip pusle (did you mean pulse?)"},
  };
  // A new library reads the same path for each row, so nothing parsed earlier is reused. The
  // wanted text may stand anywhere in the error; its number is the line in the YAML, such as 4 for
  // a transition after the parameters, states and transitions lines.
  for (const Case& c : cases) {
    content.Put("animators/bad.yaml", c.text);
    AnimatorLibrary library(content);
    std::string error;
    EXPECT_FALSE(library.Find("bad", error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nwanted: " << c.error;
  }
}

}  // namespace
}  // namespace engine
