// Collapsing and breaking platforms under the real hero: what starts a collapse, its schedule, the break when
// the last rider leaves, and where a rider that leaves is put back.

#include <gtest/gtest.h>

#include "game/level/platforms/catchers.h"
#include "game/level/platforms/collapsing.h"
#include "game/level/platforms/platform_fixture.h"

namespace game {
namespace {

using State = ObjectPlatformCollapsible::State;

class CollapsingTest : public PlatformTest {
 protected:
  ObjectPlatformCollapsible& Collapsible(glm::vec2 at, float show = 1, float hide = 0.5f) {
    engine::Object& o = Body("cloud", at, {2, 0.5f});
    auto& platform = o.AddComponent<STObjectCloud>();
    platform.m_timeShow = show;
    platform.m_timeHide = hide;
    o.SetActive(true);
    return platform;
  }
  ObjectPlatformJumpDeactive& JumpBreak(glm::vec2 at) {
    engine::Object& o = Body("crust", at, {2, 0.5f});
    auto& platform = o.AddComponent<ObjectPlatformJumpDeactive>();
    platform.m_duration = 1;
    o.SetActive(true);
    return platform;
  }
  bool Solid(const engine::Component& platform) {
    return platform.object().GetComponent<engine::BoxCollider>()->enabled();
  }
};

TEST_F(CollapsingTest, TouchedFromTheSideOrBelowACollapsiblePlatformStaysButSteppedOnItFallsAndReturns) {
  ObjectPlatformCollapsible& low = Collapsible({-2, 2.6f});   // the hero's head reaches it from below
  ObjectPlatformCollapsible& side = Collapsible({-4.4f, 1});  // he stands against its side
  hero->transform().SetPosition(glm::vec3(-2.7f, 0, 0));
  Run(1);
  EXPECT_EQ(low.state(), State::Idle);
  EXPECT_EQ(side.state(), State::Idle);

  ObjectPlatformCollapsible& cloud = Collapsible({3, 2});
  StandHeroOn({3, 2}, 0.5f);
  EXPECT_EQ(cloud.state(), State::Triggered);
  Hold("right");  // off it during the shaking: it falls on schedule all the same
  Run(0.4f);
  Release("right");
  Run(0.2f);
  EXPECT_EQ(cloud.state(), State::Triggered);
  EXPECT_TRUE(Solid(cloud));
  Run(0.2f);
  EXPECT_EQ(cloud.state(), State::Hide);
  EXPECT_FALSE(Solid(cloud));
  Run(0.5f);
  EXPECT_EQ(cloud.state(), State::Idle);
  EXPECT_TRUE(Solid(cloud));
}

TEST_F(CollapsingTest, AJumpBreakPlatformHoldsTheHeroAndBreaksTheStepAfterHeLeavesByJumpOrWalk) {
  ObjectPlatformJumpDeactive& crust = JumpBreak({0, 2});
  StandHeroOn({0, 2}, 0.5f);
  Run(2);
  EXPECT_TRUE(Solid(crust));
  EXPECT_NEAR(HeroPosition().y, 2.25f, 0.05f);
  Press("up");
  ASSERT_TRUE(RunUntil([&] { return !Solid(crust); }, 0.2f));
  EXPECT_GT(HeroPosition().y, 2.25f);
  Run(1.1f);  // back after its duration
  EXPECT_TRUE(Solid(crust));

  StandHeroOn({0, 2}, 0.5f);
  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return !Solid(crust); }, 1));
  Release("right");
  EXPECT_GT(HeroPosition().x, 1);
}

TEST_F(CollapsingTest, ARiderLeavingIsNotPutBackUnderACatcherPlatformThatHasForgottenHim) {
  engine::Object& raft = Body("raft", {-2, 2}, {2, 0.5f});
  raft.AddComponent<STPlatformCatcher>();
  raft.SetActive(true);
  ObjectPlatformCollapsible& cloud = Collapsible({0, 2}, 30);
  StandHeroOn({-1, 2}, 0.5f);  // across both: the raft carries him, the cloud records the raft as his parent
  ASSERT_EQ(hero->transform().parent(), &raft.transform());
  ASSERT_EQ(cloud.riders().riders.size(), 1u);
  Hold("right");
  Run(0.12f);
  Release("right");
  Run(0.2f);
  ASSERT_EQ(hero->transform().parent(), &level->transform());  // off the raft, on the cloud alone
  Press("up");
  Run(1);
  EXPECT_EQ(hero->transform().parent(), &level->transform());
  EXPECT_NEAR(HeroPosition().y, 2.25f, 0.05f);  // landed on the cloud again
}

}  // namespace
}  // namespace game
