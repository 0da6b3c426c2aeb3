// The boss collection on its real templates over a catalogue with two bosses: locks by the frontier, the
// list built a boss a frame, free plays by calendar day, the plays it starts, and a boss that the boss mode
// does not know.

#include "game/ui/rewards/popup_boss_collection.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/storage/key_value_store.h"
#include "game/core/state/data_key.h"
#include "game/ui/rewards/rewards_fixture.h"

namespace game {
namespace {

// Builds a catalogue of eleven levels whose last two are bosses, puts the player's frontier on the
// last one, and opens the boss list over it. That gives one unlocked boss and one locked. Free
// plays and the day's stamp live in saved state, so the tests reopen the list under a changed
// count or date to see what each opening refills. Starting a play shows in MainModel::gameInfo and
// closes the popup.
class BossCollectionTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    // Nine plain levels, the golem's (global level 9), then the bat's (10).
    GameConfigObject& bosses = world.CreateTemplate("bosses").AddComponent<GameConfigObject>();
    WorldLevelConfig& w = bosses.worlds.emplace_back();
    for (int i = 0; i < 9; ++i) w.levels.push_back({std::to_string(i), "levels/w1/" + std::to_string(i)});
    w.levels.push_back({"golem", "levels/w1/BossGolem_1"});
    w.levels.push_back({"bat", "levels/w1/BossBat_1"});
    // Each path repeats one from the level list above, which ties a boss to its place in the
    // world. The order counts too: the golem is entry 0 here, and a play of it is expected to
    // carry level 0, not its global level 9.
    bosses.bossLevels = {{"BossGolem", "levels/w1/BossGolem_1", "", ""},
                         {"BossBat", "levels/w1/BossBat_1", "", ""}};
    catalogue->config = &bosses;
    ConfigLoader::SetWorldLevel(0);
    // A frontier of 10 is past the golem at 9 but only level with the bat at 10, so exactly one
    // boss is open.
    ConfigLoader::SetMapLevel(10);
  }
  PopupBossCollection& OpenList() {
    PopupBossCollection& list = Open<PopupBossCollection>(PopupType::BossCollection);
    // The list gains one boss a frame and needs a further frame to finish, so items can be looked
    // up only after a few frames.
    Frames(0.2f);
    return list;
  }
  engine::Object& Item(PopupBossCollection& list, const std::string& boss) {
    return Under(list, "panel/list/viewport/content/" + boss);
  }
  void Reopen() {
    MainController::ClosePopup(PopupType::BossCollection);
    Frames(0.5f);
  }
};

TEST_F(BossCollectionTest, TheFrontierUnlocksTheBossesBehindIt) {
  PopupBossCollection& list = OpenList();
  ASSERT_EQ(list.bosses().size(), 2u);
  engine::Object& golem = Item(list, "BossGolem");
  engine::Object& bat = Item(list, "BossBat");
  EXPECT_TRUE(ShownAt(*golem.GetComponent<BossCollectionItem>(), "button-play"));
  EXPECT_FALSE(ShownAt(*golem.GetComponent<BossCollectionItem>(), "icon-lock"));
  EXPECT_EQ(TextOf(*golem.GetComponent<BossCollectionItem>(), "info-text"), "");
  EXPECT_FALSE(ShownAt(*bat.GetComponent<BossCollectionItem>(), "button-play"));
  EXPECT_TRUE(ShownAt(*bat.GetComponent<BossCollectionItem>(), "icon-lock"));
  // Being level with the frontier is not enough: the bat at 10 stays locked while the frontier is
  // 10, and its label names that same number.
  EXPECT_EQ(TextOf(*bat.GetComponent<BossCollectionItem>(), "info-text"), "unlock at level 10");
}

TEST_F(BossCollectionTest, TheListGrowsABossAFrameAndStampsTheDayWhenComplete) {
  // The popup is opened by hand because OpenList would run past the frames that are counted here.
  ads = &StartAds();
  Popups();
  MainController::OpenPopup(PopupType::BossCollection, false);
  Frame();
  auto* content = Popups().Find(PopupType::BossCollection)->transform().Find("panel/list/viewport/content");
  EXPECT_EQ(content->childCount(), 1);
  Frame();
  EXPECT_EQ(content->childCount(), 2);
  // Both bosses are listed, yet the day is stamped only on the third frame. A list closed halfway
  // therefore leaves the day unstamped.
  EXPECT_FALSE(engine::KeyValueStore::Game().HasKey(DataKey::LAST_LOGIN_BOSSES));
  Frame();
  EXPECT_EQ(engine::KeyValueStore::Game().GetString(DataKey::LAST_LOGIN_BOSSES), "03/10/2026");
}

TEST_F(BossCollectionTest, AFreePlayPlaysTheBossAndANewDayRefillsIt) {
  PopupBossCollection& list = OpenList();
  // The fallback of -1 tells a missing entry from a count that is really 0.
  EXPECT_EQ(MainModel::countNumberOfFreeBossPlay.Get("BossGolem", -1), 1);
  Press(*Item(list, "BossGolem").GetComponent<BossCollectionItem>(), "button-play");
  Frames(0.2f);
  ASSERT_TRUE(MainModel::gameInfo);
  EXPECT_EQ(MainModel::gameInfo->playMode, PlayMode::Boss);
  EXPECT_EQ(MainModel::gameInfo->level, 0);
  EXPECT_EQ(closed, std::vector<PopupType>{PopupType::BossCollection});

  // A win in the boss mode spends the free play: the same day offers a video instead.
  MainModel::SetNumberOfFreeBossPlay("BossGolem", 0);
  // Lets the closing popup go before the same one is asked for again.
  Frames(0.5f);
  PopupBossCollection& later = OpenList();
  engine::Object& golem = Item(later, "BossGolem");
  EXPECT_FALSE(golem.transform().Find("button-play")->object().activeSelf());
  EXPECT_TRUE(golem.transform().Find("button-play-watch-ads")->object().activeSelf());
  Press(*golem.GetComponent<BossCollectionItem>(), "button-play-watch-ads");
  WatchVideo();
  EXPECT_EQ(MainModel::gameInfo->level, 0);

  Frames(0.5f);
  // The stamp now holds the 10th and the clock says the 11th, so this opening must raise the
  // golem's count from 0 back to 1.
  SetDate("2026-03-11T09:00:00");
  PopupBossCollection& tomorrow = OpenList();
  EXPECT_EQ(MainModel::countNumberOfFreeBossPlay.Get("BossGolem", -1), 1);
  EXPECT_TRUE(Item(tomorrow, "BossGolem").transform().Find("button-play")->object().activeSelf());
}

TEST_F(BossCollectionTest, ABossThatTheBossModeLacksStartsNothing) {
  PopupBossCollection& list = OpenList();
  engine::Object& golem = Item(list, "BossGolem");
  // The clicked object's name is the key by which the boss is looked up, so renaming the item is
  // enough to ask for an unknown one.
  golem.SetName("BossNobody");
  // The error has to be announced before the click that logs it, or the log would fail the test.
  engine::ExpectError("BossNobody");
  list.ItemOnclick(golem);
  Frames(0.2f);
  EXPECT_FALSE(MainModel::gameInfo);
  EXPECT_TRUE(closed.empty());
}

TEST_F(BossCollectionTest, AnUnreadableDateIsDroppedAndCountsAsToday) {
  // Month 13 and day 45 have the right shape but name no date. The check answers false and deletes
  // the value, so it cannot be misread again.
  engine::KeyValueStore::Game().SetString(DataKey::LAST_LOGIN_BOSSES, "13/45/2026");
  EXPECT_FALSE(PopupBossCollection::IsFirstLoginOfDay());
  EXPECT_FALSE(engine::KeyValueStore::Game().HasKey(DataKey::LAST_LOGIN_BOSSES));
  // A readable earlier day is the contrasting case: only this one counts as a first login.
  engine::KeyValueStore::Game().SetString(DataKey::LAST_LOGIN_BOSSES, "03/09/2026");
  EXPECT_TRUE(PopupBossCollection::IsFirstLoginOfDay());
}

}  // namespace
}  // namespace game
