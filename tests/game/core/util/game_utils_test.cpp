// The shared utilities: coin amounts in either language, the depth-first child search, the time formatter,
// the routine runner that outlives its caller, and the mixed skin on the shipped hero rig.

#include "game/core/util/game_utils.h"

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/base/static_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/util/coroutine_helper.h"
#include "game/core/util/game_extension.h"
#include "support/world_fixture.h"

namespace game {
namespace {

// Engine statics are reset on both sides of each test, so a test neither inherits what ran before
// it nor passes its own leftovers on.
class UtilsTest : public WorldTest {
 protected:
  void SetUp() override { engine::ResetStaticState(); }
  void TearDown() override { engine::ResetStaticState(); }
};

TEST_F(UtilsTest, CoinAmountsAreGroupedTheWayThePlayersLanguageWritesThem) {
  // The rows sit around the grouping boundaries: 999 needs no separator, 12345 needs one and
  // 1234567 needs two. In -4500 the sign stays outside the groups.
  const struct {
    int64_t coins;
    const char* english;
    const char* vietnamese;
  } cases[] = {{0, "0", "0"},
               {999, "999", "999"},
               {12345, "12,345", "12.345"},
               {1234567, "1,234,567", "1.234.567"},
               {-4500, "-4,500", "-4.500"}};
  for (const auto& c : cases) {
    // CoinToString takes no language argument and reads this static, so it has to be set before
    // each call.
    GameUtils::systemLanguage = SystemLanguage::English;
    EXPECT_EQ(GameUtils::CoinToString(c.coins), c.english);
    GameUtils::systemLanguage = SystemLanguage::Vietnamese;
    EXPECT_EQ(GameUtils::CoinToString(c.coins), c.vietnamese);
  }
  EXPECT_EQ(GameUtils::LanguageOfLocale("vi_VN.UTF-8"), SystemLanguage::Vietnamese);
  // A language code that merely shares its first letter with "vi" must not count as Vietnamese.
  EXPECT_NE(GameUtils::LanguageOfLocale("vec_IT"), SystemLanguage::Vietnamese);
  // German has no entry of its own here and ends up with the English language string.
  EXPECT_EQ(GameUtils::GetLanguageString(GameUtils::LanguageOfLocale("de_DE")), "en-US");
}

TEST_F(UtilsTest, TimesAreTwoDigitPartsOfADay) {
  // 3725 s is 1 h 2 min 5 s, and the formats without hours or minutes drop those parts instead of
  // adding them to the next one. 90061 s is 86400 + 3661, which leaves 01:01:01.
  const struct {
    FormatTimeType type;
    int seconds;
    const char* text;
  } cases[] = {{FormatTimeType::MinSec, 3725, "02:05"},
               {FormatTimeType::HouMinSec, 3725, "01:02:05"},
               {FormatTimeType::Sec, 3725, "05"},
               {FormatTimeType::HouMinSec, 90061, "01:01:01"}};  // the whole day is dropped
  for (const auto& c : cases) EXPECT_EQ(TimeExtension::FormatTime(c.type, c.seconds), c.text) << c.seconds;
  EXPECT_EQ(TimeExtension::ToDescriptionString(FormatTimeType::MinSec), "{0:D2}:{1:D2}");
}

TEST_F(UtilsTest, TheChildSearchTestsEachChildBeforeItsOwnChildren) {
  // Two objects share the name "target": a grandchild under the first child, and a direct child
  // created after it. A depth-first search meets the grandchild first, while a breadth-first one
  // would return the direct child.
  engine::Object& root = world.CreateObject("root");
  engine::Object& first = world.CreateObject("first", &root.transform());
  engine::Object& grandchild = world.CreateObject("target", &first.transform());
  world.CreateObject("target", &root.transform());
  EXPECT_EQ(GameUtils::RecursiveFindChild(root.transform(), "target"), &grandchild.transform());
  // The object that the search starts from is not itself a candidate.
  EXPECT_EQ(GameUtils::RecursiveFindChild(root.transform(), "root"), nullptr);
}

// Endless by design, so its owner decides when it stops. It holds a reference to the counter,
// which must stay alive for as long as the routine can be resumed.
engine::Routine Count(int& ticks) {
  for (;;) {
    co_await engine::Seconds(0.1f);
    ++ticks;
  }
}

TEST_F(UtilsTest, ARunnersRoutineOutlivesItsCallerAndAChangeOfScene) {
  int ticks = 0;
  CoroutineHelper::NewCoroutine(Count(ticks));
  CoroutineHelper::NewCoroutine(Count(ticks));
  // The spelling has to match the name that the helper gives its host object. Both routines share
  // that one host, with a component for each.
  engine::Object* host = world.Find("corountine");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetComponents<CoroutineHelper>().size(), 2u);
  world.UnloadScene();
  Run(0.35f);
  // Two routines tick at about 0.1, 0.2 and 0.3 s, which makes 2 * 3 = 6. The extra 0.05 s of
  // running keeps the third tick clear of the edge.
  EXPECT_EQ(ticks, 6);
}

TEST_F(UtilsTest, TheHeroWearsItsSkinAndWeaponMixedIntoOne) {
  std::string error;
  ASSERT_TRUE(engine::Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  auto& hero = world.CreateObject("hero").AddComponent<engine::SkeletonAnimation>();
  // The content folder has to be open before this, since the rig comes from it.
  hero.rig = engine::RigLibrary::Game().Get("hero");
  ASSERT_TRUE(hero.valid());
  hero.SetAnimation(0, "idle", true);
  const int weaponSlot = hero.rig->FindSlot("weapon");
  ASSERT_GE(weaponSlot, 0);

  ASSERT_TRUE(GameExtension::SetMixSkin(hero, "5", "w1"));
  ASSERT_NE(hero.skeleton().skin(), nullptr);
  EXPECT_EQ(hero.skeleton().skin()->name(), "character-base");
  EXPECT_NE(hero.skeleton().slots()[weaponSlot].attachment, nullptr);  // shown in the same frame

  // A skin that the rig lacks is an error, and the hero keeps what it wore.
  engine::ExpectError("has no skin w99");
  const engine::Skin* before = hero.skeleton().skin();
  EXPECT_FALSE(GameExtension::SetMixSkin(hero, "5", "w99"));
  // The pointers are compared, so a failed mix has to leave the very same skin object in place and
  // not an equal copy.
  EXPECT_EQ(hero.skeleton().skin(), before);

  // A plain skin replaces the mix as a whole, so the weapon that the mix had put into the slot is
  // gone afterwards.
  ASSERT_TRUE(GameExtension::SetSkin(hero, "5", /*onInterface=*/true));
  EXPECT_EQ(hero.skeleton().skin()->name(), "new-skin");
  EXPECT_EQ(hero.skeleton().slots()[weaponSlot].attachment, nullptr);
}

}  // namespace
}  // namespace game
