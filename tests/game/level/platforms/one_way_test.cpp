// One-way ground: the edges laid along a sprite's top and along the upward-facing runs of an outline, the
// circle outline, and the real hero jumping up through such ground and landing on it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/effectors.h"
#include "engine/render/renderers.h"
#include "engine/render/spline_shape.h"
#include "game/level/platforms/one_way.h"
#include "game/level/platforms/platform_fixture.h"

namespace game {
namespace {

class OneWayTest : public PlatformTest {
 protected:
  // Each call makes a new object, so the outlines of a test do not share points. The points go in
  // at their own index and keep the order given, which decides the winding and the indices that
  // the runs refer to.
  engine::SplineShape& Outline(std::vector<glm::vec2> points, bool closed = true) {
    auto& shape = world.CreateObject("shape", &level->transform()).AddComponent<engine::SplineShape>();
    shape.closed = closed;
    for (size_t i = 0; i < points.size(); ++i) shape.InsertPoint(static_cast<int>(i), points[i]);
    return shape;
  }
};

TEST_F(OneWayTest, RunsAreTheFlatUpwardFacingStretchesOfAClockwiseOutlineOnceEach) {
  // Each run is a list of indices into points, in outline order; an empty list means that the
  // outline offers no ground.
  struct Case {
    const char* what;
    std::vector<glm::vec2> points;
    std::vector<std::vector<int>> runs;
  };
  // Heights gained over a top 4 units wide, about 1.07 and 1.87. The two slopes lie on either side
  // of the steepest one still taken as ground.
  const float rise15 = std::tan(glm::radians(15.0f)) * 4, rise25 = std::tan(glm::radians(25.0f)) * 4;
  // In the clockwise box the top goes from point 1 at (0, 1) to point 2 at (4, 1), hence the run
  // {1, 2}. The anticlockwise box has no run at all, although its bottom goes from left to right
  // just as that top does.
  const std::vector<Case> cases{
      {"clockwise box", {{0, 0}, {0, 1}, {4, 1}, {4, 0}}, {{1, 2}}},
      {"anticlockwise box", {{0, 0}, {4, 0}, {4, 1}, {0, 1}}, {}},
      // Two segments of a top that bends up: one run, not one per segment. A straight point between two
      // level segments ends a run: a flat top is one segment.
      {"bending top", {{0, 0}, {0, 1}, {2, 1.1f}, {4, 1.3f}, {4, 0}}, {{1, 2, 3}}},
      {"straight point", {{0, 0}, {0, 1}, {2, 1}, {4, 1}, {4, 0}}, {{1, 2}}},
      {"15 degree top", {{0, 0}, {0, 1}, {4, 1 + rise15}, {4, 0}}, {{1, 2}}},
      {"25 degree top", {{0, 0}, {0, 1}, {4, 1 + rise25}, {4, 0}}, {}},
      // Two tops split by a notch give two runs.
      {"notched top",
       {{0, 0}, {0, 1}, {2, 1}, {2, 0.5f}, {3, 0.5f}, {3, 1}, {5, 1}, {5, 0}},
       {{1, 2}, {5, 6}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShapeOneWayCollider::GetPaths(Outline(c.points)), c.runs) << c.what;
  }
}

TEST_F(OneWayTest, TheShapeBuilderLaysOneEffectorEdgePerRun) {
  engine::Object& o = world.CreateObject("ground", &level->transform());
  // Off until the outline and the builder are both in place, since the edges are laid from the
  // points found at the start.
  o.SetActive(false);
  auto& shape = o.AddComponent<engine::SplineShape>();
  for (glm::vec2 p : {glm::vec2(0, 0), {0, 1}, {2, 1.1f}, {4, 1.3f}, {4, 0}})
    shape.InsertPoint(shape.pointCount(), p);
  // Large on purpose: if the offset moved the edge, its first point would be (5, 6) instead of (0,
  // 1).
  o.AddComponent<ShapeOneWayCollider>().m_offset = {5, 5};
  o.SetActive(true);
  Frames(1);
  const auto edges = o.GetComponents<engine::EdgeCollider>();
  // The top has two segments but forms one run, so a single collider with three points is
  // expected.
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_TRUE(edges[0]->usedByEffector());
  EXPECT_EQ(edges[0]->points(),
            (std::vector<glm::vec2>{{0, 1}, {2, 1.1f}, {4, 1.3f}}));  // the offset only draws
}

TEST_F(OneWayTest, ASpriteGetsAnEdgeAlongItsTopAndAnObjectWithoutRendererNone) {
  engine::Object& plank = world.CreateObject("plank", &level->transform());
  plank.SetActive(false);
  plank.transform().SetPosition({10, 3});
  auto& sprite = plank.AddComponent<engine::SpriteRenderer>();
  // A real sprite, so the expected edge is worked out from its bounds below and not from fixed
  // numbers.
  sprite.sprite = engine::Asset<engine::Sprite>::Load("props/sign-board");
  plank.AddComponent<PlatformOneWayCollider>().m_offset = {0, -0.1f};
  plank.SetActive(true);
  engine::Object& bare = world.CreateObject("bare", &level->transform());
  bare.AddComponent<PlatformOneWayCollider>();
  Frames(1);
  glm::vec2 min, max;
  ASSERT_TRUE(sprite.Bounds(min, max));
  auto* edge = plank.GetComponent<engine::EdgeCollider>();
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(edge->usedByEffector());
  ASSERT_EQ(edge->points().size(), 2u);
  // Bounds are in world space and edge points are relative to the object. The plank is neither
  // turned nor scaled, so taking off its position (10, 3) converts one to the other.
  EXPECT_NEAR(edge->points()[0].x, min.x - 10, 1e-4f);
  EXPECT_NEAR(edge->points()[1].x, max.x - 10, 1e-4f);
  // Here the offset does move the edge, 0.1 below the sprite's top, whereas the shape builder's
  // offset leaves its edge alone.
  EXPECT_NEAR(edge->points()[0].y, max.y - 3 - 0.1f, 1e-4f);
  EXPECT_EQ(bare.GetComponent<engine::EdgeCollider>(), nullptr);
}

TEST_F(OneWayTest, ACircleOfRadiusFiveHasFifteenPointsAndAnOpenOneLeavesOutTheCut) {
  struct Case {
    bool closed;
    int cut;
    int points;
  };
  // 15 points 24 degrees apart make a full turn. When the circle is open, a cut of 1 removes only
  // the closing piece and keeps all 15 points, while a cut of 3 takes two points with it and
  // leaves 13.
  for (const Case c : {Case{true, 1, 15}, Case{false, 1, 15}, Case{false, 3, 13}}) {
    // The single point at the origin must be replaced, not kept: the count is exact and the first
    // point has to be (5, 0).
    engine::SplineShape& shape = Outline({{0, 0}}, c.closed);
    auto& circle = shape.object().AddComponent<ShapeCircle>();
    circle.m_piceCut = c.cut;
    circle.UpdateCirCle();
    ASSERT_EQ(shape.pointCount(), c.points) << c.closed << " " << c.cut;
    EXPECT_NEAR(glm::distance(shape.GetPosition(0), glm::vec2(5, 0)), 0, 1e-4f);
    // Clockwise from +x, 24 degrees apart, with smooth tangents.
    const glm::vec2 second = shape.GetPosition(1);
    EXPECT_NEAR(second.x, 5 * std::cos(glm::radians(24.0f)), 1e-4f);
    EXPECT_NEAR(second.y, -5 * std::sin(glm::radians(24.0f)), 1e-4f);
    EXPECT_EQ(shape.points[1].mode, engine::TangentMode::Continuous);
    EXPECT_EQ(shape.points[1].leftTangent, -shape.points[1].rightTangent);
  }
}

TEST_F(OneWayTest, TheHeroJumpsUpThroughOneWayGroundAndLandsOnIt) {
  engine::Object& o = world.CreateObject("one-way", &level->transform());
  o.SetActive(false);
  o.SetLayer(engine::Layers::Find("platform"));
  // The outline's top is at a local height of 0, so this puts the ground at 2, the height at which
  // the hero must come to rest.
  o.transform().SetPosition({0, 2});
  auto& shape = o.AddComponent<engine::SplineShape>();
  for (glm::vec2 p : {glm::vec2(-2, -0.4f), {-2, 0}, {2, 0}, {2, -0.4f}})
    shape.InsertPoint(shape.pointCount(), p);
  o.AddComponent<ShapeOneWayCollider>();
  // The builder only marks its edges for use by an effector; this component is what lets a body
  // through from below and holds it from above.
  o.AddComponent<engine::PlatformEffector>();
  o.SetActive(true);
  Run(0.2f);
  Press("up");
  float top = 0;
  // Looks at every frame, because by the end he has landed and his height no longer tells how high
  // he jumped.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    top = std::max(top, HeroPosition().y);
  }
  EXPECT_GT(top, 2.5f);  // he passed through from below
  EXPECT_NEAR(HeroPosition().y, 2, 0.05f);
  // Height alone could be a moment of falling past 2; being grounded shows that he stands there.
  EXPECT_TRUE(hero->grounded());
}

}  // namespace
}  // namespace game
