// The level catalogue: global level numbers with worlds repeating, the frontier, best stars, the debug jump
// and its guard, boss levels, and the real configuration templates.

#include "game/core/config/config_loader.h"

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/templates/library.h"
#include "game/core/config/remote_config.h"
#include "game/core/core_fixture.h"

namespace game {
namespace {

// Runs the level catalogue on small worlds set up through the fixture and checks both its answers
// and the raw strings it leaves in the store. Progress is a frontier, the next world and level to
// win, plus one comma-separated list of stars for each world. World numbers may exceed the number
// of worlds: the levels played then repeat, while stars are stored under the unwrapped number. The
// last test loads the shipped templates instead and checks that they fit what the code looks up.
class CatalogueTest : public CoreTest {};

TEST_F(CatalogueTest, GlobalLevelNumbersRunThroughRepeatingWorlds) {
  const ConfigLoader& catalogue = UseWorldSizes({10, 12, 8});
  // One pass has 10 + 12 + 8 = 30 levels. World 2, level 7 is 22 + 7 = 29, and world 4 is 30 + 10
  // = 40. World 2999 is the third world after 999 full passes: 29970 + 29 = 29999. A position
  // outside its world or beyond the 1000 passes gives 0, the same number as the very first level.
  const struct {
    int world, level, number;
  } cases[] = {
      {0, 0, 0},    {0, 9, 9},  {1, 3, 13}, {2, 7, 29},       {4, 0, 40},  // world 4 plays world 1
      {0, 10, 0},   {1, -1, 0}, {-1, 0, 0}, {2999, 7, 29999},              // the last world of the last pass
      {3000, 0, 0},                                                        // beyond the passes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(catalogue.GetFakeLevelIndex(c.level, c.world), c.number) << c.world << "/" << c.level;
  }
  // Number 0 is shown as the tutorial, so the other levels show their zero-based number without
  // adding one.
  EXPECT_EQ(ConfigLoader::GetLevelString(0, 0, "Level "), "Tutorial");
  EXPECT_EQ(ConfigLoader::GetLevelString(1, 3, "Level "), "Level 13");
}

TEST_F(CatalogueTest, WinningTheFrontierAdvancesItAndReplaysKeepTheBest) {
  ConfigLoader& catalogue = UseWorldSizes({3, 2});
  // The rows build on each other: each win is saved on top of the progress left by the rows before
  // it, so their order matters. The frontier moves only when the level won is the frontier itself,
  // and a win with 0 stars moves it too.
  const struct {
    int world, level, stars;
    MapInfo frontier;
    const char* points0;
  } steps[] = {
      {0, 0, 2, {0, 1}, "2"},   {0, 1, 1, {0, 2}, "2,1"},
      {0, 0, 1, {0, 2}, "2,1"},                              // a replay: the best stays
      {0, 0, 3, {0, 2}, "3,1"}, {0, 2, 0, {1, 0}, "3,1,0"},  // the world's last level
  };
  for (const auto& s : steps) {
    // SaveMapLevel takes the level before the world, while SavePoint takes the world first. Both
    // are plain integers, so the compiler does not notice a swap.
    catalogue.SaveMapLevel(s.level, s.world, s.stars, PlayMode::Normal);
    EXPECT_EQ((MapInfo{ConfigLoader::worldLevel(), ConfigLoader::mapLevel()}), s.frontier)
        << s.world << "/" << s.level;
    EXPECT_EQ(Store().GetString("world-point-0"), s.points0);
  }
  // World 1, level 0 is the frontier at this point, yet a win in Boss mode neither stores stars
  // nor moves it.
  catalogue.SaveMapLevel(0, 1, 3, PlayMode::Boss);
  EXPECT_FALSE(Store().HasKey("world-point-1"));
  EXPECT_EQ(ConfigLoader::mapLevel(), 0);

  ConfigLoader::SavePoint(1, 5, 2);  // beyond the list: appended, whatever the index
  ConfigLoader::SavePoint(1, 7, 1);
  EXPECT_EQ(ConfigLoader::LoadPoints(1), (std::vector<int>{2, 1}));
  // Reopening the store shows that the stars and the frontier were saved and are not just held in
  // memory.
  Restart();
  EXPECT_EQ(ConfigLoader::LoadPoints(0), (std::vector<int>{3, 1, 0}));
  EXPECT_EQ((MapInfo{ConfigLoader::worldLevel(), ConfigLoader::mapLevel()}), (MapInfo{1, 0}));
}

TEST_F(CatalogueTest, DamagedBestStarsStartAgain) {
  // One unreadable entry voids the whole list, the good 2 included, so the next save starts from
  // an empty list.
  Store().SetString("world-point-0", "2,x");
  EXPECT_TRUE(ConfigLoader::LoadPoints(0).empty());
  ConfigLoader::SavePoint(0, 0, 1);
  EXPECT_EQ(Store().GetString("world-point-0"), "1");
  EXPECT_FALSE(warnings.empty());
}

TEST_F(CatalogueTest, TheDebugJumpFillsTheStarsUpToItsWorldAndIgnoresWorldsBeyondThePasses) {
  ConfigLoader& catalogue = UseWorldSizes({3, 2});
  ConfigLoader::SavePoint(0, 0, 3);
  // World 2 repeats the three levels of world 0, so level 9 is clamped to 2. Missing entries are
  // filled with 0 for worlds 0 to 2, and the 3 stars already won stay.
  catalogue.CheatLevel(9, 2);
  EXPECT_EQ((MapInfo{ConfigLoader::worldLevel(), ConfigLoader::mapLevel()}), (MapInfo{2, 2}));
  EXPECT_EQ(Store().GetString("world-point-0"), "3,0,0");
  EXPECT_EQ(Store().GetString("world-point-1"), "0,0");
  EXPECT_EQ(Store().GetString("world-point-2"), "0,0,0");

  const std::vector<std::string> before = Store().Keys();
  // Two worlds over 1000 passes allow worlds 0 to 1999, so 2000 is the first one refused. A jump
  // fills a star list for every world up to its target, so without the guard a huge number would
  // flood the store.
  for (int world : {2000, 1 << 30, -1}) catalogue.CheatLevel(0, world);
  EXPECT_EQ(Store().Keys(), before);
  EXPECT_EQ(ConfigLoader::worldLevel(), 2);
  EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(CatalogueTest, LevelsByPositionWrapAndClamp) {
  ConfigLoader& catalogue = UseWorlds({{"a0", "a1"}, {"b0", "b1", "b2"}, {"c0"}});
  Configuration().bossLevels = {{"BossGolem", "levels/boss_golem", "", "golem-theme"}};
  // In Normal mode the world wraps, 7 % 3 = 1, and a level past the end is clamped to the last
  // one. In Boss mode the level is an index into bossLevels and is not clamped: with one entry,
  // index 1 gives none.
  const struct {
    int world, level;
    PlayMode mode;
    const char* path;  // null: none
  } cases[] = {
      {7, 0, PlayMode::Normal, "b0"},     {1, 9, PlayMode::Normal, "b2"},
      {-1, 0, PlayMode::Normal, nullptr}, {0, 0, PlayMode::Boss, "levels/boss_golem"},
      {0, 1, PlayMode::Boss, nullptr},
  };
  for (const auto& c : cases) {
    std::optional<LevelConfig> level = catalogue.GetLevel(c.world, c.level, c.mode);
    if (c.path) {
      ASSERT_TRUE(level) << c.path;
      EXPECT_EQ(level->levelPath, c.path);
    } else {
      EXPECT_FALSE(level) << c.world << "/" << c.level;
    }
  }
  EXPECT_EQ(catalogue.GetLevel(0, 0, PlayMode::Boss)->levelName, "BossGolem");
  EXPECT_EQ(catalogue.GetWorldIndex(catalogue.GetWorldByLevelName("level-c0")), 2);
  EXPECT_EQ(catalogue.GetLevelIndexByName("level-b2", 1), 2);

  // With no progress saved the current level is a0, and its entry in testLevels replaces the path.
  RemoteConfig::testLevels["a0"] = "levels/test";
  EXPECT_EQ(catalogue.GetCurrentLevel(), "levels/test");
}

TEST_F(CatalogueTest, BossNamesKeepTheirCase) {
  // The name runs from "boss", in either case, to the next underscore or the end of the path. So
  // World1_Boss_Golem gives just "Boss", without the Golem.
  const struct {
    const char* path;
    const char* boss;
  } cases[] = {
      {"World1_Boss_Golem", "Boss"},
      {"w2_BossGolem_x", "BossGolem"},
      {"levels/world3/bossLord", "bossLord"},
      {"levels/world1/02", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConfigLoader::GetBossName(c.path), c.boss) << c.path;
    // A non-empty expected name stands for a boss level.
    EXPECT_EQ(ConfigLoader::IsBossLevel(c.path), *c.boss != 0) << c.path;
  }
  EXPECT_TRUE(ConfigLoader::IsBonusLevel("w1_BONUS_cave"));
  EXPECT_TRUE(ConfigLoader::IsSkinLevel("w1_skinShop"));
}

TEST_F(CatalogueTest, BossesInLevelOrderAndTheProgressStrip) {
  ConfigLoader& catalogue = UseWorlds({{"p0", "w_bossX_1", "p2"}, {"w_bossX_2", "p4", "w_bossY"}});
  const std::vector<BossInfo> bosses = catalogue.GetAllBoss();
  // The rows are indexed below, so a wrong size has to end the test here.
  ASSERT_EQ(bosses.size(), 2u);
  EXPECT_EQ(bosses[0].bossName, "bossX");
  EXPECT_EQ(bosses[0].unlockLevel, 1);
  EXPECT_EQ(bosses[1].bossName, "bossY");
  // This is not the global level number: w_bossY is level 3 + 2 = 5 by GetFakeLevelIndex, but
  // repeat levels of a known boss are left out of the count, which gives 4.
  EXPECT_EQ(bosses[1].unlockLevel, 4);  // the second level of boss X does not count

  EXPECT_EQ(catalogue.GetNextBossLevel(0, 2), (MapInfo{1, 0}));
  EXPECT_EQ(catalogue.GetNextBossLevel(3, 1), (MapInfo{1, 2}));  // world 3 plays world 1
  EXPECT_EQ(catalogue.GetBeginLevelProgress(0, 0), (MapInfo{0, 0}));
  EXPECT_EQ(catalogue.GetBeginLevelProgress(1, 1), (MapInfo{1, 1}));  // just after the boss level before
  EXPECT_EQ(catalogue.GetBeginLevelProgress(0, 2), (MapInfo{0, 2}));

  // The reference taken above stays in use, so UseWorlds has to change the same catalogue and not
  // make another.
  UseWorlds({{"p0", "p1", "p2", "p3"}});
  EXPECT_EQ(catalogue.GetBeginLevelProgress(0, 3), (MapInfo{0, 0}));  // no boss level before it
  EXPECT_FALSE(catalogue.GetNextBossLevel(0, 0));
}

TEST_F(CatalogueTest, MusicByWorldAndMode) {
  ConfigLoader& catalogue = UseWorldSizes({1, 1});
  // The three names are the in-level, home and boss music. The home music hangs on the first of
  // them: world 0 has in-level music, so its empty home name is returned as it is, while world 1
  // has none and gets the default although a home name is set.
  Configuration().worlds[0].musics = {"dusk", "", "dusk-boss"};
  Configuration().worlds[1].musics = {"", "caves-home", ""};
  Configuration().bossLevels = {{"BossGolem", "levels/boss_golem", "", "golem-theme"}};
  EXPECT_EQ(catalogue.GetBackgroundMusic(2, "default"), "dusk");
  EXPECT_EQ(catalogue.GetHomeMusicByWorld(0, "default"), "");  // in-level music set, home music not
  EXPECT_EQ(catalogue.GetHomeMusicByWorld(1, "default"), "default");
  EXPECT_EQ(catalogue.GetBossMusicByMode(0, 0, "default", PlayMode::Normal), "dusk-boss");
  EXPECT_EQ(catalogue.GetBossMusicByMode(1, 0, "default", PlayMode::Boss), "golem-theme");
  EXPECT_EQ(catalogue.GetBossMusicByMode(1, 0, "default", PlayMode::Normal), "default");
}

TEST_F(CatalogueTest, PlayModeListsChangeOnlyWhenTheyMust) {
  // Modes are stored by name in the order they were first added, and adding one again changes
  // nothing.
  ConfigLoader::SavePlayedModes(PlayMode::Normal, true);
  ConfigLoader::SavePlayedModes(PlayMode::Normal, true);
  ConfigLoader::SavePlayedModes(PlayMode::Boss, true);
  EXPECT_EQ(Store().GetString("mode-played"), "Normal,Boss");
  ConfigLoader::SavePlayedModes(PlayMode::Normal, false);
  EXPECT_EQ(ConfigLoader::LoadPlayedModes(), std::vector<PlayMode>{PlayMode::Boss});
  ConfigLoader::SaveIntroducedModes(PlayMode::Boss);
  ConfigLoader::SaveIntroducedModes(PlayMode::Boss);
  EXPECT_EQ(Store().GetString("mode-introduced"), "Boss");
}

TEST_F(CatalogueTest, TheFirstCatalogueIsTheOne) {
  ConfigLoader& first = Catalogue();
  ConfigLoader& second = world.CreateObject("second").AddComponent<ConfigLoader>();
  EXPECT_EQ(ConfigLoader::instance.get(), &first);
  // Both components exist at once, so the check on instance shows that the later one did not take
  // it over.
  EXPECT_NE(&first, &second);
  EXPECT_TRUE(first.object().persistent);
}

TEST_F(CatalogueTest, TheRealConfigurationHoldsTheFirstWorldAndTheSixStats) {
  std::string error;
  ASSERT_TRUE(engine::Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  engine::TemplateLibrary library(world, engine::Content::Game());
  engine::Object* loaderTemplate = library.Get("services/config-loader");
  ASSERT_NE(loaderTemplate, nullptr);
  ConfigLoader& loader = *world.Instantiate(*loaderTemplate).GetComponent<ConfigLoader>();
  EXPECT_EQ(ConfigLoader::instance.get(), &loader);
  ASSERT_TRUE(loader.configAsset);
  // The test itself points the live fields at the instantiated assets, and does so before worlds()
  // and the lookups are used.
  loader.config = loader.configAsset;
  loader.upgradeConfig = loader.statsUpgradeConfigAsset;

  ASSERT_FALSE(loader.worlds().empty());
  ASSERT_EQ(loader.worlds()[0].levels.size(), 3u);
  EXPECT_EQ(loader.GetFakeLevelIndex(2, 0), 2);
  for (const char* stat : {"Damage", "Max HP", "Armor", "Coin Bonus", "Critical Rate", "Critical Damage"}) {
    EXPECT_TRUE(loader.upgradeConfig->GetStatsDataByName(stat)) << stat;
  }
  // Weapon n must carry skin w(n + 1), from 0 with w1 to 11 with w12. GetWeapon falls back to the
  // first row, so a missing weapon would not come back as null; it shows up here as w1 in the
  // wrong place.
  for (int n = 0; n < 12; ++n) {
    const WeaponConfig* weapon = loader.config->GetWeapon(static_cast<WeaponName>(n));
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->weaponSkinName, "w" + std::to_string(n + 1));
  }
  EXPECT_TRUE(loader.shopIngameConfigAsset);
  EXPECT_TRUE(loader.shopConfigAsset);
  EXPECT_FALSE(loader.buttonStyleConfigAsset->styles.empty());
}

}  // namespace
}  // namespace game
