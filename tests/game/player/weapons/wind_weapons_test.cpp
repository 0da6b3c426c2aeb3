// The wind-blade swords on their real templates: the blade's flight, its hits and its delay, which swings
// launch one, their sizes, and the windy sword II's one shared record.

#include <gtest/gtest.h>

#include "game/player/weapons/weapons_fixture.h"
#include "game/player/weapons/wind_weapons.h"

namespace game {
namespace {

class WindWeaponTest : public WeaponArenaTest {
 protected:
  std::vector<Wind*> Blades() const {
    std::vector<Wind*> out;
    for (engine::Object* o : Spawned("wind-blade")) out.push_back(o->GetComponent<Wind>());
    return out;
  }
};

// The windy sword looses a blade with every slash; it flies the way the hero faces at the sword's speed,
// stays in the level while the hero moves, strikes each dummy it passes once, and goes at the end of its
// life.
TEST_F(WindWeaponTest, BladeFliesAheadAndStrikesEachDummyOnce) {
  for (float facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    auto& sword = static_cast<WindySword&>(Equip("w2"));
    hero->transform().SetLocalScale({facing, 1, 1});
    HitRecorder& first = Dummy({facing * 4, 1.1f});
    HitRecorder& second = Dummy({facing * 6, 1.1f});
    Attack();
    ASSERT_TRUE(UntilStrike());
    ASSERT_EQ(Blades().size(), 1u);
    Wind& blade = *Blades()[0];
    const float start = blade.transform().position().x;
    EXPECT_EQ(blade.transform().parent(), &level->transform());
    Run(0.2f);
    EXPECT_NEAR((blade.transform().position().x - start) / 0.2f, facing * sword.m_windSpeed, 1.0f);
    Run(0.5f);
    EXPECT_TRUE(Blades().empty());
    ASSERT_EQ(first.hits.size(), 1u);
    ASSERT_EQ(second.hits.size(), 1u);
    EXPECT_EQ(first.hits[0], second.hits[0]);  // one record for the blade
    EXPECT_EQ(first.hits[0]->damage, Rolled(18, first.hits[0]->critical));
  }
}

// A dummy the blade is born over is struck by the slash alone: the blade's touch comes before its delay.
TEST_F(WindWeaponTest, BladeIgnoresWhatItTouchesInItsFirstMoment) {
  Equip("w2");
  HitRecorder& close = Dummy({1.0f, 1.1f}, {0.8f, 1.6f});
  Attack();
  Run(0.8f);
  ASSERT_EQ(close.hits.size(), 1u);
}

// The two-handed blade launches only on its last step, with a roll apart from the swing; the combo sword's
// last-step blade is half as large again and flies half as fast again.
TEST_F(WindWeaponTest, ComboSwordsLaunchOnTheirLastStep) {
  const struct {
    const char* skin;
    float size;
  } swords[] = {{"w5", 1}, {"w8", 1.5f}};
  for (const auto& s : swords) {
    SCOPED_TRACE(s.skin);
    auto& sword = static_cast<WindBladeSword&>(Equip(s.skin));
    const int last = static_cast<int>(sword.weaponCombos.size()) - 1;
    for (int step = 0; step <= last; ++step) {
      ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }));
      Attack();
      ASSERT_EQ(sword.comboIndex, step);
      ASSERT_TRUE(UntilStrike());
      EXPECT_EQ(Blades().size(), step == last ? 1u : 0u);
      if (step < last) {
        ASSERT_TRUE(RunUntil([&] { return !sword.canHit; }));
      }
    }
    Wind& blade = *Blades()[0];
    EXPECT_NEAR(blade.transform().localScale().y, s.size, 0.05f);
    const float x = blade.transform().position().x;
    Run(0.1f);
    EXPECT_NEAR((blade.transform().position().x - x) / 0.1f, s.size * sword.m_windSpeed, 1.0f);
    Run(1);
  }
}

// The windy sword II's slash and blade share one record, which deals the wind's damage critical or not; the
// "Damage" upgrade raises that damage once, when the weapon is equipped.
TEST_F(WindWeaponTest, WindySwordTwoSharesOneRecordOfWindDamage) {
  UpgradeModel::statsLevelByStatsName["Damage"] = 2;
  const int windDamage = UpgradedDamage(26);
  ASSERT_GT(windDamage, 26);
  auto& sword = static_cast<VerovWindySword&>(Equip("w9"));
  EXPECT_EQ(sword.m_windDamage, windDamage);
  HitRecorder& near = Dummy({1.2f, 1.1f});
  HitRecorder& far = Dummy({5, 1.1f});
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }));
    Attack();
    Run(1.1f);  // a critical strike on a monster stops time for a moment
  }
  ASSERT_EQ(near.hits.size(), 6u);
  ASSERT_EQ(far.hits.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(near.hits[i], far.hits[i]);
    EXPECT_EQ(near.hits[i]->damage, windDamage);
  }
}

}  // namespace
}  // namespace game
