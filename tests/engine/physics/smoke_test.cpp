/*
 * Drops a unit box from height 3 and checks that it rests at 0.5, half its height, after one
 * contact entry whose normal points up.
 */
#include "engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, SmokeBoxFallsAndRests) {
  Ground();
  BoxCollider& box = Box("box", {0, 3}, {1, 1}, Holder::Dynamic);
  ContactLog& log = Log(box);
  Run(2);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
  EXPECT_EQ(log.Count("c-enter ground"), 1);
  ASSERT_FALSE(log.collisions.empty());
  const ContactPoint& p = log.collisions[0].contacts.at(0);
  EXPECT_NEAR(p.normal.y, 1, 1e-3);
  EXPECT_NEAR(p.point.y, 0, 0.02);
}

}  // namespace
}  // namespace engine::test
