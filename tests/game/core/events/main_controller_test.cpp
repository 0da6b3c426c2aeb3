// The menu and economy hub on the real store: balances saved with their events, the doubled reward, weapons
// equipped for the first time, trials that end with the level, level starts with and without the
// interstitial, the home screen's refresh order, modes introduced once, and the skip without a video.

#include "game/core/events/main_controller.h"

#include <gtest/gtest.h>

#include "game/core/config/remote_config.h"
#include "game/core/events/hubs_fixture.h"
#include "game/player/weapons/weapon.h"
#include "game/services/ads_manager.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// Note ties an event to the fixture's journal, and reading Journal() also empties it, so each
// comparison covers just what was raised since the last one. Analytics calls are queued and appear
// only after Drain().
class MainControllerTest : public HubsTest {
 protected:
  // The skin is the enum value plus one: the expected "w3" and "w7" mean that BattleAxe is 2 and
  // VerovScythe is 6. Reordering the enum would therefore change the skins here and break the
  // equip and trial tests.
  void UseWeapons() {
    for (WeaponName name : {WeaponName::VerovScythe, WeaponName::BattleAxe}) {
      engine::Object& weapon = world.CreateTemplate(EnumName(name));
      weapon.AddComponent<Weapon>().skin = "w" + std::to_string(static_cast<int>(name) + 1);
      Configuration().m_weapons.push_back({name, weapon.GetComponent<Weapon>(), "", {}});
    }
  }
};

// The steps share one running balance, so their order matters: coins go 0, -20, 30 and end at 70.
// Each row lists all three balances, which also shows that an operation leaves the other two
// alone.
TEST_F(MainControllerTest, BalancesAreSavedAtOnceAndTheirCountersTold) {
  Note(MainController::updateCoinEvent, "coins");
  Note(MainController::updateHeartEvent, "hearts");
  Note(MainController::updateStarEvent, "stars");
  Note(MainController::bonusCoinEvent, "coin fly-in");
  Note(MainController::bonusHeartEvent, "heart fly-in");
  Note(MainController::notifyRewardsEvent, "dots");
  Note(MainController::resetUiEvent, "reset");
  const struct {
    std::function<void()> operation;
    // Heart events differ in what they carry: the counter event gives the new total (3 after a
    // change of 0), while the fly-in gives the amount added (2, though the total is then 5).
    Lines events;
    int coins, hearts, stars;
  } steps[] = {
      {[] { MainController::UpdateHeart(0); }, {"hearts 3", "dots"}, 0, 3, 0},
      {[] { MainController::UpdateCoin(-20); }, {"coins -20", "dots"}, -20, 3, 0},  // never checked
      {[] { MainController::BonusCoin(50); }, {"coin fly-in 50", "dots"}, 30, 3, 0},
      {[] { MainController::BonusHeart(2); }, {"heart fly-in 2"}, 30, 5, 0},
      {[] { MainController::UpdateStar(4); }, {"stars 4"}, 30, 5, 4},
      {[] { MainController::SimulateUpdateCoin(7); }, {"coins 7"}, 30, 5, 4},
      {[] {
         // A run has to start first, because there is no level result to put coins in until then.
         // With no upgrades, 8 level coins at 5 each make the 40 that flies in, and 30 + 40 = 70.
         MainModel::InitGameInfo(0, 0, PlayMode::Normal);
         MainModel::levelResult->coin = 8;
         MainController::X2LevelReward();
       },
       {"coin fly-in 40", "dots", "reset"},
       70,
       5,
       4},
  };
  for (const auto& s : steps) {
    s.operation();
    EXPECT_EQ(Journal(), s.events);
    // The fallback of -99 is no expected balance, so a key that was never written fails the check
    // instead of passing as zero. The simulated step tells the counter 7 yet must leave 30 here.
    EXPECT_EQ(Store().GetInt("user-coin", -99), s.coins);
    EXPECT_EQ(Store().GetInt("user-heart", -99), s.hearts);
    EXPECT_EQ(Store().GetInt("user-star", -99), s.stars);
  }
}

// The second BattleAxe call still raises the equip event but neither repeats the hint nor adds the
// name again. The scythe gets no hint since it is already in the saved list.
TEST_F(MainControllerTest, AWeaponIsSavedAsEquippedTheFirstTimeWithTheChargeHintForAxes) {
  UseWeapons();
  Note(MainController::equipWeaponEvent, "equip");
  Note(GameController::activateInputTutorialEvent, "hint");
  MainController::EquipWeapon(WeaponName::BattleAxe);
  MainController::EquipWeapon(WeaponName::BattleAxe);
  MainController::EquipWeapon(WeaponName::VerovScythe);  // equipped from the start
  EXPECT_EQ(Journal(), (Lines{"equip w3", "hint Hold Fight true", "equip w3", "equip w7"}));
  // The key has to be spelled exactly as the store has it, or the saved list would not be found.
  EXPECT_EQ(Store().GetString("equiqed-weapons"), "VerovScythe,BattleAxe");
}

// A trial lives in memory only: the current weapon reads "w3" while the store keeps "w7". Starting
// any run drops both trials, so the getters fall back to the equipped "5" and "w7".
TEST_F(MainControllerTest, ATrialEndsWithTheLevelItWasGrantedFor) {
  UseWeapons();
  Note(GameController::changeSkinEvent, "skin");
  MainController::TrySkin("7");
  MainController::TryWeapon(WeaponName::BattleAxe);
  EXPECT_EQ(Journal(), (Lines{"skin 7"}));
  EXPECT_EQ(MainModel::CurrentSkin(), "7");
  EXPECT_EQ(MainModel::CurrentWeapon(), "w3");
  EXPECT_EQ(Store().GetString("current-weapon"), "w7");
  MainModel::InitGameInfo(0, 1, PlayMode::Normal);
  EXPECT_EQ(MainModel::CurrentSkin(), "5");
  EXPECT_EQ(MainModel::CurrentWeapon(), "w7");
}

// The cases build on each other. The notice set here has to survive the first two runs and is
// cleared by the boss fight, so that case comes last; the ads object it creates also stays in the
// world from then on.
TEST_F(MainControllerTest, PlayGameStartsARunThenTheInterstitialThenTheTransition) {
  MainModel::UpdateBossCollection("BossGolem");
  // Level 1 becomes the furthest level reached, which makes a normal run of level 0 a replay and
  // one of level 1 not. The boss case also uses level 0 but sends no replay impression.
  ConfigLoader::SetMapLevel(1);
  Note(MainController::openSceneEvent, "open");
  const struct {
    const char* what;
    bool interstitials;
    bool adsService;
    int world, level;
    PlayMode mode;
    const char* notice;  // the new-boss notice afterwards
    bool replayImpression;
  } cases[] = {
      {"the frontier", true, false, 0, 1, PlayMode::Normal, "BossGolem", false},
      {"a replay", false, false, 0, 0, PlayMode::Normal, "BossGolem", true},
      {"a boss fight", true, true, 0, 0, PlayMode::Boss, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RemoteConfig::showIntersNextLevel = c.interstitials;
    if (c.adsService) world.CreateObject("ads").AddComponent<AdsManager>();  // not ready: no interstitial
    MainController::PlayGame(c.world, c.level, c.mode);
    // This is read before Drain(), so the scene has to be opened within the PlayGame call itself
    // when no interstitial is shown, whether ads are switched off, have no service or are not
    // ready.
    EXPECT_EQ(Journal(), (Lines{"open Game"}));
    EXPECT_EQ((MapInfo{MainModel::gameInfo->world, MainModel::gameInfo->level}), (MapInfo{c.world, c.level}));
    EXPECT_EQ(MainModel::gameInfo->playMode, c.mode);
    EXPECT_EQ(MainModel::newBossUnlock, c.notice);
    Drain();
    EXPECT_EQ(analytics.AnalyticsNames(),
              c.replayImpression ? Lines{"IMPRESSION_SELECT_LEVEL_REPLAY"} : Lines{});
    // The log keeps growing across cases, so it is replaced here; otherwise the replay's
    // impression would still be found in the boss case.
    analytics = AnalyticsLog();
  }
}

// All six events write to one journal, so the comparison checks the order between events and not
// just that each was raised. The result reads "none" because no run has been started.
TEST_F(MainControllerTest, TheHomeScreenRefreshesInItsOrder) {
  Note(MainController::updateCharacterEvent, "character");
  Note(MainController::updateLevelResultEvent, "result");
  Note(MainController::updateHeartEvent, "hearts");
  Note(MainController::updateSpinEvent, "spin");
  Note(MainController::updateKeyTreasureEvent, "treasure");
  Note(MainController::worldChangeEvent, "world");
  MainController::UpdateUI();
  EXPECT_EQ(Journal(), (Lines{"character", "result none", "hearts 3", "spin", "treasure", "world true"}));
}

TEST_F(MainControllerTest, AModeIsIntroducedOnceAndAnnouncedEveryTime) {
  int announced = 0;
  MainController::introduceNewModeEvent.Add([&](PlayMode, bool) {
    ++announced;
    EXPECT_FALSE(Store().HasKey("mode-introduced"));  // raised before it is written
  });
  MainController::IntroduceNewMode(PlayMode::Boss, true);
  // The handler's check holds only while the key is missing, so it is taken off before the second
  // call, when the mode is already saved. The count of 1 thus covers the first call, and the
  // second one shows that the mode is not listed twice.
  MainController::introduceNewModeEvent.Clear();
  MainController::IntroduceNewMode(PlayMode::Boss, true);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(ConfigLoader::LoadIntroducedModes(), std::vector<PlayMode>{PlayMode::Boss});
}

TEST_F(MainControllerTest, WithoutARewardedVideoTheSkipDoesNotHappen) {
  Note(MainController::noticeEvent, "notice");
  Note(MainController::openSceneEvent, "open");
  // The pass without a service has to come first, because the ads object stays once created. A
  // service with no video ready must act like none at all: the same notice, no scene opened and no
  // progress.
  for (bool adsService : {false, true}) {
    if (adsService) world.CreateObject("ads").AddComponent<AdsManager>();
    MainController::SkipLevel();
    EXPECT_EQ(Journal(), (Lines{"notice No Video ads are available at the moment"}));
    EXPECT_EQ(ConfigLoader::mapLevel(), 0);
  }
}

// The two calls carry different numbers, so the journal shows that the one made before the mask
// was switched on is the one that got through.
TEST_F(MainControllerTest, TheLoadingIndicatorIsSilentUnderTheMaskTransition) {
  Note(MainController::activeLoadingEvent, "loading");
  MainController::ActiveLoading(true, 1);
  RemoteConfig::useVMask = true;
  MainController::ActiveLoading(true, 2);
  EXPECT_EQ(Journal(), (Lines{"loading true 1"}));
}

TEST_F(MainControllerTest, ASkinBoughtIsOwnedAndTracked) {
  MainController::BuySkinWithCoin("7");
  EXPECT_EQ(Store().GetString("unlock-skins"), "5,7");
  Drain();
  // A fatal check, because the next line reads the first entry and would go out of bounds on an
  // empty log.
  ASSERT_EQ(analytics.analytics.size(), 1u);
  EXPECT_EQ(analytics.analytics[0], (AnalyticsLog::Call{"UNLOCK_SKIN", {{"skin", "7"}}, false}));
  EXPECT_EQ(analytics.attribution[0],
            (std::pair<std::string, TrackingTextMap>{"UNLOCK_SKIN", {{"skin", "7"}}}));
}

}  // namespace
}  // namespace game
