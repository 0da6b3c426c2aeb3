#pragma once
// The three remote documents: the least time between interstitials by level range, and the extra power of
// monsters by level range and of bosses by name. Each document is an object whose one member `data` is an
// array of these rows; members of other names are ignored.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct InterstitialConfig {
  int level_start = 0;
  int level_end = 0;
  int time = 0;  ///< Seconds.
};

struct InterstitialTimeConfig {
  std::vector<InterstitialConfig> data;
  /// Seconds that must pass between two interstitials at a global level: the first row with
  /// level_start <= level <= level_end (both ends included); 60 when none matches.
  int GetTime(int level) const;
};

struct UpMonsterPowerConfig {
  int level_start = 0;
  int level_end = 0;
  int hp = 0;      ///< Percent.
  int damage = 0;  ///< Percent.
};

struct LevelsUpMonsterPowerConfig {
  std::vector<UpMonsterPowerConfig> data;
  /// The percent of the first row with level_start <= level < level_end (the end excluded); 0 when none.
  int GetHpUp(int level) const;
  int GetDamageUp(int level) const;
};

struct UpBossPowerConfig {
  std::string bossName;
  int hp = 0;      ///< Percent.
  int damage = 0;  ///< Percent.
};

struct LevelsUpBossPowerConfig {
  std::vector<UpBossPowerConfig> data;
  /// The percent of the first row whose boss name lies anywhere in `name` (exact case), so that an instance's
  /// name with a suffix still matches; an empty boss name matches every boss. 0 when none matches.
  int GetHpUp(std::string_view name) const;
  int GetDamageUp(std::string_view name) const;
};

/// Reads a document into its record: an object whose member `data` is an array of row objects (members of
/// other names are ignored, missing ones read as 0 or ""). False, with the record unchanged, for a text that
/// is no such document.
bool ReadDocument(std::string_view text, InterstitialTimeConfig& record);
bool ReadDocument(std::string_view text, LevelsUpMonsterPowerConfig& record);
bool ReadDocument(std::string_view text, LevelsUpBossPowerConfig& record);

}  // namespace game
