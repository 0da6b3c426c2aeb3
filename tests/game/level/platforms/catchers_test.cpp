// The catchers: what they carry, when riders leave and where they go back to, the hero on each kind, and a
// rider that goes while riding.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/level/platforms/catchers.h"
#include "game/level/platforms/platform_fixture.h"
#include "game/level/platforms/waypoint_platform.h"

namespace game {
namespace {

class CatcherTest : public PlatformTest {
 protected:
  /// A platform running back and forth along x, 3 units each way at 1 unit a second.
  engine::Object& Moving(glm::vec2 at) {
    engine::Object& o = Body("platform", at, {4, 0.5f});
    auto& mover = o.AddComponent<MovingPlatform>();
    mover.localNodes = {{0, 0, 0}, {3, 0, 0}};
    mover.waitTimes = {0, 0};
    mover.speed = 10;
    return o;
  }
  /// A ball of radius 0.3 that does not roll (a crate's round bottom), resting on top of a platform centred
  /// at `at`.
  engine::Object& Ball(glm::vec2 at, engine::Transform& parent) {
    engine::Object& o = world.CreateObject("ball", &parent);
    o.transform().SetPosition(at + glm::vec2(0, 0.25f + 0.3f));
    o.AddComponent<engine::Rigidbody>().freezeRotation = true;
    o.AddComponent<engine::CircleCollider>().SetRadius(0.3f);
    return o;
  }
};

TEST_F(CatcherTest, ALineCatcherCarriesABallAndHandsItBackButNeverTheHeroOrWhatTouchesItsSide) {
  engine::Object& o = Moving({-12, 4});
  auto& catcher = o.AddComponent<PlatformCatcher>();
  catcher.m_rootTransform = &o.transform();
  catcher.m_layerMask = engine::LayerMask::All();
  o.SetActive(true);
  engine::Object& shelf = world.CreateObject("shelf", &level->transform());
  engine::Object& ball = Ball({-13, 4}, shelf.transform());
  engine::Object& side = Ball({-14.3f, 3.5f}, level->transform());  // against the left side, off the top
  side.GetComponent<engine::Rigidbody>()->gravityScale = 0;
  StandHeroOn({-10.6f, 4}, 0.5f);  // the platform slides under him, so the ball starts well behind him
  ASSERT_EQ(ball.transform().parent(), &o.transform());
  EXPECT_EQ(side.transform().parent(), &level->transform());
  EXPECT_EQ(hero->transform().parent(), &level->transform());  // the hero takes no parent from it
  const float ballX = ball.transform().position().x;
  Run(1);
  EXPECT_NEAR(ball.transform().position().x - ballX, 1, 0.1f);
  ball.transform().SetPosition(glm::vec3(-20, 8, 0));  // pushed off
  Frames(3);
  EXPECT_EQ(ball.transform().parent(), &shelf.transform());
  EXPECT_NEAR(ball.transform().position().x, -20, 0.01f);
  EXPECT_EQ(hero->transform().parent(), &level->transform());
}

TEST_F(CatcherTest, TheContactCatcherCarriesTheHeroUntilHeJumpsOffAndKeepsToItsOwnRiders) {
  engine::Object& first = Moving({-4, 2});
  first.AddComponent<STPlatformCatcher>();
  first.SetActive(true);
  engine::Object& second = Body("second", {0.5f, 2}, {4, 0.5f});
  second.AddComponent<STPlatformCatcher>();
  second.SetActive(true);
  StandHeroOn({-4, 2}, 0.5f);
  ASSERT_EQ(hero->transform().parent(), &first.transform());
  const float x = HeroPosition().x;
  Run(1.5f);  // carried one and a half units: his feet now on both platforms' tops
  EXPECT_NEAR(HeroPosition().x - x, 1.5f, 0.05f);
  EXPECT_EQ(hero->transform().parent(), &first.transform());
  EXPECT_TRUE(second.GetComponent<STPlatformCatcher>()->riders().empty());
  Press("up");
  Run(0.3f);
  EXPECT_EQ(hero->transform().parent(), &level->transform());
  EXPECT_GT(HeroPosition().y, 3);
}

TEST_F(CatcherTest, ARiderThatGoesWhileRidingIsForgotten) {
  engine::Object& o = Moving({-12, 4});
  o.AddComponent<STPlatformCatcher>();
  o.SetActive(true);
  engine::Object& ball = Ball({-12, 4}, level->transform());
  Run(0.3f);
  ASSERT_EQ(ball.transform().parent(), &o.transform());
  world.Destroy(ball);
  Run(0.2f);
  EXPECT_TRUE(o.GetComponent<STPlatformCatcher>()->riders().empty());
}

TEST_F(CatcherTest, TheShapeCatcherFindsThePolygonEdgeNearestAPoint) {
  engine::Object& o = Body("rock", {10, 5});
  o.AddComponent<engine::PolygonCollider>().SetPoints({{-2, -1}, {-2, 1}, {2, 1}, {2, -1}});  // 4 by 2
  auto& catcher = o.AddComponent<SpriteShapeCatcher>();
  o.SetActive(true);
  struct Case {
    glm::vec3 point;
    int edge;
  };
  for (const Case c :
       {Case{{10, 6.1f, 0}, 1}, Case{{11.9f, 5.2f, 0}, 2}, Case{{10.5f, 3.8f, 0}, 3}, Case{{40, 5, 0}, -1}}) {
    EXPECT_EQ(catcher.TempName(c.point), c.edge) << c.point.x << " " << c.point.y;
  }
}

}  // namespace
}  // namespace game
