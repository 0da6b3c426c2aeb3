// The idle chest of the real game screen: its countdown across levels and application starts by the
// wall clock, the cycle with its saved place, coin and heart rewards with their flights, the rewards that
// pay nothing, and its sequences and loop sound ending with it.

#include "game/ui/rewards/idle_chest.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/storage/key_value_store.h"
#include "game/core/state/data_key.h"
#include "game/ui/rewards/rewards_fixture.h"

namespace game {
namespace {

// Plays a level far enough for the idle chest to appear on the game screen, then moves the wall
// clock to make it ready. The chest saves its start time, its duration and its place in the cycle,
// so a new chest object carries on where an earlier one stopped. A click on a ready chest runs a
// timed opening: the reward is shown, flies off and is credited, and the next chest starts
// counting. Tests that need a given saved state write it to the store before Chest() builds the
// screen.
class IdleChestTest : public RewardsTest {
 protected:
  IdleChestManager& Chest() {
    PlayAt(0, 0, 1, 2);  // the frontier past the pause button's level
    GamePlayScene& game = Screen();
    engine::Transform* found = game.transform().Find("safe/idle-chest");
    EXPECT_TRUE(found && found->object().activeSelf());
    // One frame lets the chest start up and read its saved state before a test uses it.
    Frame();
    return *found->object().GetComponent<IdleChestManager>();
  }
  void LaterBy(double seconds) {
    // The cast drops the fraction of a second, so the clock can land slightly short of the time
    // asked for. Callers go a second past the deadline for this reason, such as 91 for a wait of
    // 90.
    const auto when = static_cast<std::time_t>(engine::Clock::UnixNow() + seconds);
    std::tm local{};
    // SetDate is given local calendar time. In std::tm the years count from 1900 and the months
    // from 0, hence the two additions below.
    localtime_r(&when, &local);
    SetDate(fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec));
  }
  /// Opens a ready chest and lets the whole opening run.
  void OpenChest(IdleChestManager& chest, float seconds = 4) {
    LaterBy(chest.m_chestConditions[static_cast<size_t>(chest.currentChestIndex())] + 1);
    chest.OnChestClick();
    Frames(seconds);
  }
  int Playing(std::string_view clip) {
    int n = 0;
    // The whole world is searched, not just the chest's children, so a sound that outlives its
    // chest is counted too.
    for (auto* source : world.FindComponents<engine::AudioSource>()) {
      if (source->isPlaying() && source->clip && source->clip->name == clip) ++n;
    }
    return n;
  }
  engine::KeyValueStore& Store() { return engine::KeyValueStore::Game(); }
};

TEST_F(IdleChestTest, TheTimerShowsMinutesAndSecondsOnly) {
  // Whole hours are dropped, so 3600 seconds show as zero, and 59.6 is cut to 59 rather than
  // rounded up to a minute.
  EXPECT_EQ(IdleChestManager::TimerText(3600), "00:00");
  EXPECT_EQ(IdleChestManager::TimerText(90), "01:30");
  EXPECT_EQ(IdleChestManager::TimerText(59.6), "00:59");
}

TEST_F(IdleChestTest, AFirstCountdownSavesItsStartAndAClickBeforeTheDeadlineDoesNothing) {
  IdleChestManager& chest = Chest();
  EXPECT_EQ(chest.currentChestIndex(), 0);
  EXPECT_EQ(std::stod(Store().GetString(DataKey::CHEST_COUNTDOWN_TIME)), 90);
  EXPECT_NEAR(std::stod(Store().GetString(DataKey::CHEST_START_TIME)), engine::Clock::UnixNow(), 1);
  EXPECT_EQ(chest.m_timerText->text, "01:30");
  Frames(2);
  EXPECT_EQ(chest.m_timerText->text, "01:28");
  // 88 of the 90 seconds are still to go, so the click must not start an opening.
  chest.OnChestClick();
  EXPECT_FALSE(chest.Claiming());
}

TEST_F(IdleChestTest, ADeadlinePassedOutsideTheGameLeavesTheChestReadyAtOnce) {
  {
    IdleChestManager& first = Chest();
    (void)first;
  }
  // No chest exists while the time passes, so the next one can know of the deadline only from the
  // saved start and duration. 200 seconds are well past the 90.
  world.DestroyImmediate(screen->object());
  LaterBy(200);
  IdleChestManager& chest = Chest();
  EXPECT_TRUE(chest.HasChestReward());
  EXPECT_EQ(chest.m_timerText->text, "Ready");
  EXPECT_TRUE(chest.m_button->interactable);
}

TEST_F(IdleChestTest, ACoinRewardFliesTenCoinsAndCreditsItAllThenTheNextChestCounts) {
  IdleChestManager& chest = Chest();
  // 25 does not divide evenly among ten flying coins, so the total shows whether the remainder is
  // credited too.
  chest.m_chestReward[0].value = 25;
  const int coins = MainModel::totalCoin;
  LaterBy(91);
  chest.OnChestClick();
  EXPECT_TRUE(chest.Claiming());
  EXPECT_FALSE(chest.m_timerText->object().activeSelf());
  Frames(0.75f);  // "open", then a coin every 0.05 s under the rain
  EXPECT_EQ(TextOf(chest, "reward/text"), "+25");
  EXPECT_EQ(Playing("coin-rain"), 1);
  Frames(0.4f);
  engine::Transform* holder = chest.m_coinCompleteHolder->transform().Find("coin")->parent();
  EXPECT_EQ(holder->childCount(), 11);  // the template and ten coins
  EXPECT_EQ(Playing("coin-rain"), 0);
  Frames(2.5f);
  EXPECT_EQ(MainModel::totalCoin, coins + 25);
  EXPECT_EQ(Store().GetInt(DataKey::IDLE_CHEST_INDEX, -1), 1);
  Frames(1.5f);
  EXPECT_FALSE(chest.Claiming());
  EXPECT_EQ(chest.currentChestIndex(), 1);
  // The skins are named from 1 while the index counts from 0, so the chest at index 1 wears skin
  // "2".
  EXPECT_EQ(chest.m_chestSpine->skeleton().skin()->name(), "2");
  EXPECT_EQ(std::stod(Store().GetString(DataKey::CHEST_COUNTDOWN_TIME)), 300);
}

TEST_F(IdleChestTest, AHeartRewardFliesToThePortraitAndTellsTheScreen) {
  // The second chest holds the heart. Its index has to be saved before Chest(), which reads it
  // while starting.
  Store().SetInt(DataKey::IDLE_CHEST_INDEX, 1);
  IdleChestManager& chest = Chest();
  std::vector<int> told;
  ear->Listen(GameController::updateHeartEvent,
              [&told](int hearts, std::optional<glm::vec3>) { told.push_back(hearts); });
  const int hearts = MainModel::totalHeart;
  OpenChest(chest);
  EXPECT_EQ(MainModel::totalHeart, hearts + 1);
  // The event fires once and carries the new total, not the number of hearts won.
  EXPECT_EQ(told, std::vector<int>{hearts + 1});
  EXPECT_EQ(chest.currentChestIndex(), 2);
}

TEST_F(IdleChestTest, TheCycleWrapsAndASavedPlacePastItStartsOver) {
  // 3 is the last place of the cycle and is kept, then wraps to 0 after its opening. 9 lies past
  // the end and -2 before the start, so both begin again at 0.
  for (int saved : {3, 9, -2}) {
    Store().SetInt(DataKey::IDLE_CHEST_INDEX, saved);
    IdleChestManager& chest = Chest();
    const int expected = saved == 3 ? 3 : 0;
    EXPECT_EQ(chest.currentChestIndex(), expected) << saved;
    if (saved == 3) {
      OpenChest(chest, 5);
      EXPECT_EQ(chest.currentChestIndex(), 0);
      EXPECT_EQ(Store().GetInt(DataKey::IDLE_CHEST_INDEX, -1), 0);
    }
    world.DestroyImmediate(screen->object());
    // Without this the next round would pick up the countdown that this chest saved.
    Store().DeleteKey(DataKey::CHEST_START_TIME);
    Store().DeleteKey(DataKey::CHEST_COUNTDOWN_TIME);
  }
}

TEST_F(IdleChestTest, RewardsOfNothingStillEndTheOpening) {
  IdleChestManager& chest = Chest();
  chest.m_chestReward[0] = {IdleRewardType::Coin, 0};
  // A skin is a reward that pays nothing here, like the zero coins above. Neither may hold up the
  // opening, or the chest would never move on to its next place.
  chest.m_chestReward[1] = {IdleRewardType::Skin, 7};
  const int coins = MainModel::totalCoin;
  OpenChest(chest);
  EXPECT_EQ(chest.currentChestIndex(), 1);
  OpenChest(chest);
  EXPECT_EQ(chest.currentChestIndex(), 2);
  EXPECT_EQ(MainModel::totalCoin, coins);
  // The chest must not be left ready with its old start time still saved, which would let it be
  // opened again at once.
  EXPECT_FALSE(Store().HasKey(DataKey::CHEST_START_TIME) && chest.HasChestReward());
}

TEST_F(IdleChestTest, TheRainAndTheFlightsEndWithTheChest) {
  IdleChestManager& chest = Chest();
  chest.m_chestReward[0].value = 40;
  const int coins = MainModel::totalCoin;
  LaterBy(91);
  chest.OnChestClick();
  Frames(0.75f);
  // The rain has to be heard first, or the silence checked at the end would prove nothing.
  ASSERT_EQ(Playing("coin-rain"), 1);
  world.DestroyImmediate(chest.object());
  // Long enough for the coins of a living chest to have landed and been credited. Here the flights
  // end with the chest, so the total stays as it was.
  Frames(3);
  EXPECT_EQ(Playing("coin-rain"), 0);
  EXPECT_EQ(MainModel::totalCoin, coins);
}

TEST_F(IdleChestTest, UnreadableSavedTimesCountAsAbsent) {
  // A reader that stops at the comma would take this as 12, a start long past, and show the chest
  // as ready. The full 90 seconds show that both values were dropped.
  Store().SetString(DataKey::CHEST_START_TIME, "12,5");
  Store().SetString(DataKey::CHEST_COUNTDOWN_TIME, "ninety");
  IdleChestManager& chest = Chest();
  EXPECT_EQ(chest.m_timerText->text, "01:30");
  EXPECT_EQ(std::stod(Store().GetString(DataKey::CHEST_COUNTDOWN_TIME)), 90);
}

}  // namespace
}  // namespace game
