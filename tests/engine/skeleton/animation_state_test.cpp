// The animation signals that game logic rests on: start inside the set call, completion once a play and
// at every loop, events never lost or doubled, silence after replacement, re-entrant callbacks, seeks,
// queues and time scales.

#include <gtest/gtest.h>

#include "skeleton_fixture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

TEST_F(SkeletonTest, StartFiresInsideTheSetCall) {
  SkeletonAnimation& s = Spawn(Rig(kArm));
  TrackEntry* e = s.SetAnimation(0, "swing", false);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(log, Lines{"start swing"});
  // Also on an empty track through the queue; on a busy one the queued entry starts later.
  s.AddAnimation(1, "idle", true);
  s.AddAnimation(0, "idle", true);
  EXPECT_EQ(log, (Lines{"start swing", "start idle"}));
}

TEST_F(SkeletonTest, EventsAtZeroInsideAndAtTheEndComeOnceAtAnyFrameRate) {
  struct Case {
    const char* animation;
    bool loop;
    float frame, seconds;
    int zero, mid, last, complete;
  } cases[] = {
      {"swing", false, 1.0f / 60, 0.5f, 1, 1, 1, 1},
      {"swing", false, 0.05f, 0.5f, 1, 1, 1, 1},
      {"swing", false, 0.05f, 0.05f, 1, 0, 0, 0},
      {"swing", true, 0.05f, 0.5f, 3, 2, 2, 2},  // loops end at 0.2 and 0.4
      {"swing", true, 1.0f / 30, 0.5f, 3, 2, 2, 2},
      {"blink", false, 0.05f, 0.05f, 1, 1, 1, 1},  // all inside one long frame
      {"blink", true, 0.05f, 0.05f, 2, 2, 1, 1},   // 0.03 s loops: ends at 0.03, starts again
  };
  for (const Case& c : cases) {
    log.clear();
    SkeletonAnimation& s = Spawn(Rig(kArm));
    s.SetAnimation(0, c.animation, c.loop);
    Run(c.seconds, 1 / c.frame);
    const std::string a = c.animation;
    const std::string what = a + (c.loop ? " looping" : " once") + " at " + std::to_string(c.frame);
    EXPECT_EQ(Count(a + " zero"), c.zero) << what;
    EXPECT_EQ(Count(a + " mid"), c.mid) << what;
    EXPECT_EQ(Count(a + " last"), c.last) << what;
    EXPECT_EQ(Count("complete " + a), c.complete) << what;
    world.DestroyImmediate(s.object());
  }
  // In one frame, in time order: the end's event before the completion.
  log.clear();
  SkeletonAnimation& s = Spawn(Rig(kArm));
  s.SetAnimation(0, "blink", false);
  Step(0.05f);
  EXPECT_EQ(log, (Lines{"start blink", "blink zero", "blink mid", "blink last", "complete blink"}));
}

TEST_F(SkeletonTest, AReplacedEntryFiresNothingMoreEvenWhileItFadesOut) {
  for (float mix : {0.0f, 0.3f}) {
    log.clear();
    SkeletonAnimation& s = Spawn(Rig(kArm));
    s.SetAnimation(0, "swing", false);
    Step(0.05f);
    TrackEntry* next = s.SetAnimation(0, "idle", true);
    next->mixDuration = mix;
    EXPECT_EQ(log, (Lines{"start swing", "swing zero", "interrupt swing", "end swing", "start idle"})) << mix;
    const size_t replaced = log.size();
    Run(1);
    for (size_t i = replaced; i < log.size(); ++i)
      EXPECT_EQ(log[i].find("swing"), std::string::npos) << log[i];
    EXPECT_EQ(Count("swing mid"), 0) << mix;
    EXPECT_EQ(Count("complete swing"), 0) << mix;
    world.DestroyImmediate(s.object());
  }
}

TEST_F(SkeletonTest, CallbacksMaySetAnimations) {
  SkeletonAnimation& s = Spawn(Rig(kArm));
  // An event handler replaces the animation that sends it: the rest of that play is dropped.
  TrackEntry* swing = s.SetAnimation(0, "swing", false);
  swing->event.Add([&](TrackEntry&, const SkeletonEvent& e) {
    if (e.name == "mid") s.SetAnimation(0, "blink", false);
  });
  Step(0.05f);
  Step(0.05f);
  Step(0.05f);  // crosses 0.12
  // The entry's own handler runs first; the state's handlers still hear the event it was delivering.
  EXPECT_EQ(log,
            (Lines{"start swing", "swing zero", "interrupt swing", "end swing", "start blink", "swing mid"}));
  Step(0.05f);
  EXPECT_EQ(Count("complete blink"), 1);
  EXPECT_EQ(Count("swing last"), 0);

  // A completion handler that plays the same animation again, each time.
  log.clear();
  int plays = 0;
  s.state().complete.Add([&](TrackEntry& e) {
    if (e.name() == "swing" && ++plays < 3) s.SetAnimation(0, "swing", false);
  });
  s.SetAnimation(0, "swing", false);
  Run(1);
  EXPECT_EQ(Count("start swing"), 3);
  EXPECT_EQ(Count("complete swing"), 3);
  EXPECT_EQ(Count("swing last"), 3);
}

TEST_F(SkeletonTest, QueuedEntriesFollowTheEndOfThePlayBeforeThem) {
  SkeletonAnimation& s = Spawn(Rig(kArm));
  s.SetAnimation(0, "swing", false);
  s.AddAnimation(0, "blink", false);
  s.AddAnimation(0, "idle", true, 0.5f);  // half a second into the blink's track time
  Run(0.25f);
  EXPECT_EQ(
      log, (Lines{"start swing", "swing zero", "swing mid", "swing last", "complete swing", "interrupt swing",
                  "end swing", "start blink", "blink zero", "blink mid", "blink last", "complete blink"}));
  Run(0.5f);
  EXPECT_EQ(log.back(), "start idle");
  EXPECT_EQ(s.state().GetCurrent(0)->name(), "idle");
  // An empty animation fades the track out and then adds nothing.
  TrackEntry* empty = s.state().SetEmptyAnimation(0, 0.1f);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isEmptyAnimation());
  Run(0.2f);
  EXPECT_EQ(s.skeleton().bones()[1].position, glm::vec2(0, 1));  // the setup pose
}

TEST_F(SkeletonTest, ASeekDeliversNothingForTheTimeItSkips) {
  SkeletonAnimation& s = Spawn(Rig(kArm));
  TrackEntry* e = s.SetAnimation(0, "swing", false);
  Step(0.05f);
  e->SetTrackTime(0.12f);  // right onto "mid"
  Step(0.01f);
  e->SetTrackTime(0.15f);
  Step(0.01f);
  EXPECT_EQ(Count("swing mid"), 0);
  Run(0.2f);
  EXPECT_EQ(log, (Lines{"start swing", "swing zero", "swing last", "complete swing"}));
  // A seek past the end of a single play completes it silently.
  log.clear();
  e = s.SetAnimation(0, "swing", false);
  e->SetTrackTime(5);
  Run(0.2f);
  EXPECT_EQ(log, (Lines{"interrupt swing", "end swing", "start swing"}));
}

TEST_F(SkeletonTest, TimeScaleZeroStopsIt) {
  struct Case {
    float world, skeleton, entry;
    bool moves;
  } cases[] = {
      {1, 1, 1, true}, {0, 1, 1, false}, {1, 0, 1, false}, {1, 1, 0, false}, {0.5f, 2, 1, true},
  };
  for (const Case& c : cases) {
    log.clear();
    SkeletonAnimation& s = Spawn(Rig(kArm));
    s.timeScale = c.skeleton;
    TrackEntry* e = s.SetAnimation(0, "swing", false);
    e->timeScale = c.entry;
    Time::SetTimeScale(c.world);
    Run(0.5f);
    Time::SetTimeScale(1);
    EXPECT_EQ(e->trackTime() > 0, c.moves) << c.world << " " << c.skeleton << " " << c.entry;
    EXPECT_EQ(Count("swing zero"), c.moves ? 1 : 0);
    EXPECT_EQ(Count("complete swing"), c.moves ? 1 : 0);
    world.DestroyImmediate(s.object());
  }
}

TEST_F(SkeletonTest, RunsWithoutDrawingAndWhileInvisible) {
  SkeletonAnimation& s = Spawn(Rig(kArm));
  s.color.a = 0;
  s.SetAnimation(0, "swing", false);
  Run(0.3f);  // no display, no camera
  EXPECT_EQ(Count("complete swing"), 1);
  // A handler that destroys the skeleton at once ends only that callback's work.
  s.SetAnimation(0, "swing", false);
  s.state().event.Add([&](TrackEntry&, const SkeletonEvent&) { world.DestroyImmediate(s.object()); });
  Run(0.3f);
}

}  // namespace
}  // namespace engine
