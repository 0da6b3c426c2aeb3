// Solid contacts: once per pair of colliders, to both sides and to the body's object, never ended by a
// mirror or a resize, and dropped for a collider switched off meanwhile.

#include "engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, LandingIsOneContactPerPairHeardByBothSidesWithItsPointAndNormal) {
  BoxCollider& ground = Ground();
  ContactLog& groundLog = Log(ground);
  // A body whose two colliders sit on a child object: the child and the body's object both hear them.
  Object& hero = world.CreateObject("hero");
  hero.transform().SetPosition(glm::vec2(0, 2));
  hero.AddComponent<Rigidbody>().freezeRotation = true;
  Object& feet = world.CreateObject("feet", &hero.transform());
  feet.AddComponent<CircleCollider>().SetRadius(0.4f);
  BoxCollider& torso = feet.AddComponent<BoxCollider>();
  torso.SetSize({0.8f, 1});
  torso.SetOffset({0, 0.6f});  // clear of the ground
  ContactLog& heroLog = hero.AddComponent<ContactLog>();
  ContactLog& feetLog = feet.AddComponent<ContactLog>();
  Run(2);

  EXPECT_EQ(groundLog.Count("c-enter feet"), 1);
  EXPECT_EQ(feetLog.Count("c-enter ground"), 1);
  EXPECT_EQ(heroLog.Count("c-enter ground"), 1);
  EXPECT_EQ(heroLog.Count("c-exit ground"), 0);
  ASSERT_FALSE(heroLog.collisions.empty());
  const Collision& c = heroLog.collisions[0];
  EXPECT_EQ(c.otherCollider, &ground);
  EXPECT_EQ(c.ownRigidbody, hero.GetComponent<Rigidbody>());
  EXPECT_EQ(c.otherRigidbody, nullptr);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3);  // from the ground toward the hero
  EXPECT_NEAR(c.contacts[0].point.y, 0, 0.02);   // on the surface
  EXPECT_NEAR(groundLog.collisions.at(0).contacts.at(0).normal.y, -1, 1e-3);

  // Listing a body's contacts through a filter.
  Rigidbody& rb = *hero.GetComponent<Rigidbody>();
  EXPECT_TRUE(rb.IsTouching(ground));
  ContactFilter upward;
  upward.useNormalAngle = true;
  upward.minNormalAngle = 80;
  upward.maxNormalAngle = 100;
  EXPECT_FALSE(rb.GetContacts(upward).empty());
  upward.minNormalAngle = 260;
  upward.maxNormalAngle = 280;
  EXPECT_TRUE(rb.GetContacts(upward).empty());
}

TEST_F(PhysicsTest, MirroringOrResizingNeverEndsAContact) {
  BoxCollider& ground = Ground();
  ContactLog& groundLog = Log(ground);
  // Round feet on the ground, an off-centre box and an off-centre trigger, which a mirror moves.
  BoxCollider& body = Box("hero", {0, 0.5f}, {0.8f, 1}, Holder::Dynamic);
  body.SetOffset({0.1f, 0.2f});
  Body(body).freezeRotation = true;
  CircleCollider& feet = body.object().AddComponent<CircleCollider>();
  feet.SetRadius(0.3f);
  feet.SetOffset({0, -0.2f});
  BoxCollider& sense = body.object().AddComponent<BoxCollider>();
  sense.SetTrigger(true);
  sense.SetOffset({0.3f, 0.5f});
  Box("post", {0, 0.9f}, {0.1f, 0.1f}).SetTrigger(true);  // inside both boxes, mirrored or not
  ContactLog& log = Log(body);
  Run(1);
  ASSERT_EQ(log.Count("c-enter ground"), 1);
  ASSERT_EQ(log.Count("t-enter post"), 2);

  for (int i = 0; i < 30; ++i) {
    Transform& t = body.transform();
    t.SetLocalScale(glm::vec3(-t.localScale().x, 1, 1));  // turning round every frame
    if (i % 5 == 0) body.SetSize({body.size().x == 0.8f ? 0.7f : 0.8f, body.size().y});
    Step();
  }
  EXPECT_EQ(log.Count("c-enter ground"), 1);
  EXPECT_EQ(log.Count("c-exit ground"), 0);
  EXPECT_EQ(groundLog.Count("c-exit hero"), 0);
  EXPECT_EQ(log.Count("t-enter post"), 2);
  EXPECT_EQ(log.Count("t-exit post"), 0);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body.bounds().center.x, body.transform().localScale().x > 0 ? 0.1f : -0.1f, 1e-4f);
}

// Ground without a body that starts moving by its transform (a lift) keeps what rests on it, from the first
// move on.
TEST_F(PhysicsTest, GroundMovedByItsTransformKeepsItsRestingContacts) {
  BoxCollider& lift = Ground(0, 4);
  BoxCollider& crate = Box("crate", {0, 0.5f}, {1, 1}, Holder::Dynamic);
  ContactLog& log = Log(crate);
  Run(1);
  ASSERT_EQ(log.Count("c-enter ground"), 1);
  for (int i = 0; i < 60; ++i) {
    lift.transform().SetPosition(lift.transform().position() + glm::vec3(0, 0.01f, 0));
    Step();
  }
  EXPECT_EQ(log.Count("c-enter ground"), 1);
  EXPECT_EQ(log.Count("c-exit ground"), 0);
  EXPECT_NEAR(crate.transform().position().y, 1.1f, 0.03f);
  EXPECT_NEAR(lift.bounds().center.y, 0.1f, 1e-4f);
}

TEST_F(PhysicsTest, ContactsOfAColliderSwitchedOffDuringTheCallbacksAreDropped) {
  BoxCollider& ground = Ground();  // the lowest id: its pairs come first
  BoxCollider& a = Box("a", {-2, 0.6f}, {1, 1}, Holder::Dynamic);
  BoxCollider& b = Box("b", {2, 0.6f}, {1, 1}, Holder::Dynamic);
  ContactLog& aLog = Log(a);
  ContactLog& bLog = Log(b);
  aLog.onEvent = [&](const std::string& what, Collider& other) {
    if (what == "c-enter" && &other == &ground) ground.SetEnabled(false);
  };
  Run(0.5f);
  EXPECT_EQ(aLog.Count("c-enter ground"), 1);
  EXPECT_EQ(aLog.Count("c-exit ground"), 1);   // told at once when the ground went
  EXPECT_EQ(bLog.Count("c-enter ground"), 0);  // same step, dropped
  EXPECT_EQ(bLog.Count("c-exit ground"), 0);
}

}  // namespace
}  // namespace engine::test
