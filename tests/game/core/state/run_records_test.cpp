// The run's records: the immortal window on the game clock, door keys held twice, the star count.

#include "game/core/state/run_records.h"

#include <gtest/gtest.h>

#include "game/core/state/score_records.h"
#include "support/world_fixture.h"

namespace game {
namespace {

class RunRecordsTest : public WorldTest {};

TEST_F(RunRecordsTest, TheImmortalWindowEndsAfterHalfASecondOfGameTime) {
  Run(2);
  GameInfo info(0, 1, 2, PlayMode::Normal);
  info.startImmortalTime = engine::Time::time();
  const float start = engine::Time::time();
  // Steps the game clock until the given time since start has passed. The argument counts from
  // start and not from the previous call, so the second call below adds only about a hundredth of
  // a second.
  auto advanceTo = [&](float seconds) {
    while (engine::Time::time() - start < seconds) Step(0.01f);
  };
  advanceTo(0.49f);
  EXPECT_TRUE(info.immortal());
  // The end is exclusive: at half a second the hero can be hit again.
  advanceTo(0.5f);
  EXPECT_FALSE(info.immortal());
}

TEST_F(RunRecordsTest, ANewRunHoldsNothing) {
  GameInfo info(4, 1, 2, PlayMode::Boss);
  EXPECT_EQ(info.treasureKeys, 4);
  EXPECT_EQ(info.health, 3);
  EXPECT_FALSE(info.savePoint.has_value());
  // Keys are counted by name: two added and one removed still leaves one. Removing a key that is
  // not held does nothing.
  info.AddKey("red");
  info.AddKey("red");
  info.RemoveKey("red");
  info.RemoveKey("blue");
  EXPECT_TRUE(info.HasKey("red"));
  info.RemoveKey("red");
  EXPECT_FALSE(info.HasKey("red"));

  LevelResult result;
  result.maxPoint = 3;
  result.point = 1;
  EXPECT_EQ(result.remainPoint(), 2);

  LeaderBoardScore score;
  score.coins = 10;
  score.monsters = 2;
  score.stars = 1;
  EXPECT_EQ(score.DisplayScore(), 560);
  // The total is 300 above the displayed score for the same record, so the two cannot stand in for
  // each other.
  EXPECT_EQ(score.TotalScore(), 860);
}

}  // namespace
}  // namespace game
