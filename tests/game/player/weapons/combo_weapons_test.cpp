// The melee combo weapons on their real templates: the steps and their wrap, the forward push of the later
// steps, each step's own area, and the scythe's hover on its last step.

#include <gtest/gtest.h>

#include "game/player/weapons/combo_weapons.h"
#include "game/player/weapons/weapons_fixture.h"

namespace game {
namespace {

class ComboWeaponTest : public WeaponArenaTest {};

// The scythe is what every hero starts with: presses in the window walk its steps and wrap; only the steps
// after the first push the hero forward.
TEST_F(ComboWeaponTest, ScytheStepsWrapAndOnlyLaterStepsLunge) {
  Weapon& scythe = Equip("w7");
  ASSERT_NE(dynamic_cast<VerovScythe*>(&scythe), nullptr);
  ASSERT_EQ(scythe.weaponCombos.size(), 3u);
  const struct {
    int step;
    const char* animation;
    bool lunges;
  } presses[] = {
      {0, "scythe-1", false}, {1, "scythe-2", true}, {2, "scythe-3", true}, {0, "scythe-1", false}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.step);
    ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }));
    const float before = hero->transform().position().x;
    Attack();
    EXPECT_EQ(scythe.comboIndex, p.step);
    EXPECT_EQ(scythe.fightAnimation(), p.animation);
    Run(0.1f);
    const float moved = hero->transform().position().x - before;
    if (p.lunges) {
      EXPECT_GT(moved, 0.5f);
    } else {
      EXPECT_LT(moved, 0.1f);
    }
    ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }));
    Run(0.2f);  // well inside the 1 s in which the combo goes on
  }
}

TEST_F(ComboWeaponTest, ComboStartsOverAfterTheWindow) {
  Weapon& scythe = Equip("w7");
  Attack();
  ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }));
  Run(1.2f);
  Attack();
  EXPECT_EQ(scythe.comboIndex, 0);
}

// The heavy axe's upswing reaches high above the hero, where its chop does not: a dummy up there is struck by
// the second step alone, once.
TEST_F(ComboWeaponTest, EachStepStrikesWithItsOwnArea) {
  Weapon& axe = Equip("w6");
  HitRecorder& high = Dummy({1.0f, 2.5f}, {0.3f, 0.3f});
  Attack();
  ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }));
  EXPECT_TRUE(high.hits.empty());
  Run(0.2f);
  Attack();
  EXPECT_EQ(axe.comboIndex, 1);
  ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }));
  ASSERT_EQ(high.hits.size(), 1u);
  EXPECT_EQ(high.hits[0]->damage, Rolled(32, high.hits[0]->critical));
}

TEST_F(ComboWeaponTest, AStrikeWithNoComboStepDoesNothing) {
  for (const char* skin : {"w6", "w7"}) {
    SCOPED_TRACE(skin);
    Weapon& weapon = Equip(skin);
    HitRecorder& near = Dummy({1.2f, 1.0f});
    weapon.comboIndex = -1;
    weapon.StartHit();
    Run(0.2f);
    EXPECT_TRUE(near.hits.empty());
    weapon.EndHit();
    Run(0.1f);
  }
}

// The scythe's last step holds a falling hero's height for 0.3 s from its strike, though the airborne hover
// was used already; then he falls.
TEST_F(ComboWeaponTest, ScytheLastStepHoldsTheHeight) {
  Weapon& scythe = Equip("w7");
  Airborne(6);
  Run(0.15f);  // falling
  scythe.comboIndex = 1;
  Attack();
  ASSERT_EQ(scythe.comboIndex, 2);
  ASSERT_TRUE(UntilStrike());
  const float held = HeroPosition().y;
  Run(0.25f);
  EXPECT_NEAR(HeroPosition().y, held, 0.02f);
  Run(0.3f);
  EXPECT_LT(HeroPosition().y, held - 0.2f);
}

}  // namespace
}  // namespace game
