// Lookups and formulas of the configuration assets: first-row fall-backs, reward flags, upgrade formulas in
// 32-bit floats.

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "game/core/config/game_config.h"
#include "game/core/config/shop_config.h"
#include "game/core/config/shop_ingame_config.h"
#include "game/core/config/unique_skin_config.h"
#include "game/core/config/upgrade_config.h"
#include "support/world_fixture.h"

namespace game {
namespace {

// Fills configuration assets by hand and checks what their lookups and formulas return. Each test
// makes its own assets as components on templates in the fixture's world, writes rows straight
// into their public tables, then calls the lookups, so nothing is read from content files. Found
// rows are mostly compared by address, which holds the lookups to returning pointers into the
// table and not copies. What a miss returns differs from one lookup to the next, and much of the
// code pins exactly that.
class ConfigAssetsTest : public WorldTest {
 protected:
  template <class T>
  T& Asset(const char* name) {
    return world.CreateTemplate(name).AddComponent<T>();
  }
};

TEST_F(ConfigAssetsTest, WeaponLookupsFallBackToTheFirstRow) {
  auto& config = Asset<GameConfigObject>("config");
  Weapon& axe = Asset<Weapon>("axe");
  axe.skin = "w3";
  // The first row deliberately has no weapon asset, so a fall-back to it can be told from the axe
  // in the second row.
  config.m_weapons = {{WeaponName::Sword, nullptr, "w1", nullptr},
                      {WeaponName::BattleAxe, &axe, "w3", nullptr}};
  EXPECT_EQ(config.GetWeaponIndex(WeaponName::BattleAxe), 1);
  // A miss gives index 0, the same as a real match on the first row, so the index alone cannot
  // tell the two apart. GetWeaponByType, which returns null on a miss, can.
  EXPECT_EQ(config.GetWeaponIndex(WeaponName::VerovHammer), 0);
  EXPECT_EQ(config.GetWeapon(WeaponName::VerovHammer), &config.m_weapons[0]);
  EXPECT_EQ(config.GetWeaponByType(WeaponName::VerovHammer), nullptr);
  EXPECT_EQ(config.GetWeapon(std::string_view("w9")), nullptr);
  EXPECT_EQ(config.GetWeaponBySkinName("w3"), &config.m_weapons[1]);
  EXPECT_EQ(config.GetWeaponBySkinName("w9"), &config.m_weapons[0]);
  EXPECT_EQ(config.GetWeaponByIndex(1), &axe);
  EXPECT_EQ(config.GetWeaponByIndex(-1), nullptr);  // the first row's weapon, which has none
  // Both rows now hold the axe, so index 2, one past the end, has to give a weapon and not null.
  config.m_weapons[0].weapon = &axe;
  EXPECT_EQ(config.GetWeaponByIndex(2), &axe);
}

TEST_F(ConfigAssetsTest, RewardFlagsAndIcons) {
  using R = ShopInGameRewardType;
  ShopInGameReward reward;
  EXPECT_EQ(reward.coinIfFullWeapon, 10000);
  // The flags come out in a fixed order, whatever order they were combined in: Heart | Coin lists
  // Coin first. All expands to the five single flags and is not listed itself.
  reward.rewartType = R::Heart | R::Coin;
  EXPECT_EQ(reward.GetRewardsFlags(), (std::vector<R>{R::Coin, R::Heart}));
  reward.rewartType = R::All;
  EXPECT_EQ(reward.GetRewardsFlags(), (std::vector<R>{R::Star, R::Coin, R::Heart, R::Weapon, R::Heal}));
  reward.healAmount = 40;
  EXPECT_EQ(reward.GetQuantityString(R::Heal), "40");
  EXPECT_EQ(reward.GetQuantityString(R::Weapon), "");

  const engine::Sprite coin{.name = "icons/coin"}, bundle{.name = "icons/bundle"},
      heart{.name = "icons/heart"};
  auto& shop = Asset<ShopIngameConfig>("shop");
  // An icon row matches when it contains every requested flag, and the first such row wins. Coin |
  // Heart passes over the plain Coin row and takes the bundle. Heart alone also takes the bundle,
  // because that row stands before the exact one. None is contained in any row, so it gets the
  // first.
  shop.shopIcon = {{R::Coin, engine::Asset<engine::Sprite>(&coin)},
                   {R::Coin | R::Heart | R::Star, engine::Asset<engine::Sprite>(&bundle)},
                   {R::Heart, engine::Asset<engine::Sprite>(&heart)}};
  EXPECT_EQ(shop.GetIcon(R::Coin | R::Heart).get(), &bundle);
  EXPECT_EQ(shop.GetIcon(R::Heart).get(), &bundle);
  EXPECT_EQ(shop.GetIcon(R::None).get(), &coin);
  EXPECT_FALSE(shop.GetIcon(R::Weapon));
  EXPECT_FALSE(shop.GetIcon(R::Coin, WeaponName::Bow));  // only a weapon has a weapon's avatar

  EXPECT_EQ(UniqueSkin().condition, 5);
}

TEST_F(ConfigAssetsTest, UpgradeFormulas) {
  auto& upgrades = Asset<UpgradeConfig>("upgrades");
  upgrades.verovUpgradeStats = {
      {"Armor", UpgradeableStat::Armor, nullptr, "", {"", 100, 25, 2.0f}},
      {"Coin Bonus", UpgradeableStat::CoinBonus, nullptr, "%", {"", 150, 60, 0.1f}},
      {"Critical Damage", UpgradeableStat::CriticalDamage, nullptr, "%", {"", 1, 1, 1.5f}}};
  // Armor and Critical Damage add level times rate: 5 + 3 * 2 = 11 and 175 + 4 * 1.5 = 181. Coin
  // Bonus scales the base instead: 10 * (1 + 3 * 0.1) = 13. Level 0 leaves the base as it is.
  const struct {
    const char* stat;
    int level;
    float base, value;
  } cases[] = {
      {"Armor", 3, 5, 11},
      {"Armor", 0, 5, 5},
      {"Coin Bonus", 3, 10, 13},
      {"Coin Bonus", 0, 7, 7},
      {"Critical Damage", 4, 175, 181},
      {"Coin Bonus", 1, 10, 11},  // exactly 11 in 32-bit floats (in doubles a hair above)
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(upgrades.GetUpgradeValueAtLevel(c.stat, c.level, c.base), c.value) << c.stat << c.level;
  }
  // EXPECT_FLOAT_EQ in the loop accepts a result a few float steps away, so this case is repeated
  // with exact equality.
  EXPECT_EQ(upgrades.GetUpgradeValueAtLevel("Coin Bonus", 1, 10), 11.0f);
  EXPECT_EQ(upgrades.GetUpgradeCost("Armor", 0), 100);
  // Cost grows linearly from the row's first price: 100 + 4 * 25 = 200.
  EXPECT_EQ(upgrades.GetUpgradeCost("Armor", 4), 200);
  // This is the gain alone, 3 * 2 = 6; the 99 does not enter it for a stat that exists.
  EXPECT_FLOAT_EQ(upgrades.GetRateValueAtLevel("Armor", 3, 99), 6);
  EXPECT_EQ(upgrades.GetStatsDataByType(UpgradeableStat::CoinBonus), &upgrades.verovUpgradeStats[1]);
  EXPECT_EQ(upgrades.GetStatsDataAtIndex(3), nullptr);

  // The expectation has to stand before the call that logs the error. An unknown stat then gives
  // back the base unchanged.
  engine::ExpectError("no stat \"Speed\"");
  EXPECT_EQ(upgrades.GetUpgradeValueAtLevel("Speed", 3, 8), 8);
}

TEST_F(ConfigAssetsTest, ShopDealsAreWeaponRowsOnly) {
  auto& shop = Asset<ShopConfig>("shop");
  // The Coin row names the same weapon and skin and comes first, so a lookup that ignored the
  // row's type would return it.
  shop.DealItems = {{"", ShopItemGetType::Coin, WeaponName::Bow, nullptr, 5, 100, 0, "w4"},
                    {"", ShopItemGetType::Weapon, WeaponName::Bow, nullptr, 9, 0, 0, "w4"}};
  EXPECT_EQ(shop.GetDealItem(WeaponName::Bow), &shop.DealItems[1]);
  EXPECT_EQ(shop.GetDealItem(std::string_view("w4")), &shop.DealItems[1]);
  EXPECT_EQ(shop.GetDealItem(WeaponName::Sword), nullptr);

  auto& unique = Asset<UniqueSkinConfig>("unique");
  unique.configs = {{"7", {BoosterType::Magnet}, 5, false}};
  EXPECT_TRUE(unique.SkinContainSkill("7", BoosterType::Magnet));
  EXPECT_FALSE(unique.SkinContainSkill("7", BoosterType::TrailIce));
  EXPECT_FALSE(unique.SkinContainSkill("8", BoosterType::Magnet));
}

}  // namespace
}  // namespace game
