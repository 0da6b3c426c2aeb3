// Casts and overlaps see the scene as it is now: right after a transform write, an activation or a size
// change, also at time scale 0, before any physics step.

#include "engine/physics/physics_fixture.h"
#include "engine/scene/layers.h"
#include "engine/scene/time.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, QueriesAreRightAtOnceAtTimeScaleZero) {
  Time::SetTimeScale(0);
  BoxCollider& crate = Box("crate", {0, 0}, {1, 1}, Holder::Dynamic);
  BoxCollider& wall = Box("wall", {0, 0}, {1, 4});
  // The two boxes overlap here and stay so, as no step has run that could push them apart.
  EXPECT_TRUE(Physics::OverlapPoint({0, 0}));  // during the frame it was made in

  crate.transform().SetPosition(glm::vec2(10, 0));
  wall.transform().SetPosition(glm::vec2(-10, 0));
  // The near side of the crate is at 9.5, so the ray from 5 travels 4.5. The old place at the
  // origin must no longer count.
  EXPECT_EQ(Physics::Raycast({5, 0}, {1, 0}).collider, Ref<Collider>(&crate));
  EXPECT_NEAR(Physics::Raycast({5, 0}, {1, 0}).distance, 4.5f, 1e-4f);
  EXPECT_NEAR(Physics::Raycast({-5, 0}, {-1, 0}).point.x, -9.5f, 1e-4f);

  Step();
  wall.SetSize({1, 0.5f});  // a changed field counts too
  // At height 1 the ray would have met the wall while it reached up to 2; now it ends at 0.25.
  EXPECT_FALSE(Physics::Raycast({-15, 1}, {1, 0}));
  EXPECT_NEAR(wall.bounds().extents.y, 0.25f, 1e-6f);

  wall.object().SetActive(false);
  // The length of 10 ends the ray at -5, so the crate at 10 cannot be hit in place of the wall.
  EXPECT_FALSE(Physics::Raycast({-15, 0}, {1, 0}, 10));
  wall.object().SetActive(true);
  EXPECT_TRUE(Physics::Raycast({-15, 0}, {1, 0}, 10));
  EXPECT_NEAR(crate.transform().position().x, 10, 1e-6f);  // nothing moved meanwhile
  // The time scale is set by a static call and not on the world, so the test puts it back itself.
  Time::SetTimeScale(1);
}

TEST_F(PhysicsTest, CastsThatStartInsideAColliderHitItOrSkipItByTheSwitch) {
  Box("near", {0, 0}, {2, 2});
  Box("far", {5, 0}, {1, 1});
  RaycastHit hit = Physics::Raycast({0, 0}, {1, 0});
  EXPECT_EQ(hit.collider->object().name(), "near");
  // A start inside counts as a hit with no way travelled.
  EXPECT_EQ(hit.fraction, 0);
  EXPECT_EQ(Physics::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}).collider->object().name(), "near");

  // From here a collider that holds the start is passed over, and the same casts go on to the next
  // one.
  Physics::SetQueriesStartInColliders(false);
  hit = Physics::Raycast({0, 0}, {1, 0});
  EXPECT_EQ(hit.collider->object().name(), "far");
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  hit = Physics::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0});
  EXPECT_EQ(hit.collider->object().name(), "far");
  // The distance is how far the centre of the cast box moves: the face at 4.5 less half its width,
  // 0.25. The hit point stays on the face itself.
  EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
}

TEST_F(PhysicsTest, LineCastsListEachColliderOnceNearestFirstWithinTheMask) {
  Layers::Define({"ground", "player"});
  EdgeCollider& line = world.CreateObject("line").AddComponent<EdgeCollider>();
  // The zigzag crosses height 0.5 three times, at -0.5, 0.5 and 1.5. Only the first crossing may
  // be reported.
  line.SetPoints({{-1, 0}, {0, 1}, {1, 0}, {2, 1}});  // a chain: several segments, one collider
  BoxCollider& crate = Box("crate", {4, 0.5f}, {1, 1});
  crate.object().SetLayer(Layers::Find("ground"));
  BoxCollider& hero = Box("hero", {6, 0.5f}, {1, 1});
  hero.object().SetLayer(Layers::Find("player"));

  std::vector<RaycastHit> hits = Physics::LinecastAll({-2, 0.5f}, {8, 0.5f});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, Ref<Collider>(&line));
  EXPECT_NEAR(hits[0].point.x, -0.5f, 1e-4f);
  EXPECT_EQ(hits[1].collider, Ref<Collider>(&crate));
  EXPECT_EQ(hits[2].collider, Ref<Collider>(&hero));
  // The mask takes the line and the crate out of the list, though both lie in front of the hero.
  hits = Physics::LinecastAll({-2, 0.5f}, {8, 0.5f}, LayerMask::Of({"player"}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, Ref<Collider>(&hero));

  // Overlaps: a filter keeps layers and, when asked, triggers.
  hero.SetTrigger(true);
  // The area reaches from 2.5 to 7.5, over crate and hero but not the line, which ends at 2. The
  // default filter leaves out the hero, now a trigger.
  EXPECT_EQ(Physics::OverlapBox({5, 0.5f}, {5, 1}, 0, ContactFilter()).size(), 1u);
  EXPECT_EQ(Physics::OverlapBox({5, 0.5f}, {5, 1}, 0, ContactFilter::NoFilter()).size(), 2u);
  EXPECT_EQ(Physics::OverlapCircle({6, 0.5f}, 0.2f, ContactFilter::ForLayers(LayerMask::Of({"player"}), true))
                .size(),
            1u);
  // A collider does not find itself, and the hero is still a full unit away.
  EXPECT_EQ(crate.Overlap(ContactFilter::NoFilter()).size(), 0u);
  hero.transform().SetPosition(glm::vec2(4.5f, 0.5f));
  // The moved hero covers 4 to 5 and so overlaps the crate's right half, seen without a step.
  EXPECT_EQ(crate.Overlap(ContactFilter::NoFilter()).size(), 1u);
}

}  // namespace
}  // namespace engine::test
