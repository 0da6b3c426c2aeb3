// A body re-parented onto a moving platform rides it: carried by its motion exactly once, at any frame rate,
// whether the simulation runs on the fixed clock or once a frame.

#include "engine/physics/physics_fixture.h"
#include "engine/scene/time.h"

namespace engine::test {
namespace {

/// Moves its kinematic body by a velocity each physics step, the way waypoint platforms do.
class Mover : public Component {
 public:
  glm::vec2 velocity{0, 0};
  void OnFixedUpdate() override {
    Rigidbody& rb = *GetComponent<Rigidbody>();
    rb.MovePosition(rb.position() + velocity * Time::fixedDeltaTime());
  }
};

/// Rewrites its body's horizontal velocity every physics step, as the hero's controller does.
class StandStill : public Component {
 public:
  void OnFixedUpdate() override {
    Rigidbody& rb = *GetComponent<Rigidbody>();
    rb.SetVelocity({0, rb.velocity().y});
  }
};

struct RideCase {
  float fps;
  bool everyFrame;
};

class Riding : public PhysicsTest, public testing::WithParamInterface<RideCase> {};

TEST_P(Riding, RiderIsCarriedExactlyOnce) {
  world.simulateEveryFrame = GetParam().everyFrame;
  BoxCollider& platform = Box("platform", {0, 0}, {6, 0.5f}, Holder::Kinematic);
  Mover& mover = platform.object().AddComponent<Mover>();
  BoxCollider& rider = Box("rider", {0, 0.75f}, {1, 1}, Holder::Dynamic);
  Body(rider).freezeRotation = true;
  rider.object().AddComponent<StandStill>();
  Run(0.5f);  // settle

  rider.transform().SetParent(&platform.transform());
  mover.velocity = {2, 1};
  const glm::vec2 platformStart(platform.transform().position());
  const glm::vec2 riderStart(rider.transform().position());
  Run(1, GetParam().fps);
  const glm::vec2 platformMoved = glm::vec2(platform.transform().position()) - platformStart;
  const glm::vec2 riderMoved = glm::vec2(rider.transform().position()) - riderStart;

  EXPECT_NEAR(platformMoved.x, 2, 0.05f);
  EXPECT_NEAR(riderMoved.x, platformMoved.x, 0.01f);
  EXPECT_NEAR(riderMoved.y, platformMoved.y, 0.01f);
  EXPECT_NEAR(glm::vec2(rider.transform().localPosition()).x, 0, 0.01f);
  EXPECT_NEAR(Body(rider).position().x, rider.transform().position().x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Riding,
                         testing::Values(RideCase{30, false}, RideCase{60, false}, RideCase{120, false},
                                         RideCase{30, true}, RideCase{60, true}, RideCase{120, true}),
                         [](const auto& info) {
                           return fmt::format("{}fps{}", static_cast<int>(info.param.fps),
                                              info.param.everyFrame ? "EveryFrame" : "Fixed");
                         });

// A resting collider without a body, re-parented under a moving one, joins it at once and moves with it;
// taken out again it stays where it was left.
TEST_F(PhysicsTest, ReParentedColliderJoinsTheNearestBodyAndLeavesIt) {
  BoxCollider& cart = Box("cart", {0, 5}, {1, 1}, Holder::Dynamic);
  Body(cart).gravityScale = 0;
  BoxCollider& flag = Box("flag", {3, 5}, {0.5f, 0.5f});
  Run(0.1f);
  ASSERT_EQ(flag.attachedRigidbody(), nullptr);

  flag.transform().SetParent(&cart.transform());
  EXPECT_EQ(flag.attachedRigidbody(), &Body(cart));
  Body(cart).SetVelocity({1, 0});
  Run(1);
  const float x = flag.transform().position().x;
  EXPECT_NEAR(x, 4, 0.05f);
  EXPECT_EQ(Physics::OverlapPoint({x, 5}).get(), &flag);
  EXPECT_EQ(Physics::OverlapPoint({3, 5}).get(), nullptr);

  flag.transform().SetParent(nullptr);
  EXPECT_EQ(flag.attachedRigidbody(), nullptr);
  Run(0.5f);
  EXPECT_EQ(Physics::OverlapPoint({x, 5}).get(), &flag);
  EXPECT_NEAR(flag.transform().position().x, x, 1e-4f);
}

// Pushes asked for on the fixed clock give the same flight at any frame rate while the simulation runs
// once a frame.
TEST_F(PhysicsTest, FixedClockForcesDoNotDependOnTheFrameRate) {
  class Push : public Component {
   public:
    void OnFixedUpdate() override { GetComponent<Rigidbody>()->AddForce({3, 0}); }
  };
  std::vector<float> reached;
  for (float fps : {30.0f, 60.0f, 120.0f}) {
    World w(1);
    w.simulateEveryFrame = true;
    Object& o = w.CreateObject("ball");
    o.AddComponent<Rigidbody>().gravityScale = 0;
    o.AddComponent<CircleCollider>();
    o.AddComponent<Push>();
    for (int i = 0; i < static_cast<int>(fps); ++i) w.Frame(1 / fps);
    reached.push_back(o.transform().position().x);
  }
  EXPECT_NEAR(reached[0], 1.5f, 0.1f);  // x = a t^2 / 2
  EXPECT_NEAR(reached[1], reached[0], 0.05f);
  EXPECT_NEAR(reached[2], reached[0], 0.05f);
}

}  // namespace
}  // namespace engine::test
