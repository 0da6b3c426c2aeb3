/*
 * Keeps the player's progress in the key-value store and answers questions about the catalogue of
 * worlds and levels. The frontier is a stored pair of world and level, which SaveMapLevel moves on
 * through SkipLevel when the frontier level itself is finished. World numbers may run past the end
 * of the list: GetWorldByIndex folds them back, and GetFakeLevelIndex counts through the repeated
 * rounds. Best stars and play modes are stored as comma-separated text and reread on each call.
 * Without a configuration the world list is empty, and the lookups answer with null, zero or the
 * caller's fallback.
 */
#include "game/core/config/config_loader.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/storage/key_value_store.h"
#include "game/core/config/remote_config.h"
#include "game/core/state/data_key.h"
#include "game/core/util/enum_text.h"
#include "game/core/util/saved_text.h"

namespace game {

engine::Ref<ConfigLoader> ConfigLoader::instance;

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Game(); }

void WriteFlushed(std::string_view key, int value) {
  Store().SetInt(key, value);
  Store().Flush();
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string PointsKey(int world) { return std::string(DataKey::WORLD_POINT) + std::to_string(world); }

// Reads a list whose position is the level: "3,0,2" gives level 0 three stars, level 1 none and
// level 2 two. Nothing saved gives an empty list.
std::vector<int> LoadPointList(const std::string& key) {
  const std::string text = Store().GetString(key, "");
  std::vector<int> points;
  if (text.empty()) return points;
  for (const std::string& item : SplitText(text, ',')) {
    std::optional<int> number = ParseWholeNumber(item);
    if (!number) {
      engine::LogWarning("saved best stars under \"{}\" are damaged (\"{}\"): starting them again", key,
                         text);
      // One bad item discards the whole list, because leaving it out would shift the stars behind
      // it to the wrong levels.
      return {};
    }
    points.push_back(*number);
  }
  return points;
}

void SavePointList(const std::string& key, int level, int points) {
  if (level < 0) {
    engine::LogWarning("best stars for level {} under \"{}\" ignored", level, key);
    return;
  }
  // Reads, changes and rewrites the whole list. With "3,1" saved, two stars for level 1 give
  // "3,2", and a lower result leaves the text as it was.
  std::vector<int> list = LoadPointList(key);
  if (level < static_cast<int>(list.size())) {
    int& old = list[static_cast<size_t>(level)];
    old = std::max(old, points);
  } else {
    // A level past the end takes the next free position whatever its number, so positions match
    // levels as long as first results arrive in rising order without gaps.
    list.push_back(points);
  }
  std::vector<std::string> items;
  for (int p : list) items.push_back(std::to_string(p));
  Store().SetString(key, JoinText(items, ','));
  Store().Flush();
}

std::vector<PlayMode> LoadModes(std::string_view key) {
  const std::string text = Store().GetString(key, "");
  std::vector<PlayMode> modes;
  if (text.empty()) return modes;
  for (const std::string& item : SplitText(text, ',')) {
    // The order of modes carries no meaning, so an unknown name can be dropped alone, unlike a
    // damaged item in a star list.
    if (std::optional<PlayMode> mode = ParseEnumName<PlayMode>(item)) {
      modes.push_back(*mode);
    } else {
      engine::LogWarning("saved play modes under \"{}\" hold an unknown mode \"{}\": it is left out", key,
                         item);
    }
  }
  return modes;
}

void SaveModes(std::string_view key, const std::vector<PlayMode>& modes) {
  std::vector<std::string> names;
  // Modes are stored by name, so renaming one makes older saves lose it when they are read.
  for (PlayMode mode : modes) names.push_back(EnumName(mode));
  Store().SetString(key, JoinText(names, ','));
  Store().Flush();
}

bool Contains(const std::vector<PlayMode>& modes, PlayMode mode) {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

}  // namespace

void ConfigLoader::OnCreate() {
  object().persistent = true;
  // The first loader stays the instance until Reset or its own end.
  if (!instance) instance = this;
}

const GameConfigObject* ConfigLoader::Config() { return instance ? instance->config.get() : nullptr; }

const UpgradeConfig* ConfigLoader::Upgrades() { return instance ? instance->upgradeConfig.get() : nullptr; }

void ConfigLoader::Reset() { instance = nullptr; }

STATIC_STATE(ConfigLoader);

// ---- The frontier and numbering ----

int ConfigLoader::mapLevel() { return Store().GetInt(DataKey::MAP_LEVEL, 0); }
void ConfigLoader::SetMapLevel(int level) { WriteFlushed(DataKey::MAP_LEVEL, level); }
int ConfigLoader::worldLevel() { return Store().GetInt(DataKey::WORLD_LEVEL, 0); }
void ConfigLoader::SetWorldLevel(int world) { WriteFlushed(DataKey::WORLD_LEVEL, world); }

int ConfigLoader::fakeMapLevel() const { return GetFakeLevelIndex(mapLevel(), worldLevel()); }

// Numbers the levels through all worlds, going over the list up to kMaxPasses times. With worlds
// of 3 and 5 levels, level 2 of world 1 is 3 + 2 = 5, and world 2 is the first world again, so its
// level 0 is 8. A level outside its world, or a world beyond the last pass, gives 0, the same
// number as the very first level.
int ConfigLoader::GetFakeLevelIndex(int level, int world) const {
  if (world < 0) return 0;
  const std::vector<WorldLevelConfig>& list = worlds();
  int sum = 0;
  int number = 0;
  for (int pass = 0; pass < kMaxPasses && !list.empty(); ++pass) {
    for (const WorldLevelConfig& w : list) {
      const int count = static_cast<int>(w.levels.size());
      if (number == world) return level >= 0 && level < count ? sum + level : 0;
      sum += count;
      ++number;
    }
  }
  return 0;
}

const WorldLevelConfig* ConfigLoader::currentWorld() const { return GetWorldByIndex(worldLevel()); }

const std::vector<WorldLevelConfig>& ConfigLoader::worlds() const {
  // A static empty list lets the method return a reference even when there is no configuration.
  static const std::vector<WorldLevelConfig> kNone;
  return config ? config->worlds : kNone;
}

// Whatever is not exactly the frontier counts as a replay.
bool ConfigLoader::IsReplay(int world, int level) { return !(world == worldLevel() && level == mapLevel()); }

void ConfigLoader::SaveMapLevel(int level, int world, int points, PlayMode mode) {
  if (mode != PlayMode::Normal) return;
  // Stars are saved for replays too, where SavePointList keeps the better result; the frontier
  // moves for the frontier level alone.
  SavePoint(world, level, points);
  if (!IsReplay(world, level)) SkipLevel(level, world);
}

void ConfigLoader::SkipLevel(int level, int world) {
  const int frontierLevel = mapLevel();
  const int frontierWorld = worldLevel();
  // A frontier already past this level stays where it is, so skipping an old level neither moves
  // it back nor on.
  if (frontierWorld > world || (frontierWorld == world && frontierLevel > level)) return;
  const WorldLevelConfig* current = currentWorld();
  const int count = current ? static_cast<int>(current->levels.size()) : 0;
  // In a world of ten levels, finishing level 4 moves the frontier to 5, while finishing level 9
  // fails 9 < 9 and opens the next world at level 0. A missing or empty world counts 0 levels and
  // is left the same way.
  if (level < count - 1) {
    SetMapLevel(frontierLevel + 1);
  } else {
    // Each of the two writes is flushed by itself. With the level first, a stop between them
    // leaves the start of the old world and not a late level of the next one.
    SetMapLevel(0);
    SetWorldLevel(frontierWorld + 1);
  }
}

void ConfigLoader::CheatLevel(int level, int world) {
  // An empty catalogue makes the upper bound 0, so every world is refused here and the lookups
  // below do get a world.
  if (world < 0 || world >= kMaxPasses * worldCount()) {
    engine::LogWarning("the frontier cannot move to world {}: the catalogue numbers worlds 0 to {}", world,
                       kMaxPasses * worldCount() - 1);
    return;
  }
  const WorldLevelConfig* target = GetWorldByIndex(world);
  SetWorldLevel(world);
  // A level past the end becomes the world's last: 99 in a world of ten gives 9.
  SetMapLevel(std::min(level, static_cast<int>(target->levels.size()) - 1));
  for (int w = 0; w <= world; ++w) {
    const int count = static_cast<int>(GetWorldByIndex(w)->levels.size());
    // Fills the star lists with zeros up to the end of the target world. Starting at the current
    // size keeps results already saved, and going up one by one suits SavePointList, which
    // appends.
    for (int index = static_cast<int>(LoadPoints(w).size()); index < count; ++index) SavePoint(w, index, 0);
  }
}

// The test replacement is looked up by the catalogue's own path, as LevelManager does when it
// loads the level.
std::string ConfigLoader::PlayedPath(const LevelConfig& level) {
  auto it = RemoteConfig::testLevels.find(level.levelPath);
  return it != RemoteConfig::testLevels.end() ? it->second : level.levelPath;
}

std::string ConfigLoader::GetCurrentLevel() const {
  std::optional<LevelConfig> level = GetLevel(worldLevel(), mapLevel(), PlayMode::Normal);
  return level ? PlayedPath(*level) : "";
}

std::string ConfigLoader::GetLevelString(int world, int level, std::string_view prefix) {
  const int number = instance ? instance->GetFakeLevelIndex(level, world) : 0;
  // Number 0 stands for the very first level, but also for a missing instance or a level that does
  // not exist; a number 7 with the prefix "Level " gives "Level 7".
  return number == 0 ? "Tutorial" : std::string(prefix) + std::to_string(number);
}

// ---- Best stars and play modes ----

std::vector<int> ConfigLoader::LoadPoints(int world) { return LoadPointList(PointsKey(world)); }
void ConfigLoader::SavePoint(int world, int level, int points) {
  SavePointList(PointsKey(world), level, points);
}
std::vector<int> ConfigLoader::LoadRamadanPoints() {
  return LoadPointList(std::string(DataKey::RAMADAN_POINT));
}
std::vector<int> ConfigLoader::LoadRedBluePoints() {
  return LoadPointList(std::string(DataKey::RED_BLUE_POINT));
}
std::vector<int> ConfigLoader::LoadStickPoint() { return LoadPointList(std::string(DataKey::STICK_POINT)); }
void ConfigLoader::SaveRamadanPoint(int level, int points) {
  SavePointList(std::string(DataKey::RAMADAN_POINT), level, points);
}
void ConfigLoader::SaveRedBluePoint(int level, int points) {
  SavePointList(std::string(DataKey::RED_BLUE_POINT), level, points);
}
void ConfigLoader::SaveStickPoint(int level, int points) {
  SavePointList(std::string(DataKey::STICK_POINT), level, points);
}

std::vector<PlayMode> ConfigLoader::LoadPlayedModes() { return LoadModes(DataKey::MODE_PLAYED); }

void ConfigLoader::SavePlayedModes(PlayMode mode, bool add) {
  std::vector<PlayMode> modes = LoadPlayedModes();
  // Covers both adding a mode that is there and removing one that is not, so nothing is written
  // and no duplicate arises.
  if (Contains(modes, mode) == add) return;
  if (add) {
    modes.push_back(mode);
  } else {
    modes.erase(std::remove(modes.begin(), modes.end(), mode), modes.end());
  }
  SaveModes(DataKey::MODE_PLAYED, modes);
}

std::vector<PlayMode> ConfigLoader::LoadIntroducedModes() { return LoadModes(DataKey::MODE_INTRODUCED); }

void ConfigLoader::SaveIntroducedModes(PlayMode mode) {
  std::vector<PlayMode> modes = LoadIntroducedModes();
  if (Contains(modes, mode)) return;
  modes.push_back(mode);
  SaveModes(DataKey::MODE_INTRODUCED, modes);
}

// ---- Catalogue lookups ----

std::optional<LevelConfig> ConfigLoader::GetLevel(int world, int level, PlayMode mode) const {
  // Boss runs index the separate boss list and ignore the world. An index past its end gives
  // nothing, whereas a normal level is held to the last one.
  if (mode == PlayMode::Boss) {
    if (!config || level < 0 || level >= static_cast<int>(config->bossLevels.size())) return std::nullopt;
    const BossConfig& boss = config->bossLevels[static_cast<size_t>(level)];
    return LevelConfig{boss.bossName, boss.levelPath};
  }
  if (mode != PlayMode::Normal) return std::nullopt;
  const WorldLevelConfig* w = GetWorldByIndex(world);
  if (!w || w->levels.empty() || level < 0) return std::nullopt;
  // A level past the end gives the last of its world: level 12 in a world of ten reads index 9.
  return w->levels[static_cast<size_t>(std::min(level, static_cast<int>(w->levels.size()) - 1))];
}

const WorldLevelConfig* ConfigLoader::GetWorldByIndex(int index) const {
  // Also keeps the remainder below from dividing by zero. With three worlds, index 7 gives 7 % 3 =
  // 1, the second world.
  if (worldCount() == 0) return nullptr;
  const int at = index % worldCount();  // a negative index leaves a negative remainder: no world
  return at < 0 ? nullptr : &worlds()[static_cast<size_t>(at)];
}

// Expects the full address with its "level-" prefix; a name that matches no catalogue path falls
// back to the first world.
const WorldLevelConfig* ConfigLoader::GetWorldByLevelName(std::string_view name) const {
  for (const WorldLevelConfig& w : worlds()) {
    for (const LevelConfig& level : w.levels) {
      if ("level-" + level.levelPath == name) return &w;
    }
  }
  return worlds().empty() ? nullptr : &worlds().front();
}

int ConfigLoader::GetWorldIndex(const WorldLevelConfig* world) const {
  for (int i = 0; i < worldCount(); ++i) {
    // Compares addresses, so the pointer must come from this list, as GetWorldByIndex returns it;
    // a copy of a world would give 0.
    if (&worlds()[static_cast<size_t>(i)] == world) return i;
  }
  return 0;
}

int ConfigLoader::GetLevelIndexByName(std::string_view name, int worldIndex) const {
  if (worldIndex < 0 || worldIndex >= worldCount()) return 0;
  std::string path(name);
  for (size_t at; (at = path.find("level-")) != std::string::npos;) path.erase(at, 6);
  const std::vector<LevelConfig>& levels = worlds()[static_cast<size_t>(worldIndex)].levels;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].levelPath == path) return static_cast<int>(i);
  }
  return 0;
}

const LevelConfig* ConfigLoader::GetLevelConfig(int level) const {
  const WorldLevelConfig* w = currentWorld();
  if (!w || w->levels.empty() || level < 0) return nullptr;
  // The pointer leads into the configuration's own list, so it must not be kept beyond that list.
  return &w->levels[static_cast<size_t>(std::min(level, static_cast<int>(w->levels.size()) - 1))];
}

bool ConfigLoader::IsBossLevel(std::string_view levelPath) {
  // The word may stand anywhere in the path, folders included, and in any case.
  return Lower(levelPath).find("boss") != std::string::npos;
}

bool ConfigLoader::IsBossLevel(int level, int world) const {
  // Judges the catalogue's own path, without the test replacement that GetAllBoss applies.
  std::optional<LevelConfig> config = GetLevel(world, level, PlayMode::Normal);
  return config && IsBossLevel(config->levelPath);
}

bool ConfigLoader::IsBonusLevel(std::string_view levelPath) {
  return Lower(levelPath).find("bonus") != std::string::npos;
}

bool ConfigLoader::IsSkinLevel(std::string_view levelPath) {
  return Lower(levelPath).find("skin") != std::string::npos;
}

std::string ConfigLoader::GetBossName(std::string_view levelPath) {
  // Lower works byte by byte and keeps the length, so the position found holds in the original
  // text too and the name keeps its capitals: "level-5-BossGolem_v2" gives "BossGolem". Without a
  // '_' the name runs to the end.
  const size_t start = Lower(levelPath).find("boss");
  if (start == std::string::npos) return "";
  const size_t end = levelPath.find('_', start);
  return std::string(
      levelPath.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

engine::Asset<engine::Sprite> ConfigLoader::FindBossAvatar(std::string_view bossName) const {
  if (!config) return nullptr;
  for (const auto& sprite : config->bossAvatars) {
    if (SpriteNamed(sprite, bossName)) return sprite;
  }
  return nullptr;
}

std::vector<BossInfo> ConfigLoader::GetAllBoss() const {
  std::vector<BossInfo> bosses;
  // Counts ordinary levels and first meetings with a boss. For the levels a, boss-x, b, boss-x,
  // boss-y the list becomes boss-x at 1 and boss-y at 3, since the second boss-x is neither listed
  // nor counted.
  int counter = 0;
  for (const WorldLevelConfig& w : worlds()) {
    for (const LevelConfig& level : w.levels) {
      const std::string path = PlayedPath(level);
      if (!IsBossLevel(path)) {
        ++counter;
        continue;
      }
      const std::string name = GetBossName(path);
      const bool seen =
          std::any_of(bosses.begin(), bosses.end(), [&](const BossInfo& b) { return b.bossName == name; });
      if (seen) continue;
      bosses.push_back({name, counter, FindBossAvatar(name)});
      ++counter;
    }
  }
  return bosses;
}

std::optional<MapInfo> ConfigLoader::GetNextBossLevel(int world, int level) const {
  const WorldLevelConfig* start = GetWorldByIndex(world);
  if (!start) return std::nullopt;
  // The search runs on list positions, so the world returned is one too: with three worlds, a
  // start in world 4 searches from position 1.
  int w = GetWorldIndex(start);
  int l = level;
  // Starts with the given level itself and goes round at the end of the list; the count of wraps
  // ends the search in a catalogue without bosses.
  for (int wraps = 0; wraps < kMaxPasses;) {
    const std::vector<LevelConfig>& levels = worlds()[static_cast<size_t>(w)].levels;
    for (; l < static_cast<int>(levels.size()); ++l) {
      // The test for l >= 0 lets a negative start level run up to 0 without reading before the
      // list.
      if (l >= 0 && IsBossLevel(levels[static_cast<size_t>(l)].levelPath)) return MapInfo{w, l};
    }
    l = 0;
    if (++w == worldCount()) {
      w = 0;
      ++wraps;
    }
  }
  return std::nullopt;
}

std::optional<MapInfo> ConfigLoader::GetBeginLevelProgress(int world, int level) const {
  // Walks back from the given level to the boss before it and returns the level after that boss.
  // With a boss at level 4 of world 0 and a start at 7, it looks at 6, 5 and 4 and returns level
  // 5.
  int remaining = GetFakeLevelIndex(level, world) - 1;
  if (remaining < 1) return MapInfo{0, 0};
  const WorldLevelConfig* start = GetWorldByIndex(world);
  if (!start) return std::nullopt;
  int w = GetWorldIndex(start);
  int l = level - 1;
  int passes = 0;
  while (passes < kMaxPasses) {
    if (l < 0) {  // into the last level of the world before, the last world before the first
      if (--w < 0) {
        w = worldCount() - 1;
        ++passes;
      }
      // A world without levels gives -1 here, so the next round steps over it as well.
      l = static_cast<int>(worlds()[static_cast<size_t>(w)].levels.size()) - 1;
      continue;
    }
    const std::vector<LevelConfig>& levels = worlds()[static_cast<size_t>(w)].levels;
    if (l < static_cast<int>(levels.size()) && IsBossLevel(levels[static_cast<size_t>(l)].levelPath)) {
      return MapInfo{w, l + 1};
    }
    // The count reaches 0 at the game's first level: from level 3 of world 0 it is 2 at level 2, 1
    // at level 1 and 0 at level 0. With no boss on the way the stretch begins at the very start.
    if (remaining <= 0) return MapInfo{0, 0};
    --remaining;
    --l;
  }
  return std::nullopt;
}

ClipName ConfigLoader::GetBackgroundMusic(int world, const ClipName& fallback) const {
  const WorldLevelConfig* w = GetWorldByIndex(world);
  // The world number wraps, so later rounds hear the same music; no world, or one without in-game
  // music, gives the fallback.
  return w && !w->musics.ingameMusic.empty() ? w->musics.ingameMusic : fallback;
}

ClipName ConfigLoader::GetHomeMusicByWorld(int world, const ClipName& fallback) const {
  const WorldLevelConfig* w = GetWorldByIndex(world);
  return w && !w->musics.ingameMusic.empty() ? w->musics.homeMusic : fallback;
}

ClipName ConfigLoader::GetBossMusicByMode(int world, int level, const ClipName& fallback,
                                          PlayMode mode) const {
  if (mode == PlayMode::Boss) {
    if (!config || level < 0 || level >= static_cast<int>(config->bossLevels.size())) return fallback;
    // The boss list is indexed by level alone; the world plays no part in this mode.
    return config->bossLevels[static_cast<size_t>(level)].bossMusic;
  }
  if (mode != PlayMode::Normal) return fallback;
  const WorldLevelConfig* w = GetWorldByIndex(world);
  return w && !w->musics.ingameMusic.empty() ? w->musics.bossFightMusic : fallback;
}

}  // namespace game
