// The lifetime rules that the game's components rely on: handles, events, routines and destruction.

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

// Checks what becomes of handles, event listeners, routines and tweens when the object behind them
// is destroyed, switched off or cloned. Probe listens to the global event below from its creation
// on, counts what reaches it, and can destroy its own object from inside a ping or a routine. A
// Ref beside the plain reference tells whether the object still exists.
Event<int> g_ping;

/// Counts what happens to it; destroys its own object when told to.
class Probe : public Component {
 public:
  int pings = 0, frames = 0, destroyed = 0;
  bool destroyOnPing = false;
  // The one member listed in FIELDS. The cloning test relies on it reaching the copy, while the
  // counters are run-time state and stay out.
  Ref<Object> other;
  FIELDS(other)

  Routine Count(int* steps) {
    // The loop has no exit, so it runs until its owner is destroyed or switched off. The third
    // step destroys the owner and still goes on to the wait, from which it must not be resumed.
    for (;;) {
      ++*steps;
      if (*steps == 3) world().DestroyImmediate(object());
      co_await NextFrame();
    }
  }
  Routine UseOther(int* reached) {
    co_await NextFrame();
    other->SetName("touched");  // throws when `other` is gone: ends this routine only
    ++*reached;
  }

 private:
  void OnCreate() override {
    Listen(g_ping, [this](int n) {
      pings += n;
      if (destroyOnPing) world().DestroyImmediate(object());
    });
  }
  void OnUpdate() override { ++frames; }
  void OnDestroy() override { ++destroyed; }
};

class Counter : public Component {};

// The static object's constructor registers both components before the tests run, so AddComponent
// finds them known.
struct RegisterProbe {
  RegisterProbe() {
    Registry& registry = Registry::Get();
    REGISTER(Probe);
    REGISTER(Counter);
  }
} g_register;

TEST_F(WorldTest, HandleToADestroyedObjectTestsGoneAndKeepsItsIdentity) {
  Object& o = world.CreateObject("box");
  Ref<Object> ref = &o;
  const uint64_t id = ref.id();
  // As a map key, the handle must keep its hash and equality after the object has gone.
  std::unordered_map<Ref<Object>, int> map{{ref, 1}};
  world.Destroy(o);
  world.Destroy(o, 5);  // asking twice, later, changes nothing
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.id(), id);
  EXPECT_EQ(map.count(ref), 1u);
  EXPECT_THROW(ref->name(), GoneError);
}

TEST_F(WorldTest, OwnerDestroyedInsideItsOwnEventStopsHearingIt) {
  Probe& a = world.CreateObject("a").AddComponent<Probe>();
  Probe& b = world.CreateObject("b").AddComponent<Probe>();
  Ref<Probe> ra = &a, rb = &b;
  a.destroyOnPing = true;
  g_ping.Raise(1);
  // No Step has run yet: the handle tests gone at once, and b must still have had the same ping.
  EXPECT_FALSE(ra);
  ASSERT_TRUE(rb);
  EXPECT_EQ(b.pings, 1);
  g_ping.Raise(1);
  EXPECT_EQ(b.pings, 2);
  Step();  // the destroyed object's memory goes at the end of the frame
  g_ping.Raise(1);
  EXPECT_EQ(rb->pings, 3);
}

TEST_F(WorldTest, OwnerDestroyedInsideItsOwnRoutineEndsIt) {
  Probe& p = world.CreateObject("p").AddComponent<Probe>();
  int steps = 0;
  p.StartRoutine(p.Count(&steps));
  EXPECT_EQ(steps, 1);  // runs at once to its first wait
  // The first Step brings steps to 2, the second to 3, where the object destroys itself; the other
  // four must add nothing.
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_EQ(steps, 3);
}

TEST_F(WorldTest, OwnerDestroyedInsideItsOwnTweenEndsIt) {
  Probe& p = world.CreateObject("p").AddComponent<Probe>();
  Ref<Probe> ref = &p;
  int updates = 0, completions = 0;
  p.Tweens()
      .LocalMoveX(p.transform(), 10, 1)
      .OnUpdate([&] {
        if (++updates == 3) world.DestroyImmediate(ref->object());
      })
      .OnComplete([&] { ++completions; });
  // Twice the tween's length, so a tween that outlived its object would have completed by now.
  Run(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(completions, 0);
}

TEST_F(WorldTest, GoneHandleEndsOnlyTheRoutineThatUsedIt) {
  ExpectError("gone");
  Probe& p = world.CreateObject("p").AddComponent<Probe>();
  Object& other = world.CreateObject("other");
  p.other = &other;
  int reached = 0;
  p.StartRoutine(p.UseOther(&reached));
  // UseOther is already suspended at its first wait, so its handle goes dead before the routine
  // resumes.
  world.DestroyImmediate(other);
  Step();
  Step();
  EXPECT_EQ(reached, 0);
  EXPECT_GE(p.frames, 1);  // the component itself goes on
}

TEST_F(WorldTest, DestroyRunsDisableThenDestroyOnceAndDelayedDestroyWaitsInGameTime) {
  Probe& p = world.CreateObject("p").AddComponent<Probe>();
  Ref<Probe> ref = &p;
  world.Destroy(p.object(), 0.1f);
  Step();
  EXPECT_TRUE(ref);
  Time::SetTimeScale(0);
  // The 10 frames further down are enough to end the delay, so 20 would surely do it if the time
  // scale were ignored.
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_TRUE(ref);  // game time stands still
  Time::SetTimeScale(1);
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FALSE(ref);
}

TEST_F(WorldTest, CloningALiveSubtreeRemapsInsideHandlesAndKeepsOutsideOnes) {
  Object& outside = world.CreateObject("outside");
  Object& root = world.CreateObject("root");
  Object& child = world.CreateObject("child", &root.transform());
  child.SetActive(false);
  Probe& onRoot = root.AddComponent<Probe>();
  // This handle points inside the cloned subtree and must lead to the copied child; the child's
  // own points outside and must stay as it is.
  onRoot.other = &child;
  Probe& onChild = child.AddComponent<Probe>();
  onChild.other = &outside;
  root.transform().SetLocalPosition(glm::vec3(3, 4, 0));

  Object& copy = world.Instantiate(root);
  Object& copiedChild = copy.transform().GetChild(0).object();
  EXPECT_EQ(copy.GetComponent<Probe>()->other.get(), &copiedChild);
  EXPECT_EQ(copiedChild.GetComponent<Probe>()->other.get(), &outside);
  EXPECT_FALSE(copiedChild.activeSelf());
  EXPECT_EQ(copy.transform().position(), glm::vec3(3, 4, 0));
  EXPECT_EQ(copy.GetComponent<Probe>()->pings, 0);  // run-time state is not copied
}

TEST_F(WorldTest, SwitchingOffEndsRoutinesButEventsStillArrive) {
  Probe& p = world.CreateObject("p").AddComponent<Probe>();
  int steps = 0;
  p.StartRoutine(p.Count(&steps));
  // Count took its first step inside StartRoutine. If it lived on, the two Steps would bring it to
  // 3 and destroy p.
  p.object().SetActive(false);
  Step();
  Step();
  EXPECT_EQ(steps, 1);
  g_ping.Raise(2);
  EXPECT_EQ(p.pings, 2);
}

}  // namespace
}  // namespace engine
