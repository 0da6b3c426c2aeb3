// What collides with what: the layer matrix, ignored pairs and one-way platforms.

#include "engine/physics/physics_fixture.h"
#include "engine/scene/layers.h"

namespace engine::test {
namespace {

// Two switches and the outcome they should lead to; either switch alone is enough to let the hero
// through.
struct FilterCase {
  const char* name;
  bool cutLayers;
  bool ignorePair;
  bool fallsThrough;
};

class Filtering : public PhysicsTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(Filtering, LayerMatrixAndIgnoredPairs) {
  Layers::Define({"ground", "player"});
  BoxCollider& ground = Ground();
  ground.object().SetLayer(Layers::Find("ground"));
  BoxCollider& hero = Box("hero", {0, 2}, {1, 1}, Holder::Dynamic);
  hero.object().SetLayer(Layers::Find("player"));
  BoxCollider& zone = Box("zone", {0, -3}, {4, 2});  // a trigger on the ground layer, below the floor
  zone.SetTrigger(true);
  zone.object().SetLayer(Layers::Find("ground"));
  ContactLog& log = Log(hero);
  // Set before the first step, so no contact with the ground can begin under the old rules.
  if (GetParam().cutLayers) Physics::SetLayerCollision(Layers::Find("ground"), Layers::Find("player"), false);
  if (GetParam().ignorePair) Physics::IgnoreCollision(hero, ground);
  Run(1.5f);
  // A held hero rests at 0.5. A falling one drops about 11 units in 1.5 seconds and ends near -9,
  // so -1 parts the two clearly.
  EXPECT_EQ(hero.transform().position().y < -1, GetParam().fallsThrough);
  EXPECT_EQ(log.Count("c-enter ground"), GetParam().fallsThrough ? 0 : 1);
  // Triggers follow the matrix too, but not an ignored pair of other colliders.
  EXPECT_EQ(log.Count("t-enter zone"), GetParam().fallsThrough && !GetParam().cutLayers ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, Filtering,
                         testing::Values(FilterCase{"Default", false, false, false},
                                         FilterCase{"LayersCut", true, false, true},
                                         FilterCase{"PairIgnored", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MatrixChangedWhileTouchingEndsTheContact) {
  Layers::Define({"ground", "player"});
  BoxCollider& ground = Ground();
  ground.object().SetLayer(Layers::Find("ground"));
  BoxCollider& hero = Box("hero", {0, 0.5f}, {1, 1}, Holder::Dynamic);
  ContactLog& log = Log(hero);
  Run(0.5f);
  ASSERT_EQ(log.Count("c-enter ground"), 1);
  // The contact already exists when the layer and the matrix change, so it has to be ended from
  // outside, with one exit call, rather than just not begun.
  hero.object().SetLayer(Layers::Find("player"));
  Physics::SetLayerCollision(Layers::Find("ground"), Layers::Find("player"), false);
  Run(0.5f);
  EXPECT_EQ(log.Count("c-exit ground"), 1);
  EXPECT_LT(hero.transform().position().y, 0);
}

TEST_F(PhysicsTest, ALayerChangedOnRestingGroundIsSeenAtTheNextStep) {
  Layers::Define({"ground", "player"});
  // The cut comes first but does not bite yet: the ground still has its default layer, so the hero
  // lands as usual.
  Physics::SetLayerCollision(Layers::Find("ground"), Layers::Find("player"), false);
  BoxCollider& ground = Ground();
  BoxCollider& hero = Box("hero", {0, 0.5f}, {1, 1}, Holder::Dynamic);
  hero.object().SetLayer(Layers::Find("player"));
  ContactLog& log = Log(hero);
  Run(1);
  ASSERT_EQ(log.Count("c-enter ground"), 1);
  // Neither shape nor position changes here, so the layer alone must make the standing contact be
  // judged again.
  ground.object().SetLayer(Layers::Find("ground"));  // the ground has rested all along
  Run(0.5f);
  EXPECT_EQ(log.Count("c-exit ground"), 1);
  EXPECT_LT(hero.transform().position().y, 0);
}

// A one-way platform: a thin line or a box with a platform effector.
class OneWay : public PhysicsTest, public testing::WithParamInterface<bool> {};

TEST_P(OneWay, LetsABodyUpFromBelowAndHoldsItFromAbove) {
  Object& platform = world.CreateObject("platform");
  platform.transform().SetPosition(glm::vec2(0, 2));
  // Both shapes are checked through the base type, so the expectations below are the same for line
  // and box.
  Collider* shape;
  if (GetParam()) {
    EdgeCollider& edge = platform.AddComponent<EdgeCollider>();
    edge.SetPoints({{-3, 0}, {3, 0}});
    shape = &edge;
  } else {
    BoxCollider& box = platform.AddComponent<BoxCollider>();
    box.SetSize({6, 0.5f});
    shape = &box;
  }
  shape->SetUsedByEffector(true);
  platform.AddComponent<PlatformEffector>();
  Ground();
  BoxCollider& jumper = Box("jumper", {0, 0.5f}, {0.8f, 0.8f}, Holder::Dynamic);
  Rigidbody& rb = Body(jumper);
  rb.freezeRotation = true;
  Run(0.3f);
  // 9 * 9 / (2 * 9.81) is about 4.1, which lifts the centre from 0.5 to about 4.6, well clear of
  // the platform at 2.
  rb.SetVelocity({0, 9});  // rises about 4 units: through the platform and above it
  Run(2);
  // Half the jumper's height above the platform's top: about 2.4 on the line and 2.65 on the box,
  // whose top is at 2.25.
  EXPECT_NEAR(jumper.transform().position().y, shape->bounds().max().y + 0.4f, 0.05f);
  EXPECT_TRUE(rb.IsTouching(*shape));

  // Standing on it, a push downward does not get through.
  rb.SetVelocity({0, -3});
  Run(0.5f);
  EXPECT_GT(jumper.transform().position().y, 2);
  // From the side it does not block either.
  jumper.object().SetActive(false);
  // Flies level at the platform's own height, which spans -3 to 3. The jumper is switched off
  // first because on the line it stands in this path.
  BoxCollider& runner = Box("runner", {-5, 2}, {0.4f, 0.4f}, Holder::Dynamic);
  Body(runner).gravityScale = 0;
  Body(runner).SetVelocity({6, 0});
  Run(1.5f);
  // 6 * 1.5 = 9 units take it from -5 to about 4, past the far end. A blocked runner would stop
  // near -3.
  EXPECT_GT(runner.transform().position().x, 3.5f);
}

INSTANTIATE_TEST_SUITE_P(Physics, OneWay, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Edge" : "Box"); });

}  // namespace
}  // namespace engine::test
