// Bodies changed while they move, mass apart from shape, hinges, and the effectors that push bodies.

#include "engine/physics/physics_fixture.h"
#include "engine/scene/time.h"

namespace engine::test {
namespace {

// One row of the table: `apply` runs once on a moving body, then `check` judges what the next half
// second did to it.
struct Change {
  const char* name;
  std::function<void(Rigidbody&)> apply;
  // `before` is read after `apply` has run, so the difference between the two positions holds only
  // the second half of the flight.
  std::function<void(Rigidbody&, glm::vec2 before, glm::vec2 after)> check;
};

class RunTimeChanges : public PhysicsTest, public testing::WithParamInterface<Change> {};

// A box thrown sideways in the air gets one change half-way.
TEST_P(RunTimeChanges, TakeEffectWhileMoving) {
  // Nothing lies below the box, so it falls freely for the whole test and only the change can
  // alter its path.
  BoxCollider& box = Box("box", {0, 10}, {1, 1}, Holder::Dynamic);
  Rigidbody& rb = Body(box);
  rb.SetVelocity({2, 0});
  Run(0.5f);
  GetParam().apply(rb);
  const glm::vec2 before(box.transform().position());
  Run(0.5f);
  GetParam().check(rb, before, glm::vec2(box.transform().position()));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RunTimeChanges,
    testing::Values(
        Change{"Kinematic", [](Rigidbody& rb) { rb.bodyType = BodyType::Kinematic; },
               [](Rigidbody& rb, glm::vec2 a, glm::vec2 b) {
                 // The body keeps the fall speed it had, about -4.9, and so drops about 2.45 in
                 // half a second. With gravity still on it would drop about 1.2 more.
                 EXPECT_NEAR(b.y - a.y, rb.velocity().y * 0.5f, 0.01f);  // no more gravity
                 EXPECT_NEAR(b.x - a.x, 1, 0.01f);
               }},
        Change{"NoGravity", [](Rigidbody& rb) { rb.gravityScale = 0; },
               [](Rigidbody& rb, glm::vec2, glm::vec2) { EXPECT_NEAR(rb.velocity().y, -4.9f, 0.1f); }},
        Change{"FreezeY", [](Rigidbody& rb) { rb.freezePositionY = true; },
               [](Rigidbody&, glm::vec2 a, glm::vec2 b) {
                 // Exact equality on purpose: the box is falling at about 4.9 when the axis is
                 // frozen, and not even one step of that may leak through. The sideways throw goes
                 // on, 2 * 0.5 = 1.
                 EXPECT_EQ(b.y, a.y);
                 EXPECT_NEAR(b.x - a.x, 1, 0.01f);
               }},
        Change{"FreezeBoth", [](Rigidbody& rb) { rb.freezePositionX = rb.freezePositionY = true; },
               [](Rigidbody& rb, glm::vec2 a, glm::vec2 b) {
                 EXPECT_EQ(a, b);
                 // With both axes frozen the speed must read as zero too, although `apply` never
                 // sets it.
                 EXPECT_EQ(rb.velocity(), glm::vec2(0));
               }},
        Change{"FreezeRotation",
               [](Rigidbody& rb) {
                 rb.freezeRotation = true;
                 // The push goes up through the middle of the right side, half a unit off centre,
                 // so it would spin a box that is free to turn. The freeze has to count at once,
                 // as no step runs between the two lines.
                 rb.AddForceAtPosition({0, 5}, rb.position() + glm::vec2(0.5f, 0), ForceMode::Impulse);
               },
               [](Rigidbody& rb, glm::vec2, glm::vec2) {
                 EXPECT_EQ(rb.angularVelocity(), 0);
                 EXPECT_EQ(rb.transform().rotation(), 0);
               }},
        Change{"NotSimulated", [](Rigidbody& rb) { rb.simulated = false; },
               [](Rigidbody&, glm::vec2 a, glm::vec2 b) {
                 EXPECT_EQ(a, b);
                 // The point is the box's own centre and the scene holds nothing else, so a hit
                 // could only mean that the collider still takes part in queries.
                 EXPECT_FALSE(Physics::OverlapPoint(b));
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MassIsSetApartFromTheShape) {
  // The areas are 0.25 and 16. If mass came from the shape, the two bodies would differ 64 times;
  // `small` keeps the default mass instead.
  BoxCollider& small = Box("small", {0, 0}, {0.5f, 0.5f}, Holder::Dynamic);
  BoxCollider& big = Box("big", {10, 0}, {4, 4}, Holder::Dynamic);
  Body(big).mass = 2;
  for (BoxCollider* b : {&small, &big}) {
    Body(*b).gravityScale = 0;
    Body(*b).AddForce({4, 0}, ForceMode::Impulse);
  }
  // Read without a step in between, so an impulse must change the velocity at once: 4 / 1 = 4 here
  // and 4 / 2 = 2 for the big box.
  EXPECT_NEAR(Body(small).velocity().x, 4, 1e-4f);
  EXPECT_NEAR(Body(big).velocity().x, 2, 1e-4f);
  Body(big).mass = 8;  // changed at run time
  Body(big).AddForce({8, 0}, ForceMode::Impulse);
  // A new mass leaves the present speed alone and counts only for later pushes: 2 + 8 / 8 = 3.
  EXPECT_NEAR(Body(big).velocity().x, 3, 1e-4f);
}

TEST_F(PhysicsTest, HingeSwingsDownToItsLimitsSetInEitherOrder) {
  BoxCollider& arm = Box("arm", {1, 0}, {2, 0.2f}, Holder::Dynamic);
  HingeJoint& hinge = arm.object().AddComponent<HingeJoint>();
  hinge.anchor = {-1, 0};  // the left end, pinned to the world
  // Upper limit first here, lower first in the second call; both orders must give the same kind of
  // range.
  hinge.SetLimits(0, -30);
  Run(2);
  // The weight hangs to the right of the pin, so gravity turns the arm clockwise, towards negative
  // angles, until the lower limit stops it.
  EXPECT_NEAR(arm.transform().rotation(), -30, 2);
  EXPECT_NEAR(hinge.jointAngle(), -30, 2);
  EXPECT_NEAR(arm.transform().TransformPoint({-1, 0}).x, 0, 0.02f);
  // The range is widened while the arm rests on the old limit, and it must fall on from -30
  // without being touched.
  hinge.SetLimits(-80, 0);
  Run(2);
  EXPECT_NEAR(arm.transform().rotation(), -80, 2);
  // A transform write turns the arm; the hinge takes it from there.
  arm.transform().SetRotation(-45);
  // No step runs after the write, so the angle has to follow the transform directly. -45 lies
  // inside the limits.
  EXPECT_NEAR(hinge.jointAngle(), -45, 0.5f);
}

/// Rewrites its body's horizontal velocity every physics step, as the hero's controller does.
class StandStill : public Component {
 public:
  // Needs a Rigidbody on the same object. Only the sideways part is wiped; the vertical part is
  // handed back so that gravity still works.
  void OnFixedUpdate() override {
    Rigidbody& rb = *GetComponent<Rigidbody>();
    rb.SetVelocity({0, rb.velocity().y});
  }
};

TEST_F(PhysicsTest, ConveyorCarriesEvenABodyThatSetsItsOwnVelocity) {
  BoxCollider& belt = Ground();
  belt.SetUsedByEffector(true);
  belt.object().AddComponent<SurfaceEffector>().speed = 3;
  BoxCollider& crate = Box("crate", {-4, 0.5f}, {1, 1}, Holder::Dynamic);
  BoxCollider& hero = Box("hero", {4, 0.5f}, {1, 1}, Holder::Dynamic);
  hero.object().AddComponent<StandStill>();
  // Gives both boxes time to settle on the belt and reach its speed before the start positions are
  // noted.
  Run(0.5f);
  const float crateFrom = crate.transform().position().x, heroFrom = hero.transform().position().x;
  Run(1);
  EXPECT_NEAR(crate.transform().position().x - crateFrom, 3, 0.15f);
  // Speed 3 for one second is 3 units. The hero zeroes its sideways velocity each step, so a belt
  // that worked only by raising that velocity would leave it behind.
  EXPECT_NEAR(hero.transform().position().x - heroFrom, 3, 0.15f);
}

TEST_F(PhysicsTest, AreaPointAndBuoyancyEffectorsPushWhatIsInside) {
  // Water: a trigger area whose surface is its top. A box half as dense as the water floats half under.
  BoxCollider& water = Box("water", {0, -2}, {10, 4});
  water.SetTrigger(true);
  water.SetUsedByEffector(true);
  // The level is measured from the centre of the area: -2 + 2 = 0, which is the top of the box.
  water.object().AddComponent<BuoyancyEffector>().surfaceLevel = 2;
  water.object().GetComponent<BuoyancyEffector>()->density = 2;
  // Drag damps the bobbing, so that the cork is at rest by the time its height is read.
  water.object().GetComponent<BuoyancyEffector>()->linearDrag = 5;
  // Mass 1 on area 1 gives density 1 against 2 for the water, so it balances with half its area
  // under, its centre at height 0. It starts fully under and has to rise.
  BoxCollider& cork = Box("cork", {0, -1}, {1, 1}, Holder::Dynamic);
  Body(cork).freezeRotation = true;
  // An updraft lifts; a pull draws a floating ball toward its centre.
  BoxCollider& draft = Box("draft", {20, 0}, {2, 20});
  draft.SetTrigger(true);
  draft.SetUsedByEffector(true);
  AreaEffector& up = draft.object().AddComponent<AreaEffector>();
  up.forceAngle = 90;
  // Against a weight of about 9.8 for mass 1, this leaves a net lift of about 10.
  up.forceMagnitude = 20;
  BoxCollider& leaf = Box("leaf", {20, 0}, {0.5f, 0.5f}, Holder::Dynamic);
  CircleCollider& well = world.CreateObject("well").AddComponent<CircleCollider>();
  well.transform().SetPosition(glm::vec2(40, 0));
  well.SetRadius(5);
  well.SetTrigger(true);
  well.SetUsedByEffector(true);
  // A negative force pulls towards the centre; the drag keeps the ball from swinging through it
  // for ever.
  well.object().AddComponent<PointEffector>().forceMagnitude = -5;
  well.object().GetComponent<PointEffector>()->drag = 3;
  BoxCollider& ball = Box("ball", {43, 0}, {0.5f, 0.5f}, Holder::Dynamic);
  Body(ball).gravityScale = 0;
  // One run serves all three setups. They stand about 20 units apart, so none reaches into
  // another.
  Run(4);
  EXPECT_NEAR(cork.transform().position().y, 0, 0.1f);
  EXPECT_GT(leaf.transform().position().y, 5);
  EXPECT_NEAR(ball.transform().position().x, 40, 1);
}

}  // namespace
}  // namespace engine::test
