// Triggers: our own pass finds them whatever the bodies on either side, and a trigger switched on or grown
// over something resting reports it at once.

#include "engine/physics/physics_fixture.h"
#include "engine/scene/layers.h"

namespace engine::test {
namespace {

struct PairCase {
  const char* name;
  Holder trigger;  // what carries the trigger
  Holder other;    // what carries the other collider
  bool otherIsTrigger;
};

class TriggerPairs : public PhysicsTest, public testing::WithParamInterface<PairCase> {};

// The other collider is moved into and out of the trigger by writing its transform.
TEST_P(TriggerPairs, EnterStayExitWhateverTheBodies) {
  const PairCase& c = GetParam();
  BoxCollider& zone = Box("zone", {0, 0}, {2, 2}, c.trigger);
  zone.SetTrigger(true);
  BoxCollider& other = Box("other", {5, 0}, {1, 1}, c.other);
  other.SetTrigger(c.otherIsTrigger);
  for (Component* r : {static_cast<Component*>(&zone), static_cast<Component*>(&other)}) {
    if (Rigidbody* rb = r->GetComponent<Rigidbody>()) rb->gravityScale = 0;
  }
  ContactLog& zoneLog = Log(zone);
  ContactLog& otherLog = Log(other);
  Step();
  EXPECT_TRUE(zoneLog.lines.empty());

  other.transform().SetPosition(glm::vec2(0.5f, 0));
  Step();
  Step();
  other.transform().SetPosition(glm::vec2(5, 0));
  Step();
  EXPECT_EQ(zoneLog.Count("t-enter other"), 1);
  EXPECT_GE(zoneLog.Count("t-stay other"), 1);
  EXPECT_EQ(zoneLog.Count("t-exit other"), 1);
  EXPECT_EQ(otherLog.Count("t-enter zone"), 1);  // both sides hear it
  EXPECT_EQ(otherLog.Count("t-exit zone"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPairs,
    testing::Values(PairCase{"KinematicTriggerAndBodiless", Holder::Kinematic, Holder::None, false},
                    PairCase{"BodilessTriggerAndKinematic", Holder::None, Holder::Kinematic, false},
                    PairCase{"StaticBodyTriggerAndKinematic", Holder::Static, Holder::Kinematic, false},
                    PairCase{"TwoKinematicTriggers", Holder::Kinematic, Holder::Kinematic, true},
                    PairCase{"BodilessTriggerAndKinematicTrigger", Holder::None, Holder::Kinematic, true},
                    PairCase{"BodilessTriggerAndDynamic", Holder::None, Holder::Dynamic, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A body resting on the ground; a trigger appears over it or grows to reach it.
TEST_F(PhysicsTest, TriggerSwitchedOnOrGrownOverARestingBodyEntersAtOnce) {
  Ground();
  Box("crate", {0, 0.5f}, {1, 1}, Holder::Dynamic);
  Run(1);  // settled

  BoxCollider& zone = Box("zone", {0, 0.5f}, {2, 2});
  zone.SetTrigger(true);
  zone.SetEnabled(false);
  ContactLog& log = Log(zone);
  zone.SetEnabled(true);
  world.Frame(World::kFixedDelta);  // a single physics step
  EXPECT_EQ(log.Count("t-enter crate"), 1);
  zone.SetEnabled(false);  // off again after 0.02 s: the object's other components still hear the end
  EXPECT_EQ(log.Count("t-exit crate"), 1);

  // Growing: a small trigger beside the crate widens until it covers it.
  BoxCollider& probe = Box("probe", {2, 0.5f}, {0.5f, 0.5f});
  probe.SetTrigger(true);
  ContactLog& probeLog = Log(probe);
  Run(0.1f);
  EXPECT_EQ(probeLog.Count("t-enter crate"), 0);
  probe.SetSize({4, 0.5f});
  world.Frame(World::kFixedDelta);
  EXPECT_EQ(probeLog.Count("t-enter crate"), 1);
  probe.SetSize({0.5f, 0.5f});
  world.Frame(World::kFixedDelta);
  EXPECT_EQ(probeLog.Count("t-exit crate"), 1);
}

TEST_F(PhysicsTest, SwitchingATriggerOffTellsTheOtherSideAtOnce) {
  Ground();
  BoxCollider& crate = Box("crate", {0, 0.5f}, {1, 1}, Holder::Dynamic);
  ContactLog& crateLog = Log(crate);
  BoxCollider& zone = Box("zone", {0, 0.5f}, {2, 2});
  zone.SetTrigger(true);
  world.Frame(World::kFixedDelta);
  ASSERT_EQ(crateLog.Count("t-enter zone"), 1);
  zone.object().SetActive(false);
  EXPECT_EQ(crateLog.Count("t-exit zone"), 1);
  Run(0.1f);
  EXPECT_EQ(crateLog.Count("t-exit zone"), 1);
  zone.object().SetActive(true);
  world.Frame(World::kFixedDelta);
  EXPECT_EQ(crateLog.Count("t-enter zone"), 2);
}

class StepCount : public Component {
 public:
  int count = 0;

 protected:
  void OnFixedUpdate() override { ++count; }
};

// A pair that nothing disturbs stays touching step after step; each kind of change to the resting trigger
// (layer, shape, place) ends it or starts it again, on the next step.
TEST_F(PhysicsTest, RestingPairsStayUntilEitherSideChanges) {
  Layers::Define({"ground", "player"});
  Ground();
  BoxCollider& crate = Box("crate", {0, 0.5f}, {1, 1}, Holder::Dynamic);
  Run(1);  // settled
  BoxCollider& zone = Box("zone", {0, 0.5f}, {2, 2});
  zone.SetTrigger(true);
  ContactLog& log = Log(zone);
  auto& steps = zone.object().AddComponent<StepCount>();
  Run(1);
  EXPECT_EQ(log.Count("t-enter crate"), 1);
  EXPECT_EQ(log.Count("t-stay crate"), steps.count - 1);
  EXPECT_TRUE(zone.IsTouching(crate));

  struct Change {
    const char* what;
    std::function<void()> away, back;
  };
  Physics::SetLayerCollision(Layers::Find("ground"), Layers::Find("player"), false);
  crate.object().SetLayer(Layers::Find("player"));
  Run(0.1f);
  ASSERT_EQ(log.Count("t-exit crate"), 0);  // both on other layers than the cut pair
  const Change changes[] = {
      {"layer", [&] { zone.object().SetLayer(Layers::Find("ground")); }, [&] { zone.object().SetLayer(0); }},
      {"size",
       [&] {
         zone.SetSize({0.2f, 0.2f});
         zone.SetOffset({3, 0});
       },
       [&] {
         zone.SetSize({2, 2});
         zone.SetOffset({0, 0});
       }},
      {"place", [&] { zone.transform().SetPosition(glm::vec2(5, 0.5f)); },
       [&] { zone.transform().SetPosition(glm::vec2(0, 0.5f)); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    log.lines.clear();
    c.away();
    world.Frame(World::kFixedDelta);
    EXPECT_EQ(log.Count("t-exit crate"), 1);
    EXPECT_FALSE(zone.IsTouching(crate));
    Run(0.1f);
    EXPECT_EQ(log.Count("t-stay crate"), 0);
    c.back();
    world.Frame(World::kFixedDelta);
    EXPECT_EQ(log.Count("t-enter crate"), 1);
    log.lines.clear();
    Run(0.1f);
    EXPECT_EQ(log.Count("t-exit crate"), 0);
    EXPECT_GE(log.Count("t-stay crate"), 4);
  }
}

}  // namespace
}  // namespace engine::test
