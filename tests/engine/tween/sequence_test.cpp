// Sequences: the timeline of appended, joined and inserted tweens, intervals and callbacks; looping and
// seeking far ahead, played both ways; and paths, jumps, shakes and punches.

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

// A power of two has an exact binary form, so 16 frames make 0.5 s and 80 make 2.5 s with no
// rounding. The exact position checks and the frame on which a callback runs depend on this; a
// step such as 1/60 could put an edge one frame late.
constexpr float kFrame = 1.0f / 32;  // frames that add up exactly

class Starter : public Component {};

// The starter and the box are separate objects, so that a test can destroy the owner of the tweens
// and still read where the box was left.
class SequenceTest : public WorldTest {
 protected:
  Starter& starter = world.CreateObject("starter").AddComponent<Starter>();
  Transform& box = world.CreateObject("box").transform();

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(kFrame);
  }
  glm::vec2 at() const { return glm::vec2(box.localPosition()); }
  // The ease is linear because the default one would make halfway in time differ from halfway in
  // space. The tween gives only its end: where it starts is read when its turn on the timeline
  // comes, which is what lets two of these be appended one after the other.
  Tween& Line(glm::vec2 to, float duration) {
    return starter.Tweens().LocalMove(box, to, duration).SetEase(Ease::Linear);
  }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackMakeOneTimeline) {
  int calls = 0, completes = 0;
  // The box does not pass through (-1, -1), so a callback that had not run would show in the check
  // below.
  glm::vec2 atCall{-1};
  Sequence& s = starter.Tweens().Sequence();
  Ref<Tween> first = starter.Tweens().LocalMoveX(box, 4, 1).SetEase(Ease::Linear);
  // The move along x takes 0 to 1 s and the joined one along y 0 to 0.5 s beside it. The interval
  // lasts to 1.5 s, where the callback sits, and the last move runs from there to 2.5 s.
  s.Append(*first)
      .Join(starter.Tweens().LocalMoveY(box, 2, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] {
        ++calls;
        atCall = at();
      })
      .Append(starter.Tweens().LocalMoveX(box, 0, 1).SetEase(Ease::Linear));
  s.OnComplete([&] { ++completes; });
  Ref<Sequence> handle = s;
  EXPECT_EQ(s.duration(), 2.5f);
  Frames(16);
  EXPECT_EQ(at(), glm::vec2(2, 2));
  // 40 frames make 1.25 s, inside the interval: both moves hold their ends and the callback is
  // still 0.25 s away.
  Frames(24);
  EXPECT_EQ(at(), glm::vec2(4, 2));
  EXPECT_EQ(calls, 0);
  Frames(8);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(atCall, glm::vec2(4, 2));
  Frames(16);
  EXPECT_EQ(at(), glm::vec2(2, 2));  // the last move started from where the first one ended
  Frames(16);
  EXPECT_EQ(at(), glm::vec2(0, 2));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(first);  // the tweens inside end with their sequence
}

TEST_F(SequenceTest, DelaysAndNestedSequencesTakeTheirPlaceOnTheTimeline) {
  int calls = 0;
  Sequence& inner = starter.Tweens().Sequence();
  inner.Append(Line({1, 0}, 0.5f)).Append(Line({1, 1}, 0.5f));
  Sequence& outer = starter.Tweens().Sequence();
  // The interval ends at 0.25 s, the inner sequence of 1 s at 1.25 s, where the callback sits. The
  // last move's delay counts as part of its length, so it adds 0.25 + 0.5 s and the whole comes to
  // 2 s.
  outer.AppendInterval(0.25f)
      .Append(inner)
      .AppendCallback([&] { ++calls; })
      .Append(Line({0, 0}, 0.5f).SetDelay(0.25f));
  EXPECT_EQ(outer.duration(), 2.0f);
  Frames(8);
  EXPECT_EQ(at(), glm::vec2(0, 0));
  // 0.75 s on the outer timeline is 0.5 s on the inner one, the end of its first leg.
  Frames(16);
  EXPECT_EQ(at(), glm::vec2(1, 0));
  Frames(16);
  EXPECT_EQ(at(), glm::vec2(1, 1));
  EXPECT_EQ(calls, 1);
  Frames(8);
  EXPECT_EQ(at(), glm::vec2(1, 1));  // the last move's delay
  Frames(8);
  EXPECT_EQ(at(), glm::vec2(0.5f, 0.5f));
}

TEST_F(SequenceTest, ABackAndForthPathSoughtAMillionLoopsAheadPlaysTheWayBackFirst) {
  int crossings = 0;
  Sequence& s = starter.Tweens().Sequence();
  // The legs meet at 0.75 s, the second ends at 1.5 s and the interval fills the loop up to 2 s.
  // The box goes right and then up, so its position tells which leg is playing.
  s.Append(Line({2, 0}, 0.75f)).Append(Line({2, 2}, 0.75f)).AppendInterval(0.5f);
  s.InsertCallback(0.75f, [&] { ++crossings; });
  s.SetLoops(-1, LoopType::Yoyo).SetAutoKill(false);
  s.Goto(1000001 * 2.0f);  // the end of an even loop; the legs read their starts in order on the way
  EXPECT_EQ(at(), glm::vec2(2, 2));
  // Seeking passes the callback's time without running it.
  EXPECT_EQ(crossings, 0);
  s.Play();
  Frames(16);
  EXPECT_EQ(at(), glm::vec2(2, 2));  // going back, the interval comes first
  Frames(12);
  EXPECT_EQ(at(), glm::vec2(2, 1));
  // Going back from 2 s, 40 frames make 1.25 s and reach 0.75 s, where the callback sits; it runs
  // on the way back too.
  Frames(12);
  EXPECT_EQ(crossings, 1);
  EXPECT_EQ(at(), glm::vec2(2, 0));
}

TEST_F(SequenceTest, ARestartingLoopPlayedBackwardWrapsFromItsStartToItsEnd) {
  Sequence& s = starter.Tweens().Sequence();
  s.Append(Line({2, 0}, 1)).Append(Line({2, 2}, 1));
  s.SetLoops(-1).SetAutoKill(false);
  // A seek to the exact border between two loops shows the end of the earlier one, (2, 2), and not
  // the start of the next.
  s.Goto(1000000 * 2.0f);
  EXPECT_EQ(at(), glm::vec2(2, 2));
  s.PlayBackwards();
  Frames(16);
  EXPECT_EQ(at(), glm::vec2(2, 1));
  // 64 frames back are one whole loop of 2 s, which lands on the start, (0, 0). The 16 frames
  // after it go into the loop before, 0.5 s from its end, where the second leg is at (2, 1).
  Frames(48);
  EXPECT_EQ(at(), glm::vec2(0, 0));
  Frames(16);
  EXPECT_EQ(at(), glm::vec2(2, 1));
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(SequenceTest, CallbacksAtTheEdgesRunOnceEachLoopAndDelayedCallsWaitTheirClock) {
  int first = 0, last = 0, delayed = 0, real = 0;
  Sequence& s = starter.Tweens().Sequence();
  // One callback sits at 0 and the other at 0.25 s, the very edges of the loop, where an end and
  // the next start fall on the same moment. Three loops take 24 frames, and each callback must run
  // three times, neither skipped nor doubled.
  s.AppendCallback([&] { ++first; }).AppendInterval(0.25f).AppendCallback([&] { ++last; });
  s.SetLoops(3);
  starter.Tweens().DelayedCall(0.25f, [&] { ++delayed; });
  starter.Tweens().DelayedCall(0.25f, [&] { ++real; }).SetUnscaled(true);
  Frames(4);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 0);
  Frames(20);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(delayed, 1);
  Time::SetTimeScale(0);
  // Started while scaled time stands still, this call stays pending through the 16 frames, while
  // the unscaled one below runs after 8 of them.
  starter.Tweens().DelayedCall(0.25f, [&] { ++delayed; });
  starter.Tweens().DelayedCall(0.25f, [&] { ++real; }).SetUnscaled(true);
  Frames(16);
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(real, 2);
}

TEST_F(SequenceTest, ATweenWhoseTargetGoesIsSkippedAndTheSequenceEndsWithItsStarter) {
  Transform& other = world.CreateObject("other").transform();
  int calls = 0;
  Sequence& s = starter.Tweens().Sequence();
  // The joined move outlasts the one on the other object, so the sequence still has work after
  // that object is gone. The callback at 1 s would show whether it went on after its starter was
  // destroyed.
  s.Append(starter.Tweens().LocalMoveX(other, 5, 0.5f)).Join(Line({5, 0}, 1)).AppendCallback([&] {
    ++calls;
  });
  Ref<Sequence> handle = s;
  Frames(8);
  world.DestroyImmediate(other.object());
  // Halfway through the joined move's 1 s: losing the other target neither stopped nor shifted the
  // rest.
  Frames(8);
  EXPECT_EQ(at(), glm::vec2(2.5f, 0));
  EXPECT_TRUE(handle);
  // The box stays alive but its move belongs to the sequence, so it halts at 2.5.
  world.DestroyImmediate(starter.object());
  Frames(32);
  EXPECT_FALSE(handle);
  EXPECT_EQ(at(), glm::vec2(2.5f, 0));
  EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, PathsRunAtAnEvenSpeedAndReportTheirPoints) {
  std::vector<int> points;
  // From the origin the path is 1 long to its first point and 3 more to its second. At an even
  // speed a quarter of the time reaches the first point, and 20 frames cover 2.5, which is (1,
  // 1.5).
  starter.Tweens()
      .Path(box, {{1, 0, 0}, {1, 3, 0}}, 1, PathType::Linear)
      .SetEase(Ease::Linear)
      .OnWaypoint([&](int i) { points.push_back(i); });
  Frames(8);  // a quarter of the length
  EXPECT_EQ(at(), glm::vec2(1, 0));
  // The start counts as point 0, so the given points are reported as 1 and 2.
  EXPECT_EQ(points, (std::vector<int>{0, 1}));
  Frames(12);
  EXPECT_EQ(at(), glm::vec2(1, 1.5f));
  Frames(12);
  EXPECT_EQ(at(), glm::vec2(1, 3));
  EXPECT_EQ(points, (std::vector<int>{0, 1, 2}));

  // A curve passes through its points.
  Transform& curved = world.CreateObject("curved").transform();
  glm::vec2 atMiddle{0};
  starter.Tweens().Path(curved, {{1, 1, 0}, {2, 0, 0}}, 1).SetEase(Ease::Linear).OnWaypoint([&](int i) {
    // The callback runs within a frame, when the box may already be a little past the point, so
    // the checks below allow 0.15.
    if (i == 1) atMiddle = glm::vec2(curved.position());
  });
  Frames(32);
  EXPECT_NEAR(atMiddle.x, 1, 0.15f);
  EXPECT_NEAR(atMiddle.y, 1, 0.15f);
  EXPECT_EQ(glm::vec2(curved.position()), glm::vec2(2, 0));
}

TEST_F(SequenceTest, JumpsHopAndShakesAndPunchesComeBackToTheStart) {
  // One hop of height 2 over 1 s: halfway along it is at the top, and it lands back at height 0.
  starter.Tweens().Jump(box, {4, 0, 0}, 2, 1, 1).SetEase(Ease::Linear);
  Frames(16);
  EXPECT_EQ(at(), glm::vec2(2, 2));
  Frames(16);
  EXPECT_EQ(at(), glm::vec2(4, 0));

  // Each case starts one effect of 0.5 s and measures how far the object is from its start. The
  // bound is the strength passed in, which the offset must not exceed.
  struct Case {
    const char* name;
    Tween& (*start)(TweenFactory, Transform&);
    float (*offset)(const Transform&);
    float bound;
  } cases[] = {
      {"shake position",
       [](TweenFactory f, Transform& t) -> Tween& { return f.ShakePosition(t, 0.5f, 0.5f, 20); },
       [](const Transform& t) { return glm::length(t.localPosition() - glm::vec3(3, 3, 0)); }, 0.5f},
      {"shake rotation", [](TweenFactory f, Transform& t) -> Tween& { return f.ShakeRotation(t, 0.5f, 30); },
       [](const Transform& t) { return std::abs(t.localRotation() - 10); }, 30},
      {"punch scale",
       [](TweenFactory f, Transform& t) -> Tween& { return f.PunchScale(t, glm::vec3(6), 0.5f, 10, 0.5f); },
       [](const Transform& t) { return std::abs(t.localScale().x - 1); }, 6},
  };
  for (const Case& c : cases) {
    Transform& t = world.CreateObject(c.name).transform();
    // Starting away from zero tells a return to the start from a return to the origin.
    t.SetLocalPosition(glm::vec3(3, 3, 0));
    t.SetLocalRotation(10);
    c.start(starter.Tweens(), t);
    float widest = 0;
    // 16 frames cover the whole 0.5 s, so after the loop the effect has ended and the offset must
    // be exactly 0. The widest offset must also pass a quarter of the bound, so an effect that
    // hardly moves fails.
    for (int i = 0; i < 16; ++i) {
      Step(kFrame);
      widest = std::max(widest, c.offset(t));
    }
    EXPECT_GT(widest, c.bound / 4) << c.name;
    EXPECT_LE(widest, c.bound + 1e-4f) << c.name;
    EXPECT_EQ(c.offset(t), 0) << c.name;
  }
}

}  // namespace
}  // namespace engine
