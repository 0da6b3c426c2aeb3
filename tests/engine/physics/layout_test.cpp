// Helpers for level building and thrown things: tile rows merged into seamless ground, launch velocities.

#include <cmath>

#include "engine/physics/physics_fixture.h"
#include "engine/physics/tile_merge.h"
#include "engine/physics/trajectory.h"

namespace engine::test {
namespace {

TEST(TileMerge, RunsBecomeOneBoxAndMatchingRowsStack) {
  // Two rows of a floor with a gap, a two-cell pillar on it, and a duplicate cell.
  std::vector<glm::ivec2> cells;
  for (int x = 0; x < 10; ++x) {
    // The gap splits both rows into runs of 6 and 3 cells, at the same places in each row, so that
    // the runs can stack.
    if (x == 6) continue;
    cells.push_back({x, 0});
    cells.push_back({x, 1});
  }
  cells.push_back({2, 2});
  cells.push_back({2, 3});
  cells.push_back({2, 3});
  const std::vector<TileRect> rects = MergeTiles(cells);
  // 21 cells, one of them listed twice, come down to three boxes, ordered from the lowest row up
  // and from left to right.
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0].min, glm::ivec2(0, 0));
  EXPECT_EQ(rects[0].size, glm::ivec2(6, 2));
  EXPECT_EQ(rects[1].min, glm::ivec2(7, 0));
  EXPECT_EQ(rects[1].size, glm::ivec2(3, 2));
  EXPECT_EQ(rects[2].min, glm::ivec2(2, 2));
  // The pillar stays apart because its width of 1 does not match the run of 6 below it, and the
  // repeated cell adds no height.
  EXPECT_EQ(rects[2].size, glm::ivec2(1, 2));
}

// A box slid without friction over ground laid out of many pieces keeps its speed: no seam catches it.
class Seams : public PhysicsTest, public testing::WithParamInterface<bool> {};

TEST_P(Seams, NothingSnagsOnGroundMadeOfPieces) {
  if (GetParam()) {
    EdgeCollider& line = world.CreateObject("ground").AddComponent<EdgeCollider>();
    std::vector<glm::vec2> points;
    for (int x = -2; x <= 30; ++x) points.push_back({static_cast<float>(x), 0});
    line.SetPoints(points);
    line.SetMaterial({.friction = 0});
  } else {
    std::vector<glm::ivec2> cells;
    // Row -1 has its top at height 0, level with the chain of the other case. The 33 cells merge
    // into one box.
    for (int x = -2; x <= 30; ++x) cells.push_back({x, -1});
    for (const TileRect& r : MergeTiles(cells)) {
      // Cells count from their lower left corner, so the centre is that corner plus half the size:
      // (-2, -1) + (16.5, 0.5) = (14.5, -0.5).
      BoxCollider& b = Box("ground", glm::vec2(r.min) + glm::vec2(r.size) * 0.5f, glm::vec2(r.size));
      b.SetMaterial({.friction = 0});
    }
  }
  BoxCollider& slider = Box("slider", {0, 0.5f}, {1, 1}, Holder::Dynamic);
  slider.SetMaterial({.friction = 0});
  Body(slider).freezeRotation = true;
  Run(0.3f);
  Body(slider).SetVelocity({8, 0});
  // The lowest speed of the whole slide is kept, so a short catch at one joint shows even if the
  // box gets past it.
  float slowest = 8;
  for (int i = 0; i < 150; ++i) {
    Step();
    slowest = std::min(slowest, Body(slider).velocity().x);
  }
  EXPECT_GT(slowest, 7.9f);
  // On the chain this means passing a joint at every whole x on the way.
  EXPECT_GT(slider.transform().position().x, 19);
}

INSTANTIATE_TEST_SUITE_P(Physics, Seams, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Chain" : "MergedTiles"); });

struct Throw {
  glm::vec2 to;
  float height;
};

class Launches : public testing::TestWithParam<Throw> {};

TEST_P(Launches, ReachTheTargetWithTheApexNeverBelowTheLaunch) {
  const glm::vec2 from(1, 2);
  // Gravity is signed, negative for down, which is why the time to the top below divides by -g.
  const float g = -9.81f * 5;
  const Launch l = LaunchVelocity(from, GetParam().to, GetParam().height, g);
  ASSERT_TRUE(std::isfinite(l.velocity.x) && std::isfinite(l.velocity.y) && std::isfinite(l.time));
  EXPECT_GT(l.time, 0);
  EXPECT_GE(l.apex, from.y);
  // Holds even when the asked height is too small: for the target at 8 with height -2 the apex
  // must still be 8 or more.
  EXPECT_GE(l.apex, GetParam().to.y);
  const glm::vec2 end = TrajectoryPoint(from, l.velocity, g, l.time);
  EXPECT_NEAR(end.x, GetParam().to.x, 1e-3f);
  EXPECT_NEAR(end.y, GetParam().to.y, 1e-3f);
  // Vertical speed is zero at velocity.y / -g, so this point is the top of the arc. A launch at
  // 9.81 gets there after 9.81 / 49.05 = 0.2 seconds.
  const float top = TrajectoryPoint(from, l.velocity, g, l.velocity.y / -g).y;
  EXPECT_NEAR(top, l.apex, 1e-3f);
}

// Besides plain throws: a height lower than the climb, height zero, a target equal to the launch
// point, a negative height and one that is not a number. Each must still give a finite, positive
// flight time.
INSTANTIATE_TEST_SUITE_P(Physics, Launches,
                         testing::Values(Throw{{6, 2}, 3}, Throw{{6, -4}, 1}, Throw{{-3, 5}, 1},
                                         Throw{{6, 2}, 0}, Throw{{1, 2}, 0}, Throw{{6, 8}, -2},
                                         Throw{{6, 2}, NAN}));

}  // namespace
}  // namespace engine::test
