// The text forms of saved lists and maps: what the writers produce, what the readers make of it, and which
// texts they refuse.

#include "game/core/util/saved_text.h"

#include <gtest/gtest.h>

#include "game/core/core_fixture.h"
#include "game/core/state/saved_values.h"

namespace game {
namespace {

using Ext = PlayerPrefsExtension;

TEST(SavedTextTest, ListsKeepEmptyItems) {
  // Each row is checked in both directions. A text with n commas holds n + 1 items, so "," gives
  // two empty ones and the empty text gives one.
  const struct {
    const char* text;
    std::vector<std::string> items;
  } cases[] = {
      {"", {""}}, {"a", {"a"}}, {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {",", {"", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ext::ParseList(c.text), c.items) << c.text;
    EXPECT_EQ(Ext::FormatList(c.items), c.text) << c.text;
  }
  EXPECT_EQ(Ext::FormatList({}), "");  // and reads back as one empty item
}

TEST(SavedTextTest, MapsKeepTheirOrderAndRefuseDamage) {
  // The keys are set out of alphabetical order to show that the text follows insertion and not
  // sorting. The empty key is legal and is written as nothing before its colon.
  TextIntMap map;
  map.Set("b", 2);
  map.Set("a", 1);
  map.Set("", -3);
  EXPECT_EQ(Ext::FormatDictionary(map), "b:2;a:1;:-3");
  EXPECT_EQ(Ext::ParseDictionary("b:2;a:1;:-3"), map);
  EXPECT_EQ(Ext::FormatDictionary({}), "");
  // An empty text is a valid empty map, which differs from the refusals below, where no map comes
  // back at all.
  EXPECT_TRUE(Ext::ParseDictionary("")->empty());

  // In order: a trailing separator that leaves an empty entry, a missing colon, a value that is no
  // number, a repeated key, a number beyond a 32-bit int, and nothing but a separator. One bad
  // entry refuses the whole text.
  for (const char* damaged : {"a:1;", "a", "a:x", "a:1;a:2", "a:99999999999", ";"}) {
    EXPECT_FALSE(Ext::ParseDictionary(damaged)) << damaged;
  }
}

TEST(SavedTextTest, TuplesListsOfNumbersAndGroups) {
  // Unlike a map, a tuple list may repeat a key, so both "a" entries survive the round trip.
  EXPECT_EQ(Ext::FormatTupleList({{"a", 1}, {"a", 2}}), "a:1;a:2");
  EXPECT_EQ(*Ext::ParseTupleList("a:1;a:2"), (Ext::TupleList{{"a", 1}, {"a", 2}}));
  EXPECT_FALSE(Ext::ParseTupleList("a:1;b"));

  Ext::ListMap lists;
  // The numbers of one list are joined by dashes, because the colon and the semicolon already
  // divide keys and entries.
  lists.Set("a", {1, 2});
  lists.Set("b", {3});
  EXPECT_EQ(Ext::FormatDictionaryValueListInt(lists), "a:1-2;b:3");
  EXPECT_EQ(*Ext::ParseDictionaryValueListInt("a:1-2;b:3"), lists);
  EXPECT_FALSE(Ext::ParseDictionaryValueListInt("a:"));  // a list needs a number

  // Here a semicolon ends each pair, the last one included, while a slash stands between groups. A
  // group without pairs is just its number and the bar, as in "4|".
  const Ext::GroupList groups{{3, {{"x", 1}, {"y", 2}}}, {4, {}}};
  EXPECT_EQ(Ext::FormatTupleForAutoGen(groups), "3|x:1;y:2;/4|");
  EXPECT_EQ(*Ext::ParseTupleForAutoGen("3|x:1;y:2;/4|"), groups);
  EXPECT_TRUE(Ext::ParseTupleForAutoGen("")->empty());
  // The bar is required even for an empty group, and a pair still needs its colon.
  EXPECT_FALSE(Ext::ParseTupleForAutoGen("3"));
  EXPECT_FALSE(Ext::ParseTupleForAutoGen("3|x;"));
}

// These tests need the saved store and a restart, which the plain text tests above do without.
class SavedKeysTest : public CoreTest {};

TEST_F(SavedKeysTest, WritersGoThroughTheStoreAndAMissingMapWritesNothing) {
  TextIntMap map;
  map.Set("a", 1);
  Ext::SetDictionary("m", &map);
  EXPECT_EQ(Store().GetString("m"), "a:1");
  // A null map is a no-op and does not erase the key, so the earlier text must still be there.
  Ext::SetDictionary("m", nullptr);
  EXPECT_EQ(Store().GetString("m"), "a:1");
  // The default is given as text and goes through the same parser as a saved value: "" becomes an
  // empty map and "5" a list of one item.
  EXPECT_TRUE(Ext::GetDictionary("missing", "")->empty());
  EXPECT_EQ(Ext::GetListString("missing", "5"), std::vector<std::string>{"5"});
}

TEST_F(SavedKeysTest, TypedKeysAndTheirDefaults) {
  // With nothing saved, the list is not empty but holds the single entry -1.
  EXPECT_EQ(PlayerPrefController::GetSoldOutHeartList(), std::vector<int>{-1});
  PlayerPrefController::SetSoldOutHeartList({-1, 2});
  EXPECT_EQ(Store().GetString("sold-out-heart"), "-1,2");
  EXPECT_EQ(PlayerPrefController::GetSoldOutHeartList(), (std::vector<int>{-1, 2}));
  // Written straight to the store, because the typed setter takes ints and could not produce an
  // empty item.
  Store().SetString("sold-out-booster", "1,,2");
  EXPECT_FALSE(PlayerPrefController::GetSoldOutList());  // an empty item does not parse

  EXPECT_EQ(PlayerPrefController::GetGotUniqueSkin(), std::vector<std::string>{"-1"});
  PlayerPrefController::SetBoosterAmount(BoosterType::TrailIce, 4);
  // The key is the enumerator's own name, so renaming the enumerator would lose the saved amounts.
  EXPECT_EQ(Store().GetInt("TrailIce"), 4);
  PlayerPrefController::SetAdsWatchedKeepCombo("knight", 2);
  EXPECT_EQ(Store().GetInt("combo-knight"), 2);
  PlayerPrefController::SetHistoryLevel(3, {120, 2});
  EXPECT_EQ(PlayerPrefController::GetHistoryLevel(3), std::make_pair(120, 2));
  // The pair is split over separate keys, and its second number is stored under this one.
  EXPECT_EQ(Store().GetInt("history-star-3"), 2);
}

TEST_F(SavedKeysTest, APlayedCutsceneIsAddedOnce) {
  EXPECT_TRUE(PlayerPrefController::GetAllPlayedCutscene().empty());
  PlayerPrefController::SaveAllPlayedCutscene("intro");
  PlayerPrefController::SaveAllPlayedCutscene("gate");
  // The repeat leaves the text as it was: the first appearance fixes the position and no second
  // entry is added.
  PlayerPrefController::SaveAllPlayedCutscene("intro");
  EXPECT_EQ(Store().GetString("played-cutscene"), "intro,gate");
  // The list is read again after a restart, so it has to come from what was saved.
  Restart();
  EXPECT_EQ(PlayerPrefController::GetAllPlayedCutscene(), (std::vector<std::string>{"intro", "gate"}));
}

}  // namespace
}  // namespace game
