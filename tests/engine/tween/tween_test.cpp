// The tween rules that the game's components rely on: timing, eases, loops and seeking, kill and complete,
// lifetime against starter and target, and the clocks.

#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/world.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

// Frames of 1/32 s add up exactly, so that times and eased values can be compared exactly.
constexpr float kFrame = 1.0f / 32;

/// Starts tweens and counts their callbacks.
class TweenStarter : public Component {
 public:
  int updates = 0, completes = 0, kills = 0, rewinds = 0;
  float value = 0;
  // A handle that a test lets go stale on purpose, to use it inside a callback.
  Ref<Object> other;

  // The callbacks write to this component, so they must not run once it is gone; the lifetime
  // tests depend on the engine dropping them. It returns the same tween, so that more settings can
  // be chained.
  Tween& Counted(Tween& t) {
    return t.OnUpdate([this] { ++updates; })
        .OnComplete([this] { ++completes; })
        .OnKill([this] { ++kills; })
        .OnRewind([this] { ++rewinds; });
  }
  // The tween reaches the value through two functions that capture the starter, so it has no
  // object as its target and its life hangs on the starter alone.
  Tween& Value(float to, float duration) {
    return Counted(Tweens().Float([this] { return value; }, [this](float v) { value = v; }, to, duration));
  }
};

struct RegisterTweenStarter {
  RegisterTweenStarter() {
    Registry& registry = Registry::Get();
    REGISTER(TweenStarter);
  }
} g_register;

// The box belongs to another object than the starter, so that tests can end either one and watch
// what happens to the other.
class TweenTest : public WorldTest {
 protected:
  TweenStarter& starter = world.CreateObject("starter").AddComponent<TweenStarter>();
  Transform& box = world.CreateObject("box").transform();

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(kFrame);
  }
  float x() const { return box.localPosition().x; }
};

// The loop casts each number up to InOutBounce to an ease, so an ease listed after that one would
// not be covered.
TEST(EaseTest, EveryEaseRunsFromZeroToOneAndKnownMidpointsHold) {
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6f) << e;
    EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6f) << e;
  }
  // Points where the curves have simple values: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InQuint is
  // 0.5 to the fifth, 0.03125. Unset must give the same as OutQuad, which makes that the default.
  struct Case {
    Ease ease;
    float t, value;
  } cases[] = {{Ease::Unset, 0.5f, 0.75f},      {Ease::OutQuad, 0.5f, 0.75f},
               {Ease::InQuad, 0.5f, 0.25f},     {Ease::InOutQuad, 0.25f, 0.125f},
               {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
               {Ease::InQuint, 0.5f, 0.03125f}, {Ease::Linear, 0.3f, 0.3f},
               {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutBounce, 0.5f, 0.765625f}};
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-6f) << static_cast<int>(c.ease);
  // Content names them as the enum does.
  const auto& names = EnumNames<Ease>::List();
  // The list is indexed with the enum's number, so a name out of order or left out shifts the ones
  // after it and fails here.
  for (auto [name, ease] : {std::pair{"Unset", Ease::Unset},
                            {"OutQuad", Ease::OutQuad},
                            {"InBack", Ease::InBack},
                            {"InOutBounce", Ease::InOutBounce}}) {
    EXPECT_EQ(names.at(static_cast<size_t>(ease)).first, name);
  }
  // Back swings about 10 % past its end with the usual overshoot.
  float peak = 0;
  // The peak lies between the ends, so the curve is sampled at 1001 points and the largest value
  // kept.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelayAndTheDefaultEaseIsOutQuad) {
  starter.Tweens().LocalMoveX(box, 10, 1).SetDelay(0.5f);
  Frames(8);
  EXPECT_EQ(x(), 0);  // waiting
  // Moved during the delay: had the start been read when the tween was made, the halfway point
  // would be 7.5 and not 4 + 6 * 0.75 = 8.5.
  box.SetLocalPosition(glm::vec3(4, 0, 0));
  Frames(8 + 16);  // the delay, then half the way
  EXPECT_EQ(x(), 4 + 6 * 0.75f);
  Frames(16);
  EXPECT_EQ(x(), 10);
}

TEST_F(TweenTest, DurationZeroAppliesTheEndAndCompletesOnTheFirstUpdateEvenAtTimeScaleZero) {
  // One tween on the unscaled clock and one on the scaled clock, which stands still here. Both
  // have no length, so both must end without any time passing.
  Ref<Tween> scale = starter.Counted(starter.Tweens().Scale(box, 3, 0).SetUnscaled(true));
  Ref<Tween> value = starter.Value(5, 0);
  Time::SetTimeScale(0);
  // Making the tween applies nothing; even a length of zero waits for the first update.
  EXPECT_EQ(box.localScale(), glm::vec3(1));
  Step(kFrame);
  EXPECT_EQ(box.localScale(), glm::vec3(3));
  EXPECT_EQ(starter.value, 5);  // a scaled tween of no length ends too
  EXPECT_EQ(starter.completes, 2);
  EXPECT_FALSE(scale);
  EXPECT_FALSE(value);
}

TEST_F(TweenTest, KillEndsWithoutCompletionCompleteJumpsToTheEndAndDeadHandlesDoNothing) {
  // Each action is applied at a quarter of a linear move from 0 to 10, so 2.5 means that it
  // stopped where it was and 10 that it jumped to the end.
  struct Case {
    const char* name;
    void (*act)(Tween&);
    float value;
    int completes, kills;
    bool alive;
  } cases[] = {
      {"kill", [](Tween& t) { t.Kill(); }, 2.5f, 0, 1, false},
      {"kill completing", [](Tween& t) { t.Kill(true); }, 10, 1, 1, false},
      {"complete", [](Tween& t) { t.Complete(); }, 10, 1, 1, false},
      {"complete a kept one", [](Tween& t) { t.SetAutoKill(false).Complete(); }, 10, 1, 0, true},
  };
  for (const Case& c : cases) {
    starter.value = 0;
    starter.completes = starter.kills = 0;
    Ref<Tween> t = starter.Value(10, 1).SetEase(Ease::Linear);
    Frames(8);
    c.act(*t);
    // More frames after the action show that nothing goes on moving the value or runs a callback a
    // second time.
    Frames(8);
    EXPECT_EQ(starter.value, c.value) << c.name;
    EXPECT_EQ(starter.completes, c.completes) << c.name;
    EXPECT_EQ(starter.kills, c.kills) << c.name;
    EXPECT_EQ(static_cast<bool>(t), c.alive) << c.name;
    // Ends the kept tween before the next case; on the handles that are already gone it does
    // nothing. The count it adds is reset at the top of the loop.
    t->Kill();
  }
  // Every call through a gone or unset handle does nothing.
  Ref<Tween> gone = starter.Value(1, 1);
  gone->Kill();
  Ref<Tween> unset;
  // Dereferencing a gone or unset handle still yields something that takes calls, so chained
  // settings need no check first. FAIL in the callback catches a completion that runs all the
  // same.
  for (Tween* t : {&*gone, &*unset}) {
    t->Complete();
    t->PlayBackwards();
    t->Restart();
    t->Goto(0.5f);
    t->SetLoops(3).SetEase(Ease::InBack).OnComplete([] { FAIL(); });
    t->Kill(true);
    EXPECT_FALSE(t->isPlaying());
  }
  // A tween added to a gone sequence does not run on its own; a gone target is a use of a gone handle.
  Ref<Sequence> noSequence;
  Ref<Tween> orphan = starter.Tweens().LocalMoveX(box, 1, 1);
  // Appending hands the tween over even when the sequence is gone, so the tween ends instead of
  // moving the box by itself.
  noSequence->Append(*orphan).AppendInterval(1);
  EXPECT_FALSE(orphan);
  EXPECT_THROW(starter.Tweens().LocalMoveX(Ref<Transform>(), 1, 1), GoneError);
  // 40 frames are longer than the 1 s move, so an orphan that still ran would have reached 1.
  Frames(40);
  EXPECT_EQ(x(), 0);
}

TEST_F(TweenTest, KillAndCompleteByTargetReachOnlyThatTargetsTweens) {
  Transform& other = world.CreateObject("other").transform();
  starter.Counted(starter.Tweens().LocalMoveX(box, 10, 1));
  starter.Tweens().Scale(box, 2, 1);
  Ref<Tween> elsewhere = starter.Tweens().LocalMoveX(other, 10, 1);
  Frames(8);
  // The count takes in both tweens on the box, whatever they change, and leaves out the one on the
  // other object.
  EXPECT_EQ(CompleteTweens(box), 2);
  EXPECT_EQ(x(), 10);
  EXPECT_EQ(box.localScale(), glm::vec3(2));
  EXPECT_EQ(starter.completes, 1);
  EXPECT_EQ(KillTweens(Ref<Transform>(&box)), 0);  // completed ones are gone already
  starter.Tweens().LocalMoveX(box, 0, 1);
  // The tween is killed before its first update, so the box keeps the 10 it had.
  EXPECT_EQ(KillTweens(&box), 1);
  Frames(8);
  EXPECT_EQ(x(), 10);
  EXPECT_TRUE(elsewhere);
  EXPECT_EQ(KillTweens(Ref<Transform>()), 0);
}

TEST_F(TweenTest, AStartersTweensEndWithItUnrunButOnesOnAnotherObjectGoOnWithoutCallbacks) {
  // Three tweens with one starter: one through its functions, one on its own object and one on
  // another object. Only the last has a target that does not go with the starter's component or
  // belong to its object.
  Transform& own = starter.transform();
  Ref<Tween> value = starter.Value(10, 1);
  Ref<Tween> onOwn = starter.Counted(starter.Tweens().LocalMoveX(own, 10, 1));
  Ref<Tween> onOther = starter.Counted(starter.Tweens().LocalMoveX(box, 10, 1).SetEase(Ease::Linear));
  Frames(16);
  // This destruction is carried out at the end of the frame, so the starter is still there while
  // the next frame runs.
  world.Destroy(starter);  // the component alone: its object stays
  Frames(1);
  value->Complete();  // gone at the end of that frame: a call notices it and runs nothing of the starter
  EXPECT_FALSE(value);
  Frames(1);  // the others notice at their next update
  EXPECT_FALSE(onOwn);
  ASSERT_TRUE(onOther);
  // The object outlives its component, so its position can still be read to show that the tween on
  // it has stopped.
  const float ownX = own.localPosition().x;
  Frames(32);
  EXPECT_EQ(own.localPosition().x, ownX);
  EXPECT_EQ(x(), 10);     // the tween on the other object ran to its end
  EXPECT_FALSE(onOther);  // its callbacks, which reach the starter, never ran after it went
}

TEST_F(TweenTest, CallbacksOfATweenOnAnotherObjectStopWithTheStarter) {
  int updates = 0, completes = 0;
  // The callbacks count in local variables and not in the starter, so the counts can still be read
  // after the starter is destroyed.
  Ref<Tween> t =
      starter.Tweens().LocalMoveX(box, 10, 1).OnUpdate([&updates] { ++updates; }).OnComplete([&completes] {
        ++completes;
      });
  Frames(16);
  EXPECT_EQ(updates, 16);
  world.DestroyImmediate(starter.object());
  Frames(16);
  EXPECT_EQ(updates, 16);
  EXPECT_EQ(completes, 0);
  // The move itself went on to its end at 32 frames; only the callbacks stopped.
  EXPECT_EQ(x(), 10);
}

TEST_F(TweenTest, ATargetDestroyedMidTweenEndsItUnrunAndTheStarterGoesOn) {
  Ref<Tween> t = starter.Counted(starter.Tweens().LocalMoveX(box, 10, 1).SetEase(Ease::Linear));
  box.object().SetActive(false);
  Frames(8);
  EXPECT_EQ(x(), 2.5f);  // inactive targets move too
  world.Destroy(box.object());
  Frames(2);
  EXPECT_FALSE(t);
  // Losing the target is neither a completion nor a kill, so neither callback runs.
  EXPECT_EQ(starter.completes + starter.kills, 0);
  // The count is taken after the tween has ended, so any later change would mean that its
  // callbacks still run.
  const int updates = starter.updates;
  Frames(40);
  EXPECT_EQ(starter.updates, updates);
}

TEST_F(TweenTest, AGoneHandleInACallbackIsLoggedAgainstTheStarterAndEndsOnlyThatCallback) {
  const std::string expected = "'starter' (TweenStarter): used a reference to a object that is gone";
  ExpectError(expected);
  int logged = 0;
  // The sink counts only lines that match in full, so the message must name the starter's object
  // and its type. It captures a local variable and is taken out again after the frames have run.
  SetLogSink([&](LogLevel, std::string_view line) { logged += line == expected; });
  starter.other = &world.CreateObject("other");
  world.DestroyImmediate(*starter.other);
  int reached = 0;
  starter.Value(10, 0.25f).OnUpdate([this, &reached] {
    // Using the gone handle throws out of the callback, so the line after it is not reached. The
    // callback is tried again on each of the 8 frames, which gives 8 logged lines.
    starter.other->SetName("x");
    ++reached;
  });
  Frames(8);
  SetLogSink(nullptr);
  EXPECT_EQ(logged, 8);
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(starter.value, 10);
  EXPECT_EQ(starter.completes, 1);  // the tween itself went on to its end
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndOwnTimeScalesMultiply) {
  Transform& fast = world.CreateObject("fast").transform();
  Transform& real = world.CreateObject("real").transform();
  starter.Tweens().LocalMoveX(box, 10, 1);
  starter.Tweens().LocalMoveX(real, 10, 1).SetUnscaled(true);
  // A tween's own scale multiplies the global one: at 0 it stands still, and at 1 it covers its 1
  // s in 16 frames, when the plain one is halfway in time, at 7.5.
  starter.Tweens().LocalMoveX(fast, 10, 1).SetTimeScale(2);
  Time::SetTimeScale(0);
  Frames(16);
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(fast.localPosition().x, 0);
  EXPECT_EQ(real.localPosition().x, 7.5f);
  Time::SetTimeScale(1);
  Frames(16);
  EXPECT_EQ(x(), 7.5f);
  EXPECT_EQ(fast.localPosition().x, 10);
}

TEST_F(TweenTest, LoopsSeekAMillionLoopsAheadExactlyAndSilently) {
  // The position is given in loops and multiplied by the duration for the seek. The tween goes
  // from 1 to 5 with the default ease, so half a loop adds 4 * 0.75.
  struct Case {
    LoopType type;
    float duration, loops, value;
  } cases[] = {
      {LoopType::Restart, 0.5f, 1000000.5f, 1 + 4 * 0.75f},
      {LoopType::Yoyo, 0.5f, 1000000.25f, 1 + 4 * 0.4375f},  // an even loop goes forward
      {LoopType::Yoyo, 0.5f, 1000001.25f, 1 + 4 * 0.9375f},  // an odd one back, mirroring the ease
      {LoopType::Yoyo, 0.5f, 1000001, 5},                    // the end of an even loop
      {LoopType::Incremental, 0.5f, 1000000.5f, 1 + 4 * (1000000 + 0.75f)},
      {LoopType::Incremental, 0.1f, 1000000, 1 + 4 * 1000000.0f},  // a duration that floats cannot hold
  };
  for (const Case& c : cases) {
    starter.value = 1;
    // Stays 0, since the seek must not report the loops it passes; it must also leave the tween
    // paused.
    int steps = 0;
    Ref<Tween> t = starter.Value(5, c.duration).SetLoops(-1, c.type).OnStepComplete([&steps] { ++steps; });
    t->Goto(c.loops * c.duration);
    EXPECT_EQ(starter.value, c.value) << static_cast<int>(c.type) << " " << c.loops;
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(t->isPlaying());
    t->Kill();
  }
}

TEST_F(TweenTest, YoyoAndIncrementalLoopsPlayedFrameByFrame) {
  Transform& up = world.CreateObject("up").transform();
  int steps = 0;
  starter.Tweens()
      .LocalMoveX(box, 4, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Yoyo)
      .OnStepComplete([&steps] { ++steps; });
  starter.Tweens().LocalMoveX(up, 4, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  // The back-and-forth move is halfway through its second loop, at 2 on its way back. The
  // incremental one has added one whole 4 and half of the next, which makes 6.
  Frames(24);  // 1.5 loops
  EXPECT_EQ(x(), 2);
  EXPECT_EQ(up.localPosition().x, 6);
  EXPECT_EQ(steps, 1);
  Frames(24);
  EXPECT_EQ(x(), 4);  // three loops end forward
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(up.localPosition().x, 12);
}

TEST_F(TweenTest, AKeptTweenPlaysBackwardMirroringItsEaseAndForwardAgain) {
  Ref<Tween> t = starter.Counted(starter.Tweens().LocalMoveX(box, 10, 1).SetAutoKill(false));
  Frames(40);
  EXPECT_EQ(x(), 10);
  EXPECT_TRUE(t->isComplete());
  EXPECT_EQ(starter.completes, 1);
  // The tween has completed but was kept, so it can be turned round. Its way back retraces the
  // same curve instead of easing afresh, and reaching the start runs the rewind callback and stops
  // it.
  t->PlayBackwards();
  Frames(16);
  EXPECT_EQ(x(), 7.5f);  // half way back in time is the out-quad midpoint
  Frames(24);
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(starter.rewinds, 1);
  EXPECT_FALSE(t->isPlaying());
  t->PlayForward();
  Frames(40);
  EXPECT_EQ(x(), 10);
  // Completion is reported once for each run to the end, so the second forward run makes 2.
  EXPECT_EQ(starter.completes, 2);
  EXPECT_EQ(starter.kills, 0);
  ASSERT_TRUE(t);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensSafely) {
  Transform& later = world.CreateObject("later").transform();
  Ref<Tween> victim;
  Ref<Tween> started;
  // Runs in the middle of an update and changes the set of tweens being updated: it kills one,
  // adds one and kills by target. The handles are captured by reference, since they are filled in
  // only later.
  starter.Tweens().LocalMoveX(box, 1, 0.25f).OnComplete([&] {
    victim->Kill();
    started = starter.Tweens().LocalMoveX(box, 5, 0.25f).SetEase(Ease::Linear);
    KillTweens(later);
  });
  victim = starter.Tweens().LocalMoveY(box, 1, 1);
  Ref<Tween> self = starter.Tweens().LocalMoveX(later, 3, 1);
  // A tween that kills itself inside its own update callback must be able to return from it.
  self->OnUpdate([&self] { self->Kill(); });
  Frames(8);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(self);
  ASSERT_TRUE(started);
  EXPECT_EQ(x(), 1);  // the new tween waits for the next frame
  // Halfway through its 0.25 s, the new tween is at 3, between the 1 where the first one ended and
  // 5.
  Frames(4);
  EXPECT_EQ(x(), 3);
}

TEST_F(TweenTest, ScalesThroughZeroAndBelowStayFiniteAndRotationsTakeTheirMode) {
  box.SetLocalScale(glm::vec3(0));
  // The scale starts at zero and the elastic ease overshoots both ends, so it goes through zero
  // and changes sign on the way.
  starter.Tweens().Scale(box, glm::vec3(-1, 2, 0), 1).SetEase(Ease::InOutElastic);
  Transform& shortWay = world.CreateObject("short").transform();
  Transform& longWay = world.CreateObject("long").transform();
  shortWay.SetLocalRotation(350);
  longWay.SetLocalRotation(350);
  // The default mode turns 20 degrees on from 350 and passes 360 halfway, without wrapping to 0.
  // Beyond360 takes the numbers as they stand and turns back 340 degrees, so halfway it is at 180.
  starter.Tweens().LocalRotate(shortWay, 10, 1).SetEase(Ease::Linear);
  starter.Tweens().LocalRotate(longWay, 10, 1, RotateMode::Beyond360).SetEase(Ease::Linear);
  for (int i = 0; i < 32; ++i) {
    Step(kFrame);
    // Transforming a point brings the scale into use, so a value that is not finite would show
    // here.
    const glm::vec2 p = box.TransformPoint(glm::vec2(1, 1));
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
    if (i == 15) {
      EXPECT_EQ(shortWay.localRotation(), 360);
      EXPECT_EQ(longWay.localRotation(), 180);
    }
  }
  EXPECT_EQ(box.localScale(), glm::vec3(-1, 2, 0));
}

TEST_F(TweenTest, ValueKindsRoundWholeNumbersAndFadeTouchesOnlyAlpha) {
  int whole = 0;
  Color colour(0.2f, 0.4f, 0.6f, 1);
  // The whole number is rounded from the exact progress at each step, so the rounding does not add
  // up: 16 frames give exactly 5.
  starter.Tweens().Int([&] { return whole; }, [&](int v) { whole = v; }, 10, 1).SetEase(Ease::Linear);
  starter.Tweens().Fade([&] { return colour; }, [&](Color c) { colour = c; }, 0, 1).SetEase(Ease::Linear);
  Frames(5);  // 0.15625 of the way: 1.5625 rounds to 2
  EXPECT_EQ(whole, 2);
  Frames(11);
  EXPECT_EQ(whole, 5);
  EXPECT_EQ(colour, Color(0.2f, 0.4f, 0.6f, 0.5f));
}

}  // namespace
}  // namespace engine
