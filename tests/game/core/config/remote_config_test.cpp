// The remote values' defaults in code, the table of keys, and the lookups of the three documents.

#include "game/core/config/remote_config.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/static_state.h"

namespace game {
namespace {

// Checks the remote values without a world or a backend, straight from static fields and
// hand-built records. The fields outlive a test, so the first one resets them before reading the
// defaults, then changes numbers, flags, a map, a list and a record and resets again. The other
// two only read the key table and local records.
TEST(RemoteConfigTest, DefaultsInCodeAndAResetBringsThemBack) {
  engine::ResetStaticState();
  EXPECT_EQ(RemoteConfig::levelShowInterstitial, 1);
  EXPECT_TRUE(RemoteConfig::forcePlayBegin);
  EXPECT_EQ(RemoteConfig::levelShowPopupRateUs, -1);
  EXPECT_EQ(RemoteConfig::levelBackToMain, 2);
  EXPECT_EQ(RemoteConfig::worldLoopBegin, -1);
  EXPECT_EQ(RemoteConfig::skinComboLifetime, 86400);
  EXPECT_EQ(RemoteConfig::levelShowPopupChangeName, 99999);
  EXPECT_FALSE(RemoteConfig::showAppOpen);

  RemoteConfig::levelBackToMain = 7;
  RemoteConfig::showAppOpen = true;
  RemoteConfig::testLevels["a"] = "b";
  RemoteConfig::levelsShowBoosterStore = {"6"};
  RemoteConfig::interstitialTimes.data.push_back({0, 1, 5});
  engine::ResetStaticState();
  EXPECT_EQ(RemoteConfig::levelBackToMain, 2);
  EXPECT_FALSE(RemoteConfig::showAppOpen);
  EXPECT_TRUE(RemoteConfig::testLevels.empty());
  EXPECT_TRUE(RemoteConfig::levelsShowBoosterStore.empty());
  // The row pushed above would give level 0 a time of 5, so 60, the value without any matching
  // row, shows that it is gone.
  EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(0), 60);
}

TEST(RemoteConfigTest, EveryKeyOnceInTheTable) {
  std::set<std::string_view> names;
  int cached = 0;
  for (const RemoteConfig::Key& key : RemoteConfig::Keys()) {
    // insert reports false in second for a name already in the set, which catches a duplicate key.
    EXPECT_TRUE(names.insert(key.name).second) << key.name;
    cached += key.cached();
  }
  // Five of the 48 keys are not cached. A new key changes the first count, and the second as well
  // if it is cached.
  EXPECT_EQ(names.size(), 48u);
  EXPECT_EQ(cached, 43);
  EXPECT_EQ(RemoteConfig::Keys().front().name, "SHOW_INTER_AT_LEVEL");
  EXPECT_EQ(RemoteConfig::KEY_LEVEL_SHOW_LEADER_BOARD, "LEVEL_SHOW_LEADERBOARD");
}

TEST(RemoteConfigTest, DocumentLookups) {
  InterstitialTimeConfig times{{{1, 10, 30}, {5, 20, 90}}};
  LevelsUpMonsterPowerConfig monsters{{{1, 10, 20, 15}}};
  LevelsUpBossPowerConfig bosses{{{"Golem", 40, 10}, {"", 5, 1}}};
  // Level 7 lies in both time rows and takes the first, 30. Level 10 still counts for the time row
  // from 1 to 10 but no longer for the monster row with the same bounds, whose end is exclusive.
  // Level 21 matches no row and gets 60.
  const struct {
    int level, time, monsterHp, monsterDamage;
  } levels[] = {{7, 30, 20, 15}, {15, 90, 0, 0},  {21, 60, 0, 0},
                {10, 30, 0, 0},  {9, 30, 20, 15}, {1, 30, 20, 15}};
  for (const auto& c : levels) {
    EXPECT_EQ(times.GetTime(c.level), c.time) << c.level;
    EXPECT_EQ(monsters.GetHpUp(c.level), c.monsterHp) << c.level;
    EXPECT_EQ(monsters.GetDamageUp(c.level), c.monsterDamage) << c.level;
  }
  // A row matches when its name occurs anywhere in the boss's name, and the first match wins. The
  // empty name occurs in every string, so it serves as the catch-all and has to stand last.
  EXPECT_EQ(bosses.GetHpUp("BossGolem(Clone)"), 40);
  EXPECT_EQ(bosses.GetHpUp("golem"), 5);  // exact case: only the empty name matches
  EXPECT_EQ(bosses.GetDamageUp("Stick"), 1);
  EXPECT_EQ(LevelsUpBossPowerConfig().GetHpUp("Golem"), 0);
}

}  // namespace
}  // namespace game
