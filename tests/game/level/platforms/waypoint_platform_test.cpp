// Waypoint platforms on the physics clock: the order of a path's waypoints, speed and waits, elevators sent
// forward and back, and the waypoint keys.

#include <gtest/gtest.h>

#include "game/core/events/game_controller.h"
#include "game/level/platforms/platform_fixture.h"
#include "game/level/platforms/waypoint_platform.h"

namespace game {
namespace {

class WaypointPlatformTest : public PlatformTest {
 protected:
  template <class T = MovingPlatform>
  T& Mover(std::vector<glm::vec3> nodes, MovingPlatformType type, float speed = 10,
           std::vector<float> waits = {}, glm::vec2 at = {-10, 6}) {
    engine::Object& o = Body("platform", at);
    T& mover = o.AddComponent<T>();
    mover.localNodes = std::move(nodes);
    mover.waitTimes = waits.empty() ? std::vector<float>(mover.localNodes.size(), 0.0f) : std::move(waits);
    mover.speed = speed;
    mover.platformType = type;
    o.SetActive(true);
    Frames(1);  // the first frame starts it
    return mover;
  }
  /// The waypoints reached one after another within the time.
  std::vector<int> Reached(const WaypointMover& mover, float seconds) {
    std::vector<int> order{mover.current()};
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
      Frames(1);
      if (mover.current() != order.back()) order.push_back(mover.current());
    }
    return order;
  }
  static glm::vec2 At(const WaypointMover& mover) { return glm::vec2(mover.transform().position()); }
};

TEST_F(WaypointPlatformTest, BackAndForthTurnsAtTheEndsAndALoopGoesStraightRound) {
  const std::vector<glm::vec3> abc{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
  auto& pingPong = Mover(abc, MovingPlatformType::PingPong);
  EXPECT_EQ(Reached(pingPong, 13), (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
  auto& loop = Mover(abc, MovingPlatformType::Loop);
  loop.StartMoving();  // only a back-and-forth platform starts by itself
  EXPECT_EQ(Reached(loop, 13), (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST_F(WaypointPlatformTest, SpeedTenIsOneUnitASecondAndEachWaypointHoldsItsWait) {
  auto& mover = Mover({{0, 0, 0}, {3, 0, 0}}, MovingPlatformType::PingPong, 10, {1, 0.5f});
  Run(1);  // the wait at the first waypoint
  EXPECT_NEAR(At(mover).x, -10, 0.03f);
  Run(2);
  EXPECT_NEAR(At(mover).x, -8, 0.05f);
  Run(1.2f);  // arrives within a tenth of the waypoint and waits half a second there
  EXPECT_NEAR(At(mover).x, -7.1f, 0.05f);
  EXPECT_EQ(mover.current(), 1);
  Run(0.8f);
  EXPECT_NEAR(At(mover).x, -7.65f, 0.05f);
}

TEST_F(WaypointPlatformTest, AnElevatorRunsToAnEndAndBackAndTurnsAtOnceMidway) {
  auto& mover = Mover({{0, 0, 0}, {0, 2, 0}, {0, 4, 0}}, MovingPlatformType::Elevator);
  Run(1);
  EXPECT_FALSE(mover.Started());
  mover.MoveForward();
  Run(5);
  EXPECT_FALSE(mover.Started());
  EXPECT_NEAR(At(mover).y, 10, 0.1f);
  mover.MoveBackward();
  Run(2);  // halfway down, it turns back up at once
  EXPECT_NEAR(At(mover).y, 8, 0.1f);
  mover.MoveForward();
  Run(1);
  EXPECT_NEAR(At(mover).y, 9, 0.1f);
  mover.MoveBackward();
  Run(6);
  EXPECT_FALSE(mover.Started());
  EXPECT_NEAR(At(mover).y, 6, 0.1f);
}

TEST_F(WaypointPlatformTest, ReversedTwiceAtAnEndAnElevatorStaysWhereItIs) {
  auto& mover = Mover({{0, 0, 0}, {2, 0, 0}}, MovingPlatformType::Elevator);
  mover.MoveForward();
  Run(3);
  ASSERT_FALSE(mover.Started());
  mover.MoveForward();
  mover.MoveBackward();  // heads for a waypoint past the end of the path
  Run(1);
  EXPECT_FALSE(mover.Started());
  EXPECT_NEAR(At(mover).x, -8, 0.1f);
  mover.MoveBackward();  // and can still be sent back
  Run(3);
  EXPECT_NEAR(At(mover).x, -10, 0.1f);
}

TEST_F(WaypointPlatformTest, KeysSendAPlatformToTheirWaypointPassingThoseWithoutAKey) {
  auto& mover = Mover<MovingPlatformByKey>({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                                           MovingPlatformType::Elevator, 10, {0, 0.5f, 0, 0});
  mover.keys = {"", "k1", "", "k2"};
  Run(1);
  EXPECT_NEAR(At(mover).x, -10, 0.01f);
  GameController::DoTrigger("k1", false);
  GameController::DoTrigger("nothing", true);
  Run(0.5f);
  EXPECT_NEAR(At(mover).x, -10, 0.01f);
  GameController::DoTrigger("k1", true);
  Run(0.5f);  // the keyed waypoint's wait is spent before leaving
  EXPECT_NEAR(At(mover).x, -10, 0.02f);
  Run(3);
  EXPECT_NEAR(At(mover).x, -8, 0.1f);  // on through waypoint 1 to 2, which waypoint 3's key holds back
  EXPECT_FALSE(mover.Started());
  GameController::DoTrigger("k2", true);
  Run(2);
  EXPECT_NEAR(At(mover).x, -7, 0.1f);
  EXPECT_EQ(mover.FindTargetNodeIndex(""), 0);  // a platform sent to its first waypoint stays
}

}  // namespace
}  // namespace game
