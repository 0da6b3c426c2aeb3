// Tween platforms and the elevators that drive platforms from trigger keys: timing of legs and waits, plays
// forward and back, the plate elevator's arrow and slow return, keys with a repeated state, and what a revive
// at a checkpoint resets.

#include <gtest/gtest.h>

#include "engine/render/renderers.h"
#include "game/core/events/game_controller.h"
#include "game/level/checkpoints/save_point.h"
#include "game/level/platforms/elevators.h"
#include "game/level/platforms/platform_fixture.h"
#include "game/level/platforms/tween_platform.h"

namespace game {
namespace {

/// A lever stand-in: counts the "ResetState" messages it hears.
class ResetProbe : public engine::Component {
 public:
  int resets = 0;
  // Lists the method for calls by name. The tests never call it directly, so a count above zero
  // means that the message arrived.
  METHODS(ResetState)
  void ResetState() { ++resets; }
};

// The constructor of the global object below runs before the tests do, so the probe's type is
// registered by the time a lever adds one.
struct RegisterProbe {
  RegisterProbe() {
    engine::Registry& registry = engine::Registry::Get();
    REGISTER(ResetProbe);
  }
} g_register;

// The helpers add platforms and drivers to a body but leave it switched off. A test fills in the
// remaining fields, such as keys and references, and then calls SetActive(true), so that the
// components start with their final values.
class ElevatorTest : public PlatformTest {
 protected:
  // Without an object it makes its own body at (-10, 6), which the test reaches through the
  // returned platform. A test that also needs a driver passes its own object, because platform and
  // driver share one.
  STMovingPlatform& Tween(std::vector<glm::vec2> nodes, MovingPlatformType type, std::vector<float> waits,
                          bool autoPlay, engine::Object* o = nullptr) {
    if (!o) o = &Body("tween", {-10, 6});
    auto& platform = o->AddComponent<STMovingPlatform>();
    platform.localNodes = std::move(nodes);
    platform.waitTimes = std::move(waits);
    // A speed of 10 is 1 unit a second, so in these tests the length of a leg is also its time in
    // seconds.
    platform.speed = 10;
    platform.platformType = type;
    platform.autoPlay = autoPlay;
    return platform;
  }
  template <class D>
  D& Driver(engine::Object& o) {
    D& d = o.AddComponent<D>();
    return d;
  }
  // The waypoint counterpart of Tween: one leg of 2 units to the right, again at 1 unit a second.
  // As an elevator it stands still until a driver sends it.
  MovingPlatform& Mover(engine::Object& o) {
    auto& mover = o.AddComponent<MovingPlatform>();
    mover.localNodes = {{0, 0, 0}, {2, 0, 0}};
    mover.waitTimes = {0, 0};
    mover.speed = 10;
    mover.platformType = MovingPlatformType::Elevator;
    return mover;
  }
  static float X(const engine::Component& c) { return c.transform().position().x; }
  // Passed to DoTrigger as the source of a trigger. At a revive the driver sends its reset message
  // back to that source, and the probe counts it.
  engine::Object& Lever() {
    engine::Object& lever = world.CreateObject("lever", &level->transform());
    lever.AddComponent<ResetProbe>();
    return lever;
  }
};

TEST_F(ElevatorTest, ABackAndForthTweenPlatformWaitsTwiceItsFirstWaitAtTheStart) {
  // Legs of 2 units at 1 unit a second; waits of 1 at A, none at B, 2 (two halves) at C.
  auto& platform = Tween({{0, 0}, {2, 0}, {4, 0}}, MovingPlatformType::PingPong, {1, 0, 2}, true);
  platform.object().SetActive(true);
  Frames(2);
  struct Sample {
    float t, x;
  };
  // Sample times count from the start, while Run takes a duration, so each step runs only the
  // difference from the sample before.
  float now = 0;
  // It leaves A at 1, passes B at 3, reaches C at 5 and leaves it at 7, passes B at 9 and is back
  // at A at 11. There the wait that ends one cycle meets the wait that opens the next, so it
  // leaves at 13 and is at -9 at 14. Only the very first departure comes after a single wait.
  for (const Sample s :
       {Sample{0.5f, -10}, {2, -9}, {3, -8}, {6.5f, -6}, {8, -7}, {11.5f, -10}, {12.5f, -10}, {14, -9}}) {
    Run(s.t - now);
    now = s.t;
    EXPECT_NEAR(X(platform), s.x, 0.1f) << "at " << s.t;
  }
}

TEST_F(ElevatorTest, ALoopingTweenPlatformGoesFromTheLastWaypointStraightToTheFirst) {
  auto& platform = Tween({{0, 0}, {3, 0}, {3, 4}}, MovingPlatformType::Loop, {0, 0, 0}, true);
  // The z of 1 is set so that the last check can see it replaced by the path's own.
  platform.transform().SetPosition(glm::vec3(-10, 6, 1));
  platform.object().SetActive(true);
  Frames(2);
  EXPECT_EQ(platform.worldNodes().size(), 4u);  // the first waypoint once more at the end
  Run(9.5f);                                    // 3 + 4, then halfway along the 5 units of the closing leg
  // Halfway from (3, 4) back to (0, 0) is (1.5, 2), which is added to the start at (-10, 6).
  EXPECT_NEAR(X(platform), -10 + 1.5f, 0.1f);
  EXPECT_NEAR(platform.transform().position().y, 6 + 2, 0.1f);
  EXPECT_EQ(platform.transform().position().z, 0);  // the path lies at z 0
}

TEST_F(ElevatorTest, ATweenElevatorLegOfFiveUnitsAtSpeedTenLastsFiveSecondsEachWay) {
  engine::Object& o = Body("tween", {-10, 6});
  auto& platform = Tween({{0, 0}, {5, 0}}, MovingPlatformType::Elevator, {0}, false, &o);
  auto& driver = Driver<STObjectElevatorPath>(o);
  driver.m_key = "lift";
  o.SetActive(true);
  Frames(2);
  // A second without a trigger shows that the platform does not start by itself when autoPlay is
  // off.
  Run(1);
  EXPECT_NEAR(X(platform), -10, 1e-3f);
  GameController::DoTrigger("lift", true);
  Run(2.5f);
  EXPECT_NEAR(X(platform), -7.5f, 0.1f);
  GameController::DoTrigger("lift", true);  // the same state again changes nothing
  // 2.5 and 2.6 seconds cover the leg of 5. Had the second trigger started the leg over, the
  // platform would be near -7.4 now.
  Run(2.6f);
  EXPECT_NEAR(X(platform), -5, 1e-3f);
  EXPECT_FALSE(platform.Started());
  GameController::DoTrigger("lift", false);
  Run(5.1f);
  EXPECT_NEAR(X(platform), -10, 1e-3f);
}

TEST_F(ElevatorTest, ThePlateElevatorRunsForwardAtFullSpeedAndReturnsSlowlyWithItsArrowReversed) {
  engine::Object& o = Body("lift", {-10, 6});
  Tween({{0, 0}, {0, 2}}, MovingPlatformType::Elevator, {0}, false, &o);
  engine::Object& art = world.CreateObject("arrow", &o.transform());
  auto& arrowArt = art.AddComponent<engine::SpriteRenderer>();
  engine::Object& plate = world.CreateObject("plate", &level->transform());
  // The press gets no key here, so the one found on it after the start must come from the
  // elevator.
  auto& press = plate.AddComponent<ObjectSwitchPress>();
  auto& arrow = Driver<ObjectElevatorArrow>(o);
  arrow.m_key = "plate";
  arrow.m_arrowRenderer = &arrowArt;
  arrow.m_press = &press;
  o.SetActive(true);
  Frames(2);
  EXPECT_EQ(press.m_key, "plate");  // the plate fires the elevator's key
  // Folds the angle into 0 to 360, so that an arrow pointing down gives 270 whether its rotation
  // is stored as -90 or 270.
  auto rotation = [&] { return std::fmod(art.transform().rotation() + 360.0f, 360.0f); };
  EXPECT_NEAR(rotation(), 90, 1e-3f);  // up the path, at rest
  GameController::DoTrigger("plate", true, &plate);
  GameController::DoTrigger("plate", true, &plate);  // pressed twice without release: one run
  Run(2.1f);
  EXPECT_NEAR(o.transform().position().y, 8, 1e-3f);
  GameController::DoTrigger("plate", false, &plate);
  Frames(1);
  EXPECT_NEAR(rotation(), 270, 1e-3f);
  Run(5);  // a fifth of the speed: halfway down
  EXPECT_NEAR(o.transform().position().y, 7, 0.05f);
  EXPECT_NEAR(rotation(), 270, 1e-3f);
  // The return covers 2 units at 0.2 units a second and so takes 10 seconds; 5 and 5.2 together
  // just pass that.
  Run(5.2f);
  EXPECT_NEAR(o.transform().position().y, 6, 1e-3f);
  EXPECT_NEAR(rotation(), 90, 1e-3f);  // the return is over
  // The source of the trigger is still known after the run and the return have ended.
  EXPECT_EQ(arrow.triggerSource().get(), &plate);
}

TEST_F(ElevatorTest, AMoveableGroundAnswersOnlyItsKeyAndAtARevivePutsItsPlatformAndTriggerBack) {
  engine::Object& o = Body("ground", {-10, 6});
  auto& mover = Mover(o);
  auto& ground = Driver<ObjectMoveableGround>(o);
  engine::Object& backup = world.CreateObject("backup", &level->transform());
  // Switched off beforehand, so that finding it active later can only be the work of the revive.
  backup.SetActive(false);
  ground.m_backupTrigger = &backup;
  ground.canReset = true;
  o.SetActive(true);
  Frames(2);
  engine::Object& lever = Lever();
  GameController::DoTrigger("", true, &lever);
  Run(1);
  EXPECT_NEAR(X(mover), -10, 1e-3f);
  // The test gives the ground no key of its own, so this word is the key it answers by default.
  GameController::DoTrigger("null", true, &lever);
  Run(1);
  EXPECT_NEAR(X(mover), -9, 0.1f);
  // Raised when the platform is halfway along its 2 units, so the revive has to stop a run as well
  // as undo the distance covered.
  GameController::buffHeartEvent.Raise({0, 0});
  Frames(2);
  EXPECT_NEAR(X(mover), -10, 1e-3f);
  EXPECT_FALSE(ground.state());
  EXPECT_TRUE(backup.activeSelf());
  EXPECT_EQ(lever.GetComponent<ResetProbe>()->resets, 1);
  Run(1);
  EXPECT_NEAR(X(mover), -10, 1e-3f);  // at rest until sent again
}

TEST_F(ElevatorTest, AnElevatorThatACheckpointListsForgetsItsStateAtAReviveButStaysWhereItIs) {
  engine::Object& o = Body("elevator", {-10, 6});
  auto& mover = Mover(o);
  auto& elevator = Driver<ObjectElevatorPath>(o);
  elevator.m_key = "up";
  o.SetActive(true);
  engine::Object& point = world.CreateObject("checkpoint", &level->transform());
  // The checkpoint is off while its list is filled, so that the list is complete when it starts
  // and marks the objects on it.
  point.SetActive(false);
  point.AddComponent<ObjectSavePoint>().m_resetObjects = {&o};
  point.SetActive(true);
  Frames(3);
  EXPECT_TRUE(elevator.canReset);  // set by the checkpoint, reached or not
  engine::Object& lever = Lever();
  GameController::DoTrigger("up", true, &lever);
  Run(1);
  GameController::buffHeartEvent.Raise({0, 0});
  // Read with no frame in between: the state is forgotten and the lever told while the event is
  // being raised.
  EXPECT_FALSE(elevator.state());
  EXPECT_EQ(lever.GetComponent<ResetProbe>()->resets, 1);
  const float x = X(mover);
  // The platform set out from -10 and had run for a second, so a value above -9.5 means that it
  // was not put back.
  EXPECT_GT(x, -9.5f);
  GameController::DoTrigger("up", true, &lever);  // a fresh state again: sends it forward
  Run(2);
  EXPECT_GT(X(mover), x);
}

TEST_F(ElevatorTest, DestroyedMidRunAPlatformLeavesNothingRunning) {
  engine::Object& o = Body("tween", {-10, 6});
  auto& platform = Tween({{0, 0}, {5, 0}}, MovingPlatformType::PingPong, {0, 0}, true, &o);
  o.SetActive(true);
  engine::Object& lift = Body("lift", {-10, 10});
  Mover(lift).platformType = MovingPlatformType::PingPong;
  Driver<ObjectElevatorPath>(lift).m_key = "k";
  lift.SetActive(true);
  Run(1);
  // The reference does not keep the sequence alive. It has to be valid here first, or finding it
  // empty after the destruction would prove nothing.
  engine::Ref<engine::Sequence> sequence = platform.sequence();
  ASSERT_TRUE(sequence);
  world.Destroy(o);
  world.Destroy(lift);
  Frames(2);
  EXPECT_FALSE(sequence);
  // Nothing is checked after this. The test passes if neither the trigger nor the revive reaches a
  // driver or platform that is gone.
  GameController::DoTrigger("k", true);
  GameController::buffHeartEvent.Raise({0, 0});
  Run(0.5f);
}

}  // namespace
}  // namespace game
