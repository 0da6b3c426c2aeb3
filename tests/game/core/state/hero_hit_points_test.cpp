// The hero's hit points: the armor rule, the floor, immunity, revival, and the maximum from upgrades, weapon
// and skin.

#include "game/core/state/hero_hit_points.h"

#include <gtest/gtest.h>

#include "game/core/core_fixture.h"
#include "game/core/state/main_model.h"
#include "game/core/state/stat_upgrades.h"

namespace game {
namespace {

// Two handlers record what the hero's events report: each hit point change as a pair of before and
// after, and a count of hits. Tests put the hero in a known state with Hero() and then go through
// the controller.
class HeroHitPointsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    STGameController::updatePlayerHpEvent.Add([this](int from, int to) { changes.emplace_back(from, to); });
    STGameController::hitPlayerEvent.Add([this](const std::shared_ptr<DamageDealerInfo>&) { ++hits; });
  }
  // Writes the model directly, so no event is raised and the recorded changes stay as they were.
  // Immunity is cleared because a hit leaves the hero immune, and the next case's hit would
  // otherwise be ignored.
  void Hero(int hp, float armor, int max = 200) {
    STGameModel::m_hp = hp;
    STGameModel::m_armor = armor;
    STGameModel::m_maxHpByUpgrade = max;
    STGameModel::immunity = false;
  }
  std::shared_ptr<DamageDealerInfo> Damage(int damage) {
    auto info = std::make_shared<DamageDealerInfo>();
    info->damage = damage;
    return info;
  }

  std::vector<std::pair<int, int>> changes;
  int hits = 0;
};

// Armor is a threshold and not a deduction: with armor 5, a hit of 5 costs one point but a hit of
// 6 costs all 6 (100 to 94). A hit of 0 costs nothing, and 3 - 10 = -7 is held at -1.
TEST_F(HeroHitPointsTest, AHitNotOverTheArmorCostsOnePoint) {
  const struct {
    int hp;
    float armor;
    int damage, after;
  } cases[] = {
      {100, 5, 5, 99},    {100, 5, 6, 94},    {100, 5, 0, 100}, {3, 5, 10, -1},  // the floor
      {100, 5.5f, 5, 99}, {100, 5.5f, 6, 94}, {100, 0, 1, 99},  {1, 5, 1, 0},
  };
  for (const auto& c : cases) {
    Hero(c.hp, c.armor);
    changes.clear();
    STGameController::HitPlayer(Damage(c.damage));
    EXPECT_EQ(STGameModel::m_hp, c.after) << c.hp << " armor " << c.armor << " hit " << c.damage;
    // The event carries the value after the floor, so the fourth case reports 3 to -1 and not 3 to
    // -7. A hit of 0 still raises it, with equal values.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{c.hp, c.after}}));
    // Immunity follows every hit in the table, including the one that costs nothing and those that
    // kill.
    EXPECT_TRUE(STGameModel::immunity);
  }
  EXPECT_EQ(hits, static_cast<int>(std::size(cases)));
}

// Zero hit points already count as dead. A dead hero ignores hits as well as changes of zero or
// less; only a positive change gets through, which is what a revival relies on.
TEST_F(HeroHitPointsTest, ImmuneOrDeadHeroesHearNothing) {
  Hero(100, 5);
  STGameModel::immunity = true;
  STGameController::HitPlayer(Damage(50));
  Hero(0, 5);
  STGameController::HitPlayer(Damage(50));
  STGameController::UpdatePlayerHp(-5);
  STGameController::UpdatePlayerHp(0);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(hits, 0);

  Hero(100, 5);
  STGameController::UpdatePlayerHp(0);  // a living hero: raised with equal values
  // 100 + 500 is cut to the maximum of 200, and the event reports the cut value.
  STGameController::UpdatePlayerHp(500);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{100, 100}, {100, 200}}));
}

// The maximum is added to what is left and does not replace it, so a hero at the floor comes back
// one point short: -1 + 200 = 199. Immunity is on here and does not block the gain.
TEST_F(HeroHitPointsTest, ARevivalAddsTheMaximum) {
  for (auto [dead, back] : {std::pair{-1, 199}, std::pair{0, 200}}) {
    Hero(dead, 5);
    STGameController::UpdatePlayerImmunity(true, false);
    STGameController::UpdatePlayerHp(STGameModel::m_maxHpByUpgrade);
    EXPECT_EQ(STGameModel::m_hp, back);
  }
}

TEST_F(HeroHitPointsTest, TheMaximumComesFromUpgradesWeaponAndSkin) {
  UseUpgrades(0, 0.05f, 0.5f, 0, 0, 0);
  UpgradeModel::statsLevelByStatsName.Set("Max HP", 3);  // 200 + 200 x 0.05 x 3 = 230
  UpgradeModel::statsLevelByStatsName.Set("Armor", 2);   // 5 + 0.5 x 2 = 6
  GameConfigObject& config = Configuration();
  Weapon& scythe = world.CreateTemplate("scythe").AddComponent<Weapon>();
  scythe.baseHp = 20;
  scythe.baseArmor = 1;
  Weapon& bow = world.CreateTemplate("bow").AddComponent<Weapon>();
  bow.baseHp = 7;
  // The first weapon and the first skin match the defaults "w7" and "5" that LoadConfig picks, so
  // they count as equipped. The bow and skin "9" play no part until they are tried.
  config.m_weapons = {{WeaponName::VerovScythe, &scythe, "w7", nullptr},
                      {WeaponName::Bow, &bow, "w4", nullptr}};
  config.m_skins = {{"5", {}, {10, 2, 0}}, {"9", {}, {1, 1, 0}}};
  MainModel::LoadConfig();

  // Set beforehand so that the later check proves Init clears it. Init also fills the hit points
  // to the maximum without raising a change.
  STGameModel::immunity = true;
  STGameController::Init();
  EXPECT_EQ(STGameModel::m_maxHpByUpgrade, 230 + 20 + 10);
  EXPECT_EQ(STGameModel::m_hp, 260);
  EXPECT_FLOAT_EQ(STGameModel::m_armor, 6 + 1 + 2);
  EXPECT_FALSE(STGameModel::immunity);
  EXPECT_TRUE(changes.empty());

  MainModel::tryWeapon = "w4";  // the equipped skin's bonus waits for the next level start
  STGameModel::m_hp = 100;
  STGameModel::UpdateStatsWhenTrySkinOrWeapon();
  // 230 from upgrades + 7 from the bow; neither the scythe's 20 nor the equipped skin's 10 is
  // counted. Unlike Init, this update reports the refill, from 100 to 237.
  EXPECT_EQ(STGameModel::m_maxHpByUpgrade, 237);
  EXPECT_FLOAT_EQ(STGameModel::m_armor, 6);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{100, 237}}));
  MainModel::trySkin = "9";
  STGameModel::UpdateStatsWhenTrySkinOrWeapon();
  // The weapon trial is still on, so both trials add up: 230 + 7 + 1.
  EXPECT_EQ(STGameModel::m_maxHpByUpgrade, 238);
}

}  // namespace
}  // namespace game
