// The boss base's point award: only the last boss of a level pays, once, however they die, and nothing once
// the run has moved on; the coin burst is sized and released; the remote raise goes by the boss's name.

#include <gtest/gtest.h>

#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/level/pickups/coin_burst.h"
#include "game/player/combat/boss.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class BossTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    MainModel::levelResult = LevelResult{};
    MainModel::levelResult->maxPoint = 6;
    GameController::triggerEvent.Add(
        [this](std::string key, bool, engine::Ref<engine::Object>) { keys.push_back(key); });
  }
  /// Two bosses made together, as a level template makes them: each knows the other.
  std::pair<STObjectBoss*, STObjectBoss*> Pair(const std::string& nameA = "BossA",
                                               const std::string& nameB = "BossB") {
    engine::Object& arena = world.CreateObject("arena", &level->transform());
    arena.SetActive(false);
    STObjectBoss* bosses[2];
    const std::string names[2] = {nameA, nameB};
    for (int i = 0; i < 2; ++i) {
      engine::Object& o = world.CreateObject(names[i], &arena.transform());
      bosses[i] = &o.AddComponent<STObjectBoss>();
      bosses[i]->deadKeyTrigger = names[i] + "-down";
    }
    arena.SetActive(true);
    return {bosses[0], bosses[1]};
  }
  void Kill(STObjectBoss& boss) {
    Hit(boss.object(), 100000);  // without a bar the class finishes the death
    boss.OnDeadFinish();
  }
  static int Points() { return MainModel::levelResult->point; }
  std::vector<std::string> keys;
};

TEST_F(BossTest, OnlyTheLastBossToDieAwardsItsThreePointsAndFiresItsKey) {
  auto [a, b] = Pair();
  ASSERT_EQ(a->sameBossesInLevel.size(), 2u);
  engine::Object& coins = world.CreateObject("coins", &a->transform());
  coins.SetActive(false);
  a->m_coinPhysic = &coins;
  Kill(*a);
  Run(1);
  EXPECT_EQ(Points(), 0);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(coins.activeSelf());  // the burst is out all the same
  EXPECT_EQ(coins.parent(), a->object().parent());

  Kill(*b);
  EXPECT_EQ(Points(), 1);
  Run(0.26f);
  EXPECT_EQ(Points(), 2);
  Run(0.26f);
  EXPECT_EQ(Points(), 3);
  EXPECT_EQ(keys, std::vector<std::string>{"BossB-down"});
}

TEST_F(BossTest, ADestroyedBossCountsAsDeadAndBossesDyingTogetherPayOnce) {
  auto [a, b] = Pair();
  world.DestroyImmediate(a->object());
  Kill(*b);
  Run(1);
  EXPECT_EQ(Points(), 3);

  auto [c, d] = Pair("BossC", "BossD");
  Hit(c->object(), 100000);
  Hit(d->object(), 100000);
  c->OnDeadFinish();
  d->OnDeadFinish();
  Run(1);
  EXPECT_EQ(Points(), 3);  // this level already paid
}

TEST_F(BossTest, TheCoinBurstIsSizedFromTheBossCoinsOnCreation) {
  for (const auto& [value, pieces] : {std::pair{5, 1}, {2, 2}, {0, 0}}) {
    engine::Object& holder = world.CreateObject("holder", &level->transform());
    holder.SetActive(false);
    engine::Object& o = world.CreateObject("Boss", &holder.transform());
    engine::Object& coins = world.CreateObject("coins", &o.transform());
    coins.SetActive(false);
    auto& burst = coins.AddComponent<STObjectCoinPhysics>();
    burst.m_valueCoins = value;
    auto& boss = o.AddComponent<STObjectBoss>();
    boss.m_coinPhysic = &coins;
    holder.SetActive(true);
    EXPECT_EQ(burst.m_numberCoin, pieces) << "value " << value;
  }
}

TEST_F(BossTest, TheAwardStopsWhenTheRunHasChanged) {
  auto [a, b] = Pair();
  Kill(*a);
  Kill(*b);
  EXPECT_EQ(Points(), 1);
  world.DestroyImmediate(*level);  // the level was left
  level = &world.CreateObject("next-level");
  Run(1);
  EXPECT_EQ(Points(), 1);
  EXPECT_TRUE(keys.empty());
}

TEST_F(BossTest, TheRemoteRaiseGoesByNameInNormalPlayOnly) {
  RemoteConfig::levelsUpBossPower.data = {{"Golem", 50, 0}};
  auto [golem, other] = Pair("BigGolem_2", "Stick");
  EXPECT_FLOAT_EQ(golem->maxHP, 150);
  EXPECT_FLOAT_EQ(golem->currentHP(), 150);
  EXPECT_FLOAT_EQ(other->maxHP, 100);
  MainModel::gameInfo->playMode = PlayMode::Boss;
  auto [boss, _] = Pair("BigGolem_3", "Stick");
  EXPECT_FLOAT_EQ(boss->maxHP, 100);
}

}  // namespace
}  // namespace game
