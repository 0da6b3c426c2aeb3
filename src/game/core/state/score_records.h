#pragma once
// Score records kept for a leaderboard and a level history that no screen shows.

#include <memory>
#include <utility>

#include "game/core/state/run_records.h"

namespace game {

/// The best score and stars of one level.
struct HistoryLevel {
  explicit HistoryLevel(int level = 0) : level(level) {}
  int level = 0;
  int highScore = 0;
  int stars = 0;
  /// (high score, stars).
  std::pair<int, int> GetHistory() const { return {highScore, stars}; }
};

/// A run's score for the leaderboard: coins and monsters count 5 each, a star 500, and the seconds left.
struct LeaderBoardScore {
  int coins = 0;
  int monsters = 0;
  int stars = 0;
  int times = 300;
  int DisplayScore() const { return (coins + monsters) * 5 + stars * 500; }
  int TotalScore() const { return DisplayScore() + times; }
};

/// A hit aimed at one target of a fight.
struct PlayerFightInfor {
  std::shared_ptr<DamageDealerInfo> damageDealerInfo;
  int targetFightIndex = 0;
};

struct LeaderBoardConstant {
  static constexpr float TIME_RESPONE_TOP_USER = 5.0f;
  static constexpr int DEFAULT_POINT_STAR = 500;
  static constexpr int DEFAULT_LEVEL_SHOW_LEADER_BOARD = 1;
};

}  // namespace game
