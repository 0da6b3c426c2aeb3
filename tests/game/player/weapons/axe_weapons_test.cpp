// The axes and the hammer on their real templates: a tap and a held charge, the ground trail with its own
// damage and direction, the trail damage under the upgrade, and the hammer's trail released by its last step.

#include <gtest/gtest.h>

#include "game/player/weapons/axe_weapons.h"
#include "game/player/weapons/weapons_fixture.h"

namespace game {
namespace {

class AxeWeaponTest : public WeaponArenaTest {
 protected:
  /// Holds the fight button this long, then lets go.
  void HoldAttack(float seconds) {
    Hold("s");
    Run(seconds);
    Release("s");
    Frames(1);
  }
  std::vector<engine::Object*> Trails() const { return Spawned("trail"); }
};

// Tapped, the axe chops (charge level 0) and sends no trail; held to its last level it slams, and on the
// ground the trail's blasts strike a dummy out of the axe's reach with the trail's damage, on a roll of their
// own.
TEST_F(AxeWeaponTest, TapChopsAndAHeldBlowSendsATrail) {
  Weapon& axe = Equip("w3");
  HitRecorder& near = Dummy({1.2f, 1.0f});
  HitRecorder& far = Dummy({4, 1.0f});
  HoldAttack(0.1f);
  EXPECT_EQ(axe.strainIndex, 0);
  EXPECT_EQ(axe.fightAnimation(), "axe-chop");
  Run(0.6f);
  EXPECT_TRUE(Trails().empty());
  EXPECT_EQ(near.hits.size(), 1u);
  EXPECT_TRUE(far.hits.empty());

  ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }));
  HoldAttack(0.7f);
  EXPECT_EQ(axe.strainIndex, 1);
  EXPECT_EQ(axe.fightAnimation(), "axe-slam");
  ASSERT_TRUE(UntilStrike());
  ASSERT_EQ(Trails().size(), 1u);
  Run(1);                           // time may stop for a moment after a critical strike
  ASSERT_EQ(near.hits.size(), 2u);  // the chop, then the slam; the blasts begin beyond it
  ASSERT_EQ(far.hits.size(), 1u);
  EXPECT_EQ(far.hits[0]->damage, 10);  // critical or not
  EXPECT_NE(near.hits[1], far.hits[0]);
  EXPECT_EQ(near.hits[1]->damage, Rolled(50, near.hits[1]->critical));
  Run(3);
  EXPECT_TRUE(Trails().empty());  // gone with its blasts
}

TEST_F(AxeWeaponTest, AHeldBlowInTheAirSendsNoTrail) {
  Weapon& axe = Equip("w3");
  Airborne(30);  // high enough to be still falling when the blow lands
  HoldAttack(0.7f);
  ASSERT_EQ(axe.strainIndex, 1);
  ASSERT_TRUE(UntilStrike());
  Run(0.3f);
  EXPECT_TRUE(Trails().empty());
}

// Facing left, the blasts spread from the hero toward decreasing x, one unit apart.
TEST_F(AxeWeaponTest, TrailSpreadsTheWayTheHeroFaces) {
  Equip("w3");
  hero->transform().SetLocalScale({-1, 1, 1});
  HoldAttack(0.7f);
  ASSERT_TRUE(UntilStrike());
  ASSERT_EQ(Trails().size(), 1u);
  engine::Transform& row = *Trails()[0]->transform().Find("row");
  ASSERT_EQ(row.childCount(), 6);
  const float heroX = HeroPosition().x;
  for (int i = 0; i < row.childCount(); ++i) {
    EXPECT_NEAR(row.GetChild(i).position().x, heroX - 1 - (i + 1), 0.05f);
  }
}

// The battle axe's trail keeps its damage under the "Damage" upgrade; the battle axe II's and the hammer's
// grow with it, rounded up, as their other damages do.
TEST_F(AxeWeaponTest, TrailDamageUnderTheUpgrade) {
  UpgradeModel::statsLevelByStatsName["Damage"] = 3;
  const struct {
    const char* skin;
    int trail;
  } rows[] = {{"w3", 10}, {"w10", UpgradedDamage(14)}, {"w12", UpgradedDamage(16)}};
  ASSERT_GT(rows[1].trail, 14);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.skin);
    auto& weapon = static_cast<TrailWeapon&>(Equip(r.skin));
    EXPECT_EQ(weapon.m_traiDamage, r.trail);
  }
}

// The hammer's last step arms a trail that its "extra_attack" releases, in the air as well; before any last
// step there is no record, so "extra_attack" releases nothing.
TEST_F(AxeWeaponTest, HammerLastStepReleasesATrail) {
  auto& hammer = static_cast<VerovHammer&>(Equip("w12"));
  hammer.ExtraAttack();
  Frames(1);
  EXPECT_TRUE(Trails().empty());

  Airborne(5);
  hammer.comboIndex = 1;
  Attack();
  ASSERT_EQ(hammer.comboIndex, 2);
  ASSERT_TRUE(UntilStrike());
  ASSERT_TRUE(hammer.trailData);
  EXPECT_EQ(hammer.trailData->damage, 16);
  EXPECT_TRUE(Trails().empty());
  ASSERT_TRUE(RunUntil([&] { return !Trails().empty(); }, 0.3f));
  EXPECT_EQ(Trails().size(), 1u);
}

}  // namespace
}  // namespace game
