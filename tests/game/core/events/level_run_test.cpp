// A level run played through the hubs on the real store: start, pickups, checkpoint, death and revival, the
// win in both play modes with what it credits and saves, the fail, the skip, the home button, and a restart
// of the application that keeps it all.

#include <gtest/gtest.h>

#include <memory>

#include "game/core/config/remote_config.h"
#include "game/core/events/hubs_fixture.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// Adds the steps that several runs share: a death, the furthest level reached, and the search
// through what was tracked.
class LevelRunTest : public HubsTest {
 protected:
  // The hit alone does not finish a death here: the restart request that follows decides between
  // revival, a fresh run and the popup. A revival then still needs BuffHeart and DoRevival, which
  // the tests call themselves.
  void Die(int damage) {
    auto hit = std::make_shared<DamageDealerInfo>();
    hit->damage = damage;
    STGameController::HitPlayer(hit);
    GameController::RestartLevel();
  }
  // Call it after a restart of the application, which resets static state, and before the run
  // starts, since the run is judged against it. Both indices count from zero.
  void SetFrontier(MapInfo frontier) {
    ConfigLoader::SetWorldLevel(frontier.world);
    ConfigLoader::SetMapLevel(frontier.level);
  }
  MapInfo Frontier() const { return {ConfigLoader::worldLevel(), ConfigLoader::mapLevel()}; }
  // Hides the fixture's Run that advances time, so the tests of this class move the clock through
  // Step and Drain. It needs a current run.
  MapInfo Run() const { return {MainModel::gameInfo->world, MainModel::gameInfo->level}; }
  // Looks through all calls since the last boot, which starts an empty log. Tracking is queued, so
  // drain before asking.
  bool Tracked(std::string_view name) const {
    for (const AnalyticsLog::Call& c : analytics.analytics) {
      if (c.name == name) return true;
    }
    return false;
  }
};

TEST_F(LevelRunTest, ARunIsCreditedAndSavedAndSurvivesARestart) {
  UpgradeModel::UpgradeStats("Coin Bonus");  // level 1 at rate 0.1: the level's coins raised by a tenth
  Note(MainController::openSceneEvent, "open");
  Note(GameController::updateHealthEvent, "health");
  Note(GameController::loadMapEvent, "load");
  Note(GameController::updateTreasureKeyEvent, "treasure");
  Note(GameController::updateHeartEvent, "hearts");
  Note(GameController::initUIEvent, "stars placed");
  Note(GameController::updatePointEvent, "stars left");
  Note(GameController::levelLoadedEvent, "loaded");
  Note(MainController::updateHeartEvent, "menu hearts");
  Note(GameController::readyEvent, "ready");
  // Noted only to show that it stays silent: this run is at the very first level, where Ready
  // raises no progress event.
  Note(GameController::showProgressLevelEvent, "progress");

  MainController::PlayGame(0, 0, PlayMode::Normal);
  GameController::Init();
  // The level does not exist yet at this point. The fixture posts the loading for the next step,
  // so the treasure and heart events come right after "load" and the star events only after Step.
  EXPECT_EQ(Journal(), (Lines{"open Game", "health 3", "load", "treasure 0 none 0", "hearts 3 none"}));
  Step();  // the level loads
  GameController::Ready();
  // The fixture builds four stars and switches one off, so 3 are counted.
  EXPECT_EQ(Journal(), (Lines{"stars placed 3", "stars left 3 none 0", "loaded", "menu hearts 3", "ready"}));
  GameController::ReadyPlay();

  for (int i = 0; i < 10; ++i) GameController::UpdateCoin(1);
  GameController::UpdatePoint(1, glm::vec3(2, 1, 0), 1);
  GameController::UpdatePoint(1, std::nullopt, -1);
  EXPECT_EQ(Journal(), (Lines{"stars left 2 (2, 1, 0) 1", "stars left 1 none -1"}));
  Note(GameController::keyActiveEvent, "key flies");
  // Leaves no trace in the journal; only the call after the pickup lets the key fly.
  GameController::ActiveKey("gate", {9, 1});  // not held yet
  GameController::PickupKey("gate");
  GameController::ActiveKey("gate", {9, 1});
  EXPECT_EQ(Journal(), (Lines{"key flies gate (9, 1)"}));

  // A checkpoint, a death and the revival there.
  Note(GameController::stopPlayerEvent, "stop");
  Note(GameController::activeInputEvent, "input");
  Note(GameController::updateRevivalCameraEvent, "camera");
  Note(GameController::buffHeartEvent, "heart flies");
  Note(GameController::loadSavePointEvent, "revived at");
  GameController::SavePoint({4, 2});
  // Brings the three-heart health down to 1, so that the revival's return to 3 can be seen. The
  // journal is then emptied to leave only the events of the death.
  GameController::UpdateHealth(-2);
  Journal();
  Die(200);
  // Subscribed after the death, so its line below belongs to DoRevival.
  Note(STGameController::updatePlayerImmunityEvent, "immune");
  EXPECT_EQ(Journal(), (Lines{"stop false", "menu hearts 2", "input true", "health 3", "camera (4, 2, 0)"}));
  GameController::BuffHeart();
  GameController::DoRevival();
  EXPECT_EQ(Journal(), (Lines{"heart flies (4, 2)", "revived at (4, 2)", "immune true false"}));
  EXPECT_EQ(STGameModel::m_hp, 200);

  // The win: a first win at global level 0 chains into the next level.
  Note(GameController::quitEvent, "quit");
  // Subscribed after the note on the same event, so its line follows "quit" in the journal. It
  // looks into the queue while the quit is still being raised; the completion is seen among the
  // tracked names only after the drain further down.
  GameController::quitEvent.Add([this](QuitGameReason, bool) {  // the completion is tracked after the quit
    bool queued = false;
    for (const auto& entry : TrackingManager::m_firebaseQueue) queued |= entry.name == "COMPLETE_LEVEL";
    journal.push_back("completion queued " + Text(queued));
  });
  GameController::Finish({30, 1, 0}, {32, 1, 5});
  GameController::CompleteLevel();
  EXPECT_EQ(Journal(), (Lines{"stop true", "quit Restart false", "completion queued false"}));
  EXPECT_EQ(MainModel::totalCoin, 55);  // 10 coins, 11 with the bonus, 5 each
  EXPECT_EQ(MainModel::totalStar, 2);
  EXPECT_EQ((MapInfo{Run()}), (MapInfo{0, 1}));  // the next run is ready at the new frontier
  // The finished result has already been replaced by that of the next run.
  EXPECT_FALSE(MainModel::levelResult->isComplete);
  Drain();
  // The start appears once although a second run is prepared: that run has not been started.
  EXPECT_EQ(analytics.AnalyticsNames(),
            (Lines{"LEVEL_START_0", "LEVEL_START", "COMPLETE_LEVEL_0", "COMPLETE_LEVEL"}));
  EXPECT_EQ(analytics.social, (Lines{"COMPLETE_LEVEL_0"}));

  RestartApplication();
  EXPECT_EQ(MainModel::totalCoin, 55);
  EXPECT_EQ(MainModel::totalStar, 2);
  EXPECT_EQ(MainModel::totalHeart, 2);
  EXPECT_EQ(Frontier(), (MapInfo{0, 1}));
  // One entry for each level passed in world 0, holding the 2 stars just won.
  EXPECT_EQ(ConfigLoader::LoadPoints(0), (std::vector<int>{2}));
  EXPECT_EQ(UpgradeModel::GetStatLevelByStatName("Coin Bonus"), 1);
}

// The first world has three levels, so the pairs {0, 0}, {0, 1}, {0, 2} and {1, 0} are global
// levels 0 to 3. First wins at 0 and 1 go straight on with a Restart, while the one at 2 ends in a
// Win and moves the frontier into the next world. A replay pays coins and stars here but neither
// moves the frontier nor tracks a completion.
TEST_F(LevelRunTest, AWinChainsIntoTheNextLevelBelowTheRemoteNumberAndSavesItsProgress) {
  const struct {
    const char* what;
    MapInfo frontier, play;
    QuitGameReason reason;
    MapInfo frontierAfter;
    bool tracked;
    const char* boss;
  } cases[] = {
      {"global level 0", {0, 0}, {0, 0}, QuitGameReason::Restart, {0, 1}, true, ""},
      {"global level 1", {0, 1}, {0, 1}, QuitGameReason::Restart, {0, 2}, true, ""},
      {"the boss level at 2", {0, 2}, {0, 2}, QuitGameReason::Win, {1, 0}, true, "BossGolem"},
      {"a replay", {1, 1}, {0, 0}, QuitGameReason::Win, {1, 1}, false, ""},
      {"a replayed boss level", {1, 1}, {0, 2}, QuitGameReason::Win, {1, 1}, false, "BossGolem"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The store is emptied before the restart, so that the boot reads no progress of the case
    // before. The frontier can be set only afterwards, as the restart resets it.
    Store().DeleteAll();
    RestartApplication();
    SetFrontier(c.frontier);
    UpgradeModel::UpgradeStats("Coin Bonus");
    StartLevel(c.play.world, c.play.level);
    for (int i = 0; i < 7; ++i) GameController::UpdateCoin(1);
    GameController::UpdatePoint(1, std::nullopt, 0);
    std::optional<QuitGameReason> reason;
    std::optional<LevelResult> atQuit;
    // The result is copied while the event is raised, because a win that chains on replaces it
    // with the next run's before CompleteLevel returns.
    GameController::quitEvent.Add([&](QuitGameReason r, bool) {
      reason = r;
      atQuit = MainModel::levelResult;
    });

    GameController::CompleteLevel();
    EXPECT_EQ(reason, c.reason);
    // Only for a Win, where the completed run is still the current one and must not pay twice.
    // After a Restart the same call would complete the new run instead.
    if (c.reason == QuitGameReason::Win) GameController::CompleteLevel();  // the same run again: nothing
    EXPECT_EQ(MainModel::totalCoin, 40);  // 7 coins raised to 7.7, taken up to 8, 5 each
    EXPECT_EQ(MainModel::totalStar, 1);
    EXPECT_EQ(Frontier(), c.frontierAfter);
    if (c.reason == QuitGameReason::Win) {
      const LevelResult& result = *atQuit;
      EXPECT_TRUE(result.isComplete);
      EXPECT_EQ(result.coin, 8);
      EXPECT_EQ(result.oldCoin, 0);
      EXPECT_EQ((MapInfo{result.worldLevel, result.mapLevel}), c.play);
      // The raised and rounded coins are written back to the run, replacing the 7 picked up.
      EXPECT_EQ(MainModel::gameInfo->levelCoin, 8);
    } else {
      EXPECT_EQ(Run(), c.frontierAfter);
      EXPECT_FALSE(atQuit->isReplay);
    }
    // A boss level adds its boss even when it is replayed, as the collection starts empty in each
    // case.
    EXPECT_EQ(MainModel::bossCollection, c.boss[0] ? Lines{c.boss} : Lines{});
    EXPECT_EQ(MainModel::newBossUnlock, c.boss);
    Drain();
    EXPECT_EQ(Tracked("COMPLETE_LEVEL"), c.tracked);
    // Checks the same totals once more from the store alone, without an explicit save in between.
    RestartApplication();
    EXPECT_EQ(MainModel::totalCoin, 40);
    EXPECT_EQ(Frontier(), c.frontierAfter);
    EXPECT_EQ(MainModel::bossCollection, c.boss[0] ? Lines{c.boss} : Lines{});
  }
}

TEST_F(LevelRunTest, ABossFightCountsDownItsFreePlaysAndCreditsOnlyCoins) {
  // The second row shows the lower bound: with no free plays left the count stays at 0 and does
  // not turn negative.
  const struct { int freePlays, left; } cases[] = {{3, 2}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freePlays);
    Store().DeleteAll();
    // Every pass adds its notes anew and expects single lines, so the restart must also drop the
    // subscribers of the pass before.
    RestartApplication();
    UpgradeModel::UpgradeStats("Coin Bonus");
    MainModel::SetNumberOfFreeBossPlay("BossGolem", c.freePlays);
    Note(GameController::quitEvent, "quit");
    Note(GameController::updateScoreEvent, "score");
    Note(GameController::updatePointEvent, "stars left");
    StartLevel(0, 0, PlayMode::Boss);
    // In boss mode the level index selects from the boss list, whose first entry is this path; in
    // normal mode 0/0 would be "levels/w1/first".
    EXPECT_EQ(MainModel::gameInfo->levelPath, kBossPath);
    for (int i = 0; i < 10; ++i) GameController::UpdateCoin(1);
    GameController::UpdatePoint(1, std::nullopt, 0);  // a boss's award: no score in this mode
    GameController::CompleteLevel();
    // The star still lowers the number left from 3 to 2, but no "score" line appears.
    EXPECT_EQ(Journal(), (Lines{"stars left 3 none 0", "stars left 2 none 0", "quit Win false"}));
    // The upgrade counts in boss mode too: 10 coins become 11, at 5 each. The star, the frontier
    // and the boss collection bring nothing.
    EXPECT_EQ(MainModel::totalCoin, 55);
    EXPECT_EQ(MainModel::totalStar, 0);
    EXPECT_EQ(Frontier(), (MapInfo{0, 0}));
    EXPECT_TRUE(MainModel::bossCollection.empty());
    EXPECT_EQ(MainModel::countNumberOfFreeBossPlay.Get("BossGolem"), c.left);
    Drain();
    ASSERT_TRUE(Tracked("COMPLETE_BOSS_LEVEL"));
    EXPECT_EQ(analytics.analytics.back().parameters, (std::vector<TrackingParameter>{{"game_level", 0}}));
    EXPECT_FALSE(Tracked("LEVEL_START"));

    MainModel::SaveAllInfo();  // the free plays reach the store with the next save, at the latest at quit
    RestartApplication();
    EXPECT_EQ(MainModel::totalCoin, 55);
    EXPECT_EQ(MainModel::countNumberOfFreeBossPlay.Get("BossGolem"), c.left);
  }
}

// The cases differ in hearts, checkpoint and damage. A heart is spent whenever one is left; the
// checkpoint then decides between a revival and a fresh run. Without a heart the revive popup
// opens, even though there is a checkpoint.
TEST_F(LevelRunTest, ADeathSpendsAHeartAndRevivesAtTheCheckpointOrRestartsTheLevel) {
  const struct {
    const char* what;
    int hearts;
    bool checkpoint;
    // Tells adding from setting: a hit of 200 leaves 0 and one of 500 leaves -1, and the revival
    // adds 200 to either, giving 200 or 199.
    int damage;
    int heartsAfter;
    Lines events;
    int hpAfter;
  } cases[] = {
      {"dead at 0",
       2,
       true,
       200,
       1,
       {"input true", "camera (4, 2, 0)", "heart flies (4, 2)", "revived at (4, 2)"},
       200},
      {"dead at -1: one point short",
       2,
       true,
       500,
       1,
       {"input true", "camera (4, 2, 0)", "heart flies (4, 2)", "revived at (4, 2)"},
       199},
      {"no checkpoint", 2, false, 200, 1, {"quit Restart false"}, 0},
      {"no heart left", 0, true, 200, 0, {"popup ReviveStick true"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    RestartApplication();
    // The call takes a difference, not a total: from 3 hearts, a case with 2 passes -1.
    MainController::UpdateHeart(c.hearts - MainModel::totalHeart);
    // The second level, so that the restart without a checkpoint can be told from a fall back to
    // the first.
    StartLevel(0, 1);
    // Coins, a key and lowered health mark this run: they show below whether it went on or was
    // replaced by a fresh one.
    GameController::UpdateCoin(3);
    GameController::PickupKey("gate");
    GameController::UpdateHealth(-2);
    if (c.checkpoint) GameController::SavePoint({4, 2});
    // Subscribed after the preparation, so the journal holds only what the death and the revival
    // raise.
    Note(GameController::activeInputEvent, "input");
    Note(GameController::updateRevivalCameraEvent, "camera");
    Note(GameController::buffHeartEvent, "heart flies");
    Note(GameController::loadSavePointEvent, "revived at");
    Note(GameController::quitEvent, "quit");
    Note(MainController::openPopupEvent, "popup");

    Die(c.damage);
    // Runs without a checkpoint too, where both calls must add nothing after the quit.
    if (c.hearts > 0) {  // what the camera and the heart's fly-in then call
      GameController::BuffHeart();
      GameController::DoRevival();
    }
    EXPECT_EQ(Journal(), c.events);
    EXPECT_EQ(MainModel::totalHeart, c.heartsAfter);
    // Read without a restart or an explicit save: the spent heart must already be in the store.
    EXPECT_EQ(Store().GetInt("user-heart"), c.heartsAfter);
    EXPECT_EQ(STGameModel::m_hp, c.hpAfter);
    if (c.checkpoint && c.hearts > 0) {
      EXPECT_TRUE(STGameModel::immunity);
      EXPECT_EQ(MainModel::gameInfo->health, 3);
      EXPECT_EQ(MainModel::gameInfo->levelCoin, 3);  // the run goes on
    }
    if (!c.checkpoint) {  // a fresh run of the same level
      EXPECT_EQ(Run(), (MapInfo{0, 1}));
      EXPECT_EQ(MainModel::gameInfo->levelCoin, 0);
      EXPECT_TRUE(MainModel::gameInfo->keys.empty());
    }
    if (c.hearts == 0) {  // the revive popup's rewarded video brings the hero back without a heart
      // Takes the same way to the checkpoint as a paid revival, input first and then the camera,
      // but leaves the hearts at 0.
      GameController::Revive();
      EXPECT_EQ(Journal(), (Lines{"input true", "camera (4, 2, 0)"}));
      EXPECT_EQ(MainModel::totalHeart, 0);
    }
  }
}

// Quitting drops the result but keeps the run and its checkpoint. Everything that would write to
// the result must cope with its absence, because the level's objects can still report stars,
// readiness, a win or a fail.
TEST_F(LevelRunTest, AfterTheHomeButtonTheLevelRunsOnWithoutAResult) {
  StartLevel(0, 0);
  GameController::UpdateCoin(4);
  GameController::SavePoint({1, 3});
  Note(GameController::quitEvent, "quit");
  GameController::QuitLevel();
  EXPECT_EQ(Journal(), (Lines{"quit Back true"}));
  EXPECT_FALSE(MainModel::levelResult);

  Note(GameController::updatePointEvent, "stars left");
  Note(GameController::initUIEvent, "stars placed");
  Note(GameController::levelLoadedEvent, "loaded");
  Note(GameController::updateRevivalCameraEvent, "camera");
  GameController::UpdatePoint(1, std::nullopt, 0);
  GameController::LevelReady();
  GameController::CompleteLevel();
  GameController::FailLevel();
  // No second quit either, although that event is still noted from above.
  EXPECT_EQ(Journal(), Lines{});
  EXPECT_EQ(MainModel::totalCoin, 0);
  EXPECT_EQ(Frontier(), (MapInfo{0, 0}));
  EXPECT_FALSE(MainModel::levelResult);

  // The checkpoint of the abandoned run is still used, so the camera goes back to it.
  GameController::RestartLevel();  // a death now costs no heart
  EXPECT_EQ(Journal(), (Lines{"camera (1, 3, 0)"}));
  EXPECT_EQ(MainModel::totalHeart, 3);
  Drain();
  EXPECT_FALSE(Tracked("FAIL_LEVEL"));
  EXPECT_FALSE(Tracked("COMPLETE_LEVEL"));
}

// Both steps depend on a saved checkpoint. Without one they must leave the hit points and the
// immunity alone, not just skip their own events.
TEST_F(LevelRunTest, WithoutACheckpointTheRevivalStepsDoNothing) {
  StartLevel(0, 0);
  Note(GameController::buffHeartEvent, "heart flies");
  Note(GameController::loadSavePointEvent, "revived at");
  Note(STGameController::updatePlayerHpEvent, "hp");
  GameController::BuffHeart();
  GameController::DoRevival();
  EXPECT_EQ(Journal(), Lines{});
  EXPECT_FALSE(STGameModel::immunity);
}

TEST_F(LevelRunTest, AFailRecordsTheRunAndIsTrackedInNormalModeOnly) {
  for (PlayMode mode : {PlayMode::Normal, PlayMode::Boss}) {
    SCOPED_TRACE(EnumName(mode));
    Store().DeleteAll();
    RestartApplication();
    // This one changes the player's total, while the call of the same name on GameController below
    // adds to the run. The fail reports 30 as the old total and discards the 6.
    MainController::UpdateCoin(30);
    StartLevel(1, 0, mode);
    GameController::UpdateCoin(6);
    GameController::FailLevel();
    const LevelResult& result = *MainModel::levelResult;
    EXPECT_FALSE(result.isComplete);
    EXPECT_EQ(result.coin, 0);
    EXPECT_EQ(result.oldCoin, 30);
    EXPECT_EQ((MapInfo{result.worldLevel, result.mapLevel}), (MapInfo{1, 0}));
    EXPECT_EQ(MainModel::totalCoin, 30);
    Drain();
    EXPECT_EQ(Tracked("FAIL_LEVEL"), mode == PlayMode::Normal);
    if (mode == PlayMode::Normal) {
      // World 1, level 0 is tracked as 3, after the three levels of the first world.
      EXPECT_EQ(analytics.analytics.back().parameters, (std::vector<TrackingParameter>{{"game_level", 3}}));
    }
  }
}

// A skip counts as passing the level: the frontier and the run move on and the boss is collected,
// but the level is saved with 0 stars.
TEST_F(LevelRunTest, ASkipPassesTheLevelWithNoStarsAndOpensTheNext) {
  SetFrontier({0, 2});
  StartLevel(0, 2);
  Note(GameController::quitEvent, "quit");
  GameController::SkipLevel();
  EXPECT_EQ(Journal(), (Lines{"quit Skip true"}));
  EXPECT_EQ(Frontier(), (MapInfo{1, 0}));
  EXPECT_EQ(Run(), (MapInfo{1, 0}));
  EXPECT_EQ(ConfigLoader::LoadPoints(0), (std::vector<int>{0}));  // appended: the world had no stars saved
  EXPECT_EQ(MainModel::bossCollection, Lines{"BossGolem"});
  Drain();
  ASSERT_TRUE(Tracked("WATCH_AD_INGAME_SKIP_LEVEL"));
  // The number is that of the skipped level, 2, although the current run is already at global
  // level 3.
  EXPECT_EQ(analytics.analytics.back().parameters, (std::vector<TrackingParameter>{{"game_level", 2}}));
}

// The level being played is 0/0 in every case, so it is the frontier that decides. The row {1, 0}
// shows that a level index of 0 hides the bar only in the first world.
TEST_F(LevelRunTest, TheProgressBarShowsBeyondTheVeryFirstLevelInNormalMode) {
  const struct {
    MapInfo frontier;
    PlayMode mode;
    bool shown;
  } cases[] = {
      {{0, 0}, PlayMode::Normal, false},
      {{0, 1}, PlayMode::Normal, true},
      {{1, 0}, PlayMode::Normal, true},
      {{0, 1}, PlayMode::Boss, false},
  };
  for (const auto& c : cases) {
    SetFrontier(c.frontier);
    MainModel::InitGameInfo(0, 0, c.mode);
    bool shown = false;
    const engine::Subscription s = GameController::showProgressLevelEvent.Add([&] { shown = true; });
    GameController::Ready();
    // The handler holds a reference to a local of this pass and no restart clears it here, so it
    // has to be removed before the pass ends.
    GameController::showProgressLevelEvent.Remove(s);
    EXPECT_EQ(shown, c.shown) << c.frontier.world << "/" << c.frontier.level << " " << EnumName(c.mode);
  }
}

}  // namespace
}  // namespace game
