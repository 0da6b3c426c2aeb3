// Lasers against the real hero and monsters: the beam's length, its hits and their rate, the sweep, and the
// switch that hides the beams while the turret turns on.

#include <gtest/gtest.h>

#include "game/level/hazards/hazard_fixture.h"
#include "game/level/hazards/lasers.h"

namespace game {
namespace {

class LasersTest : public HazardTest {
 protected:
  /// A still turret at the height of the hero's body, its first beam pointing right.
  ObjectLaserBase& StillLaser(const std::string& name, glm::vec2 at) {
    engine::Object& laser = Spawn(name, at);
    auto& turret = *laser.GetComponent<ObjectLaserBase>();
    turret.m_lockRotate = true;
    return turret;
  }
  static float Length(const ObjectLaserBase& laser, int beam) { return laser.m_lines[beam]->size.x; }
};

TEST_F(LasersTest, ABeamStopsOnTheHeroAndHitsHimWhileAFreeOneIsAHundredLong) {
  auto& laser = StillLaser("hazards/laser", {-4, 1.2f});
  const int hp = HeroHp();
  Frames(2);
  EXPECT_NEAR(Length(laser, 0), 4 - 0.8f - 0.42f, 0.05f);  // from its muzzle to his body's face
  EXPECT_FLOAT_EQ(Length(laser, 1), ObjectLaserBase::kFreeBeamLength);
  EXPECT_EQ(HeroHp(), hp - 10);
  Frames(10);
  EXPECT_EQ(HeroHp(), hp - 10);  // his immunity spaces the hits

  laser.Active(false);
  EXPECT_FLOAT_EQ(Length(laser, 0), 0);
  EXPECT_FLOAT_EQ(Length(laser, 1), 0);
  laser.Active(true);
  Frames(1);
  EXPECT_GT(Length(laser, 0), 2);
}

TEST_F(LasersTest, AnOlderBeamTakesEveryHeartAtOnce) {
  StillLaser("hazards/laser-heart", {-4, 1.2f});
  Frames(2);
  EXPECT_EQ(Hearts(), 0);
}

TEST_F(LasersTest, MonstersInABeamAreHitAtTheLaserRate) {
  struct Case {
    float duration;
    int hitsInOneSecond;
  };
  for (const Case c : {Case{0, 60}, Case{1, 1}}) {
    STObjectInteractive& monster = AddTarget(-8, true);
    monster.GetComponent<engine::BoxCollider>()->SetTrigger(false);
    auto& laser = static_cast<STObjectLaser&>(StillLaser("hazards/laser", {-14, 1}));
    laser.m_monsterDealDamageDuration = c.duration;
    Frames(1);
    const float before = monster.currentHP();
    Run(1);
    EXPECT_NEAR((before - monster.currentHP()) / 10, c.hitsInOneSecond, 2) << c.duration;
    world.DestroyImmediate(laser.object());
    world.DestroyImmediate(monster.object());
  }
}

TEST_F(LasersTest, ASweepTurnsToItsSecondLimitAndBackWhileSwitchedOff) {
  engine::Object& object = Spawn("hazards/laser", {-10, 6});
  auto& laser = *object.GetComponent<ObjectLaserBase>();
  laser.m_useLimits = true;
  laser.m_timeRotate = 1;
  laser.m_minAngle = {0, 6};     // to the right
  laser.m_maxAngle = {-10, 16};  // straight up
  Frames(1);
  laser.Active(false);
  EXPECT_NEAR(object.transform().rotation(), 0, 2);
  Run(0.5f);
  EXPECT_NEAR(object.transform().rotation(), 45, 2);
  Run(0.5f);
  EXPECT_NEAR(object.transform().rotation(), 90, 2);
  Run(0.5f);
  EXPECT_NEAR(object.transform().rotation(), 45, 2);
  EXPECT_FLOAT_EQ(Length(laser, 0), 0);
}

}  // namespace
}  // namespace game
