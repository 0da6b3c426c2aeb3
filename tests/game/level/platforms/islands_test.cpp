// Travelling islands: the row's layout and ropes, an island's travel, its turn at the end of the path with
// and without a loop, the hero riding and dropped, a long frame, and the path lines under a platform.

#include <gtest/gtest.h>

#include "engine/render/lines.h"
#include "engine/render/renderers.h"
#include "engine/tween/motion.h"
#include "game/level/platforms/catchers.h"
#include "game/level/platforms/islands.h"
#include "game/level/platforms/platform_fixture.h"
#include "game/level/platforms/waypoint_platform.h"

namespace game {
namespace {

class IslandTest : public PlatformTest {
 protected:
  /// A switched-off row at `at` with its containers, rope and island templates, ready for its layout.
  ObjectInfinityIsland& Row(glm::vec2 at, std::vector<glm::vec3> nodes, float speed, bool loop) {
    engine::Object& root = world.CreateObject("row", &level->transform());
    root.SetActive(false);
    root.transform().SetPosition(at);
    auto& row = root.AddComponent<ObjectInfinityIsland>();
    row.localNodes = std::move(nodes);
    row.islandSpeed = speed;
    row.loop = loop;
    row.m_islandContainer = &world.CreateObject("islands", &root.transform()).transform();
    row.m_ropeContainer = &world.CreateObject("ropes", &root.transform()).transform();
    engine::Object& rope = world.CreateObject("rope", &root.transform());
    rope.SetActive(false);
    rope.AddComponent<engine::SpriteRenderer>().drawMode = engine::SpriteDrawMode::Tiled;
    row.m_rope = &rope;
    engine::Object& island = Body("island", {0, 0}, {2, 0.5f});
    island.transform().SetParent(&root.transform());
    island.AddComponent<STPlatformCatcher>();
    row.m_child = &island.AddComponent<ObjectIslandInfinityChild>();
    engine::Object& gear = world.CreateObject("child", &island.transform());
    auto& spin = gear.AddComponent<engine::Motion>();
    spin.property = engine::MotionProperty::Rotate;
    spin.to = -360;
    spin.relative = true;
    spin.loops = -1;
    return row;
  }
  ObjectIslandInfinityChild& Island(ObjectInfinityIsland& row, size_t i) {
    return *row.islands[i]->GetComponent<ObjectIslandInfinityChild>();
  }
  static glm::vec2 At(const engine::Component& c) { return glm::vec2(c.transform().position()); }
};

TEST_F(IslandTest, TheLayoutSpreadsTheIslandsEvenlyAndLaysARopeAlongEachSegment) {
  ObjectInfinityIsland& straight = Row({0, 5}, {{0, 0, 0}, {8, 0, 0}}, 1, false);
  straight.islandCount = 4;
  straight.BuildRow();
  std::vector<float> xs;
  for (const auto& island : straight.islands) xs.push_back(island->transform().position().x);
  EXPECT_EQ(xs, (std::vector<float>{1, 3, 5, 7}));

  ObjectInfinityIsland& row = Row({0, 5}, {{0, 0, 0}, {3, 4, 0}, {6, 0, 0}}, 1, false);
  row.islandCount = 4;  // 10 units long: at 1.25, 3.75, 6.25 and 8.75 along it
  row.BuildRow();
  ASSERT_EQ(row.islands.size(), 4u);
  EXPECT_EQ(row.GetIslandAmount(), 4);
  EXPECT_EQ(row.childStartIndexs, (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(row.islands[2]->name(), "island-2");
  EXPECT_NEAR(glm::distance(glm::vec2(row.islands[0]->transform().position()), glm::vec2(0.75f, 6)), 0,
              1e-4f);
  EXPECT_NEAR(glm::distance(glm::vec2(row.islands[2]->transform().position()), glm::vec2(3.75f, 8)), 0,
              1e-4f);
  ASSERT_EQ(row.m_ropeContainer->childCount(), 2);
  const engine::Transform& up = row.m_ropeContainer->GetChild(0);
  const engine::Transform& down = row.m_ropeContainer->GetChild(1);
  EXPECT_EQ(up.object().GetComponent<engine::SpriteRenderer>()->size, glm::vec2(5, 0.21f));
  EXPECT_NEAR(up.rotation(), 53.13f, 0.01f);
  EXPECT_NEAR(down.rotation(), -53.13f, 0.01f);
  EXPECT_EQ(glm::vec2(down.position()), glm::vec2(3, 9));
  row.islandCount = 3;  // built again, the row is replaced, not added to
  row.BuildRow();
  EXPECT_EQ(row.GetIslandAmount(), 3);
  EXPECT_EQ(row.m_ropeContainer->childCount(), 2);
}

TEST_F(IslandTest, AtTheEndAnIslandShakesDropsTheHeroAndStartsAgainFromTheFirstWaypoint) {
  ObjectInfinityIsland& row = Row({-6, 2}, {{0, 0, 0}, {6, 0, 0}}, 2, false);
  row.islandCount = 1;
  row.BuildRow();
  row.childStartIndexs = {0};
  row.islands[0]->transform().SetPosition(glm::vec3(-6, 2, 0));
  row.object().SetActive(true);
  Frames(1);
  ObjectIslandInfinityChild& island = Island(row, 0);
  StandHeroOn({-6, 2}, 0.5f);
  ASSERT_EQ(hero->transform().parent(), &island.transform());
  Run(2.7f);  // 6 units at 2 a second: 3 seconds, less the 0.3 spent landing
  EXPECT_FALSE(island.moving());
  EXPECT_NEAR(At(island).x, 0, 0.15f);
  Run(0.3f);
  EXPECT_EQ(hero->transform().parent(), &island.transform());  // still shaking
  Run(0.2f);
  EXPECT_EQ(hero->transform().parent(), &level->transform());
  EXPECT_NEAR(At(island).x, -5.9f, 0.1f);  // back on the first waypoint, and off again a frame later
  EXPECT_NEAR(At(island).y, 2, 1e-4f);
  Run(0.5f);
  EXPECT_TRUE(island.moving());
  EXPECT_NEAR(At(island).x, -4.9f, 0.15f);
}

TEST_F(IslandTest, OnALoopAnIslandHeadsStraightBackToTheFirstWaypointAndKeepsCircling) {
  ObjectInfinityIsland& row = Row({-6, 6}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, 7, true);
  row.islandCount = 1;
  row.BuildRow();
  row.childStartIndexs = {0};
  row.islands[0]->transform().SetPosition(glm::vec3(-6, 6, 0));
  row.object().SetActive(true);
  Frames(1);
  ObjectIslandInfinityChild& island = Island(row, 0);
  // Frames of a twentieth carry it 0.35 units, so that it steps past waypoints rather than into their
  // arrival window: passing one counts as arriving. Legs of 4, 3 and 5 units.
  RunAt(1.4f, 20);
  EXPECT_EQ(island.passedIndex(), 2);
  EXPECT_EQ(island.targetIndex(), 0);
  EXPECT_NEAR(At(island).x, -2 - 0.8f * 2.45f, 0.4f);
  RunAt(0.8f, 20);
  EXPECT_EQ(island.targetIndex(), 1);
  EXPECT_NEAR(At(island).x, -6 + 3.15f, 0.4f);
  EXPECT_NEAR(At(island).y, 6, 1e-4f);
}

TEST_F(IslandTest, APlatformsPathIsDrawnThroughItsWaypointsWithADotOnEach) {
  engine::Object& o = Body("platform", {2, 6});
  auto& mover = o.AddComponent<MovingPlatform>();
  mover.localNodes = {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}};
  mover.waitTimes = {0, 0, 0};
  auto& island = o.AddComponent<ObjectIsland>();
  engine::Object& line = world.CreateObject("line", &o.transform());
  line.SetActive(false);
  line.AddComponent<engine::LineRenderer>();
  engine::Object& dot = world.CreateObject("dot", &o.transform());
  dot.SetActive(false);
  island.m_line = &line;
  island.m_point = &dot;
  o.SetActive(true);
  Frames(1);
  EXPECT_EQ(line.transform().parent(), &level->transform());
  EXPECT_TRUE(line.activeInHierarchy());
  EXPECT_EQ(line.GetComponent<engine::LineRenderer>()->positions,
            (std::vector<glm::vec2>{{2, 6}, {5, 6}, {5, 8}}));
  int dots = 0;
  for (const auto& child : level->children()) dots += child->name() == "dot" && child->activeSelf();
  EXPECT_EQ(dots, 3);
  Run(1);  // the drawing stays where the path is
  EXPECT_EQ(line.GetComponent<engine::LineRenderer>()->positions.front(), glm::vec2(2, 6));
}

}  // namespace
}  // namespace game
