#pragma once
// The level catalogue: the single persistent object that holds the configuration assets and answers every
// question about worlds and levels, and that owns the player's level progress in the store (the frontier, the
// best stars per level, the lists of play modes). Progress keys are written and flushed at once.
//
// A position is a (world, level) pair. World numbers are not bounded: world w plays the configured world at
// w modulo the number of worlds. The frontier is the next level to play ("map-level", "world-level"). The
// global level number of a position is its place in the endless run of all levels of all worlds, worlds
// repeating: the number the player sees and remote thresholds compare with.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/config/cutscene_button_style_config.h"
#include "game/core/config/game_config.h"
#include "game/core/config/shop_config.h"
#include "game/core/config/shop_ingame_config.h"
#include "game/core/config/unique_skin_config.h"
#include "game/core/config/upgrade_config.h"
#include "game/core/state/kinds.h"

namespace game {

/// A position.
struct MapInfo {
  int world = 0;
  int level = 0;
  friend bool operator==(const MapInfo&, const MapInfo&) = default;
};

struct BossInfo {
  std::string bossName;
  int unlockLevel = 0;  ///< The global level number of the boss's first level, worlds counted once.
  engine::Asset<engine::Sprite> avatar;
};

class ConfigLoader : public engine::Component {
 public:
  /// Walks over the world list stop after this many passes.
  static constexpr int kMaxPasses = 1000;

  // The configuration assets, set in the template; the unique-skin one is never loaded.
  engine::Ref<GameConfigObject> configAsset;
  engine::Ref<UniqueSkinConfig> uniqueSkinConfigAsset;
  engine::Ref<CutsceneButtonStyleConfig> buttonStyleConfigAsset;
  engine::Ref<ShopConfig> shopConfigAsset;
  engine::Ref<UpgradeConfig> statsUpgradeConfigAsset;
  engine::Ref<ShopIngameConfig> shopIngameConfigAsset;
  FIELDS(configAsset, uniqueSkinConfigAsset, buttonStyleConfigAsset, shopConfigAsset, statsUpgradeConfigAsset,
         shopIngameConfigAsset)

  // The loaded assets, filled by the asset start-up before anything else reads them. Until then lookups
  // answer as over an empty configuration.
  engine::Ref<GameConfigObject> config;
  engine::Ref<CutsceneButtonStyleConfig> buttonStyleConfig;
  engine::Ref<ShopConfig> shopConfig;
  engine::Ref<UpgradeConfig> upgradeConfig;
  engine::Ref<ShopIngameConfig> shopIngameConfig;

  /// The catalogue: the first one created, while it lives.
  static engine::Ref<ConfigLoader> instance;
  /// The catalogue's main configuration, or null.
  static const GameConfigObject* Config();
  /// The catalogue's upgrade configuration, or null.
  static const UpgradeConfig* Upgrades();
  static void Reset();

  // ---- The frontier and numbering ----

  static int mapLevel();
  static void SetMapLevel(int level);
  static int worldLevel();
  static void SetWorldLevel(int world);
  /// The frontier's global level number.
  int fakeMapLevel() const;
  /// The global level number; 0 for a negative world, a level outside its world, or beyond the passes.
  int GetFakeLevelIndex(int level, int world) const;
  /// The configured world that the frontier plays.
  const WorldLevelConfig* currentWorld() const;
  const std::vector<WorldLevelConfig>& worlds() const;
  /// True unless the position is the frontier.
  static bool IsReplay(int world, int level);
  /// `Normal`: the level's best stars, then, at the frontier, the frontier advances. `Boss`: nothing.
  void SaveMapLevel(int level, int world, int points, PlayMode mode);
  /// Advances the frontier when the position is not before it.
  void SkipLevel(int level, int world);
  /// Moves the frontier anywhere (the debug panel) and fills the missing best stars up to it with 0. A world
  /// beyond the passes of GetFakeLevelIndex, or below 0, is ignored.
  void CheatLevel(int level, int world);
  /// The frontier's level path, or its test replacement.
  std::string GetCurrentLevel() const;
  /// "Tutorial" for global level 0, else the prefix and the number.
  static std::string GetLevelString(int world, int level, std::string_view prefix);

  // ---- Best stars and play modes ----

  /// The best stars of each level of a world number, by level index. A damaged text reads as none.
  static std::vector<int> LoadPoints(int world);
  /// Keeps the larger of the old and new value; a level not yet in the list is appended at its end.
  static void SavePoint(int world, int level, int points);
  static std::vector<int> LoadRamadanPoints();
  static std::vector<int> LoadRedBluePoints();
  static std::vector<int> LoadStickPoint();
  static void SaveRamadanPoint(int level, int points);
  static void SaveRedBluePoint(int level, int points);
  static void SaveStickPoint(int level, int points);
  static std::vector<PlayMode> LoadPlayedModes();
  static void SavePlayedModes(PlayMode mode, bool add);
  static std::vector<PlayMode> LoadIntroducedModes();
  static void SaveIntroducedModes(PlayMode mode);

  // ---- Catalogue lookups ----

  /// `Boss`: the boss level at index `level` as a level; `Normal`: the world's level, the last one beyond its
  /// list; none for another mode or a position the configuration cannot hold.
  std::optional<LevelConfig> GetLevel(int world, int level, PlayMode mode) const;
  /// The world at index modulo the count; null when the remainder is negative.
  const WorldLevelConfig* GetWorldByIndex(int index) const;
  /// The first world with a level at "level-" + path equal to the name; else the first world.
  const WorldLevelConfig* GetWorldByLevelName(std::string_view name) const;
  /// The place of that very world in the list, else 0.
  int GetWorldIndex(const WorldLevelConfig* world) const;
  /// In that world (no modulo), the first level whose path is the name with every "level-" removed; else 0.
  int GetLevelIndexByName(std::string_view name, int worldIndex) const;
  /// The frontier world's level, the last one beyond its list.
  const LevelConfig* GetLevelConfig(int level) const;
  static bool IsBossLevel(std::string_view levelPath);
  bool IsBossLevel(int level, int world) const;
  static bool IsBonusLevel(std::string_view levelPath);
  static bool IsSkinLevel(std::string_view levelPath);
  /// From the first "boss" (in any case) to the next "_", in the path's own case; "" without one.
  static std::string GetBossName(std::string_view levelPath);
  engine::Asset<engine::Sprite> FindBossAvatar(std::string_view bossName) const;
  /// The distinct bosses in level order, each world's levels once.
  std::vector<BossInfo> GetAllBoss() const;
  /// The first boss level at or after the position, as a configured world index; none after the passes.
  std::optional<MapInfo> GetNextBossLevel(int world, int level) const;
  /// The level just after the last boss level before the position, (0, 0) when the run back reaches the
  /// first level; none after the passes.
  std::optional<MapInfo> GetBeginLevelProgress(int world, int level) const;
  ClipName GetBackgroundMusic(int world, const ClipName& fallback) const;
  ClipName GetHomeMusicByWorld(int world, const ClipName& fallback) const;
  ClipName GetBossMusicByMode(int world, int level, const ClipName& fallback, PlayMode mode) const;

 private:
  void OnCreate() override;
  int worldCount() const { return static_cast<int>(worlds().size()); }
  /// The path of a level, or its test replacement.
  static std::string PlayedPath(const LevelConfig& level);
};

}  // namespace game
