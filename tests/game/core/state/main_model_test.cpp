// The game state's save block on the real store: defaults of a first start, the encodings of every key, a
// damaged text, which operations save, and a restart that keeps the progress.

#include "game/core/state/main_model.h"

#include <gtest/gtest.h>

#include "game/core/config/remote_config.h"
#include "game/core/core_fixture.h"
#include "game/core/util/dates.h"

namespace game {
namespace {

class MainModelTest : public CoreTest {};

// Loading also saves: after one call on an empty store every key exists. The key count at the end
// fails if a key is added to the block without a row here.
TEST_F(MainModelTest, AFirstStartWritesTheWholeBlockWithItsDefaults) {
  MainModel::LoadConfig();
  EXPECT_TRUE(MainModel::configLoaded);
  const struct {
    const char* key;
    const char* text;  // null: a whole number
    int number;
  } block[] = {
      {"current-skin", "5", 0},
      {"current-weapon", "w7", 0},
      {"unlock-skins", "5", 0},
      {"unlock-weapons", "w7", 0},
      {"equiqed-weapons", "VerovScythe", 0},
      {"available-skin-to-collect", "", 0},
      {"available-weapon-to-collect", "", 0},
      {"available-combo-ads-watched", nullptr, 0},
      {"boss-collection", "", 0},
      {"new-boss-unlock", "", 0},
      {"user-heart", nullptr, 3},
      {"user-coin", nullptr, 0},
      {"user-star", nullptr, 0},
      {"count-ads-item-shop", "", 0},
      {"introduced-button-keep-combo", nullptr, 0},
      {"count_number_of_free_boss_play", "", 0},
  };
  // A null text picks the whole-number check. The fallbacks are values that no row expects, so a
  // read that falls back fails its row instead of passing as a default.
  for (const auto& row : block) {
    ASSERT_TRUE(Store().HasKey(row.key)) << row.key;
    if (row.text) {
      EXPECT_EQ(Store().GetString(row.key, "<a number>"), row.text) << row.key;
    } else {
      EXPECT_EQ(Store().GetInt(row.key, -99), row.number) << row.key;
    }
  }
  EXPECT_EQ(Store().Keys().size(), std::size(block));
  EXPECT_EQ(MainModel::unlockedSkins, std::vector<std::string>{"5"});
  EXPECT_EQ(MainModel::totalHeart, 3);
  EXPECT_TRUE(MainModel::bossCollection.empty());
}

// The same empty text reads differently by key: the skins become a list with one empty name, the
// bosses an empty list. Empty names between commas are kept as well, so "w1,,w3" gives three
// entries.
TEST_F(MainModelTest, SavedTextsReadBackByTheirEncodings) {
  Store().SetString("unlock-skins", "");
  Store().SetString("unlock-weapons", "w1,,w3");
  Store().SetString("boss-collection", "");
  Store().SetString("count-ads-item-shop", "Heart1:2;Coin2000:0");
  Store().SetInt("introduced-button-keep-combo", 2);  // true only for exactly 1
  MainModel::LoadUserInfo();
  EXPECT_EQ(MainModel::unlockedSkins, std::vector<std::string>{""});
  EXPECT_EQ(MainModel::unlockedWeapons, (std::vector<std::string>{"w1", "", "w3"}));
  EXPECT_TRUE(MainModel::bossCollection.empty());
  EXPECT_EQ(MainModel::countAdsItemShop.Get("Heart1"), 2);
  // The map keeps the order of the saved text. Sorted by name, Coin2000 would come first, and the
  // text written back below would differ.
  EXPECT_EQ(MainModel::countAdsItemShop.begin()->first, "Heart1");
  EXPECT_FALSE(MainModel::buttonKeepSkinIntroduced);

  MainModel::bossCollection = {"BossGolem", "BossLord"};
  MainModel::SaveAllInfo();
  EXPECT_EQ(Store().GetString("boss-collection"), "BossGolem,BossLord");
  EXPECT_EQ(Store().GetString("count-ads-item-shop"), "Heart1:2;Coin2000:0");
}

// The closing semicolon leaves an empty entry with no count, and that one bad entry discards the
// whole map, the readable BossGolem:2 included. The damage stays within its key: the coins still
// load, and one warning names the key.
TEST_F(MainModelTest, ADamagedMapStartsEmptyAndTheBootGoesOn) {
  Store().SetString("count_number_of_free_boss_play", "BossGolem:2;");
  Store().SetInt("user-coin", 75);
  MainModel::LoadConfig();
  EXPECT_TRUE(MainModel::countNumberOfFreeBossPlay.empty());
  EXPECT_EQ(MainModel::totalCoin, 75);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("count_number_of_free_boss_play"), std::string::npos) << warnings[0];
  EXPECT_EQ(Store().GetString("count_number_of_free_boss_play"), "");  // rewritten whole
}

TEST_F(MainModelTest, OnlyChangingOperationsSave) {
  MainModel::LoadConfig();
  // A save writes the whole block, so this unsaved 999 serves as a marker: the store shows 0 until
  // an operation really saves, whatever that operation changed.
  MainModel::totalCoin = 999;  // in memory only: a save would write it

  // Three calls that change nothing: a skin already owned, a weapon already in the equipped list
  // and a boss with no notice. None may save or flag a new skin.
  MainModel::BuySkin("5");
  MainModel::SaveEquipWeapons(WeaponName::VerovScythe);
  MainModel::ClearNotiBossUnlock("nobody");
  EXPECT_FALSE(MainModel::hasNewSkin);
  EXPECT_EQ(Store().GetInt("user-coin"), 0);

  MainModel::SaveEquipWeapons(WeaponName::BattleAxe);
  EXPECT_EQ(Store().GetString("equiqed-weapons"), "VerovScythe,BattleAxe");
  // Equipping a new weapon saved the block, and the coin marker went along with it.
  EXPECT_EQ(Store().GetInt("user-coin"), 999);

  MainModel::UpdateBossCollection("BossGolem");
  MainModel::ClearNotiBossUnlock("BossGolem");
  MainModel::UpdateBossCollection("BossGolem");  // already collected: the notice stays cleared
  EXPECT_EQ(MainModel::newBossUnlock, "");
  EXPECT_EQ(Store().GetString("boss-collection"), "BossGolem");

  MainModel::UpdateTotalCoin(-1500);  // a balance may go below zero
  // 999 - 1500 = -501, saved by the call itself with no separate save.
  EXPECT_EQ(Store().GetInt("user-coin"), -501);
}

// Coins save themselves, while the free boss plays and the shop counts only change memory.
// BossGolem survives because SaveAllInfo follows it; BossLord and Heart1 come after the last save
// and are gone once Restart drops the memory.
TEST_F(MainModelTest, ARestartKeepsWhatWasSavedAndLosesWhatWasNot) {
  MainModel::LoadConfig();
  MainModel::UpdateTotalCoin(120);
  MainModel::BuyWeapon("w3");
  MainModel::SetNumberOfFreeBossPlay("BossGolem", 3);
  MainModel::SaveAllInfo();
  MainModel::SetNumberOfFreeBossPlay("BossLord", 1);  // lost: no save follows
  MainModel::AddItemShopCount("Heart1", 2);
  Restart();
  MainModel::LoadConfig();
  EXPECT_EQ(MainModel::totalCoin, 120);
  // A bought weapon is added at the end, after the default one.
  EXPECT_EQ(MainModel::unlockedWeapons, (std::vector<std::string>{"w7", "w3"}));
  EXPECT_EQ(MainModel::countNumberOfFreeBossPlay.Get("BossGolem"), 3);
  EXPECT_FALSE(MainModel::countNumberOfFreeBossPlay.Contains("BossLord"));
  EXPECT_TRUE(MainModel::countAdsItemShop.empty());
  EXPECT_FALSE(MainModel::hasNewWeapon);  // not saved
}

// Progress stands at level 1, so a normal run of level 0 is a replay. The boss run that follows
// gets a fresh result, in which the replay mark is gone.
TEST_F(MainModelTest, ARunStartsFreshAndEndsTheTrial) {
  UseWorldSizes({3});
  Store().SetInt("map-level", 1);
  MainModel::LoadConfig();
  MainModel::trySkin = "9";
  MainModel::tryWeapon = "w2";
  EXPECT_EQ(MainModel::CurrentWeapon(), "w2");
  MainModel::InitGameInfo(0, 0, PlayMode::Normal);
  EXPECT_EQ(MainModel::CurrentSkin(), "5");
  EXPECT_EQ(MainModel::CurrentWeapon(), "w7");
  EXPECT_TRUE(MainModel::levelResult->isReplay);
  EXPECT_FALSE(MainModel::gameInfo->savePoint);
  EXPECT_EQ(MainModel::gameInfo->health, 3);
  MainModel::InitGameInfo(1, 0, PlayMode::Boss);
  EXPECT_FALSE(MainModel::levelResult->isReplay);
  EXPECT_EQ(MainModel::levelResult->playMode, PlayMode::Boss);
}

TEST_F(MainModelTest, TheFirstLoginOfADate) {
  const engine::DateTime now = engine::Clock::LocalNow();
  engine::DateTime lastYear = now;
  lastYear.year -= 1;
  // Last year may have no 29 February, so the day is moved back to keep the date valid.
  if (lastYear.month == 2 && lastYear.day == 29) lastYear.day = 28;

  EXPECT_FALSE(MainModel::IsFirstLoginOfDate());  // none saved: today is saved
  EXPECT_EQ(Store().GetString("last-login-time"), FormatSavedDate(now));
  EXPECT_FALSE(MainModel::IsFirstLoginOfDate());
  Store().SetString("last-login-time", FormatSavedDate(lastYear));
  // On other days the saved date has today's day and month, so a comparison that left out the year
  // would answer false here.
  EXPECT_TRUE(MainModel::IsFirstLoginOfDate());
  EXPECT_EQ(Store().GetString("last-login-time"), FormatSavedDate(lastYear));  // not updated here
  // Text in another format than FormatSavedDate writes counts as unreadable: the answer is false
  // and the key is removed, which leaves the store as if no login had been saved.
  Store().SetString("last-login-time", "2026-01-31");
  EXPECT_FALSE(MainModel::IsFirstLoginOfDate());
  EXPECT_FALSE(Store().HasKey("last-login-time"));
}

TEST_F(MainModelTest, InterstitialsOnlyAboveTheRemoteLevel) {
  UseWorldSizes({3, 3});
  RemoteConfig::levelShowInterstitial = 1;
  const struct {
    int world, level;
    bool allowed;
  } cases[] = {{0, 0, false}, {0, 1, false}, {0, 2, true}, {1, 0, true}};
  // The limit itself is not enough: with 1 configured, level 1 is refused and level 2 allowed.
  // Level 0 of the second world is allowed too, so the world counts and not just the level within
  // it.
  for (const auto& c : cases) {
    ConfigLoader::SetWorldLevel(c.world);
    ConfigLoader::SetMapLevel(c.level);
    EXPECT_EQ(MainModel::CanShowInterstitial(), c.allowed) << c.world << "/" << c.level;
  }
  // The loop leaves the progress at the second world, where the tutorial is no longer forced; it
  // is forced at the very first level.
  EXPECT_FALSE(MainModel::CheckForcePlayTutorial());
  ConfigLoader::SetWorldLevel(0);
  ConfigLoader::SetMapLevel(0);
  EXPECT_TRUE(MainModel::CheckForcePlayTutorial());
}

}  // namespace
}  // namespace game
