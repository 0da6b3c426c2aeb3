// The level run's lifecycle: its start, its end (win, fail, home, skip, restart) and the hero's return after
// a death. These own the arithmetic of the result: the coins and stars credited at a win, the progress saved,
// the boss collection, the free boss plays, and the heart spent on a revival.

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/data_key.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/core/state/stat_upgrades.h"
#include "game/level/pickups/followable.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {

// An inactive object returns 0 before its children are visited, so nothing below it counts, even a
// child that carries the tag. Otherwise the object counts itself and adds the sums of its
// children, to any depth.
int CountActiveTagged(const engine::Object& object, std::string_view tag) {
  if (!object.activeInHierarchy()) return 0;
  int count = object.CompareTag(tag) ? 1 : 0;
  for (const auto& child : object.children()) count += CountActiveTagged(*child, tag);
  return count;
}

/// The active objects of the scene with the tag.
int CountActiveTagged(std::string_view tag) {
  int count = 0;
  for (const auto& root : engine::World::Current().roots()) count += CountActiveTagged(*root, tag);
  return count;
}

/// Records a passed boss level in the collection.
void CollectBossOf(std::string_view levelPath) {
  // Any path may be passed: one that is not a boss level's is ignored.
  if (ConfigLoader::IsBossLevel(levelPath))
    MainModel::UpdateBossCollection(ConfigLoader::GetBossName(levelPath));
}

/// A new run at the progress frontier.
void StartAtFrontier(PlayMode mode) {
  MainModel::InitGameInfo(ConfigLoader::mapLevel(), ConfigLoader::worldLevel(), mode);
}

// Without a loader instance this does nothing and the run goes on unsaved.
void SaveMapLevel(int level, int world, int points, PlayMode mode) {
  if (ConfigLoader::instance) ConfigLoader::instance->SaveMapLevel(level, world, points, mode);
}

}  // namespace

void GameController::Init() {
  // The raises below read gameInfo without a test, so a run has to exist before the first of them.
  if (!MainModel::gameInfo) StartAtFrontier(PlayMode::Normal);  // opened straight into a level
  updateHealthEvent.Raise(MainModel::gameInfo->health);
  loadMapEvent.Raise();
  updateTreasureKeyEvent.Raise(MainModel::gameInfo->treasureKeys, std::nullopt, 0);
  updateHeartEvent.Raise(MainModel::totalHeart, std::nullopt);
  // The count is static and outlives a level, so it has to be zeroed at each start.
  ObjectFollowable::followableObjectsCollectedCount = 0;
  STGameController::Init();
}

void GameController::LevelReady() {
  if (!MainModel::levelResult || !MainModel::gameInfo) return;
  // Stars are counted in the scene as it stands now. A star that is inactive at this moment does
  // not enter the maximum, so the level's objects must be in place before this call.
  MainModel::levelResult->maxPoint = CountActiveTagged(GameTag::STAR);
  initUIEvent.Raise(MainModel::levelResult->maxPoint);
  // A handler of the event above may replace or clear the run, so the record is tested again
  // before it is read.
  if (MainModel::levelResult) updatePointEvent.Raise(MainModel::levelResult->remainPoint(), std::nullopt, 0);
  levelLoadedEvent.Raise();
  MainController::UpdateHeart(0);
  if (MainModel::gameInfo && MainModel::gameInfo->playMode == PlayMode::Normal) {
    TrackingManager::StartLevel(MainModel::gameInfo->level, MainModel::gameInfo->world);
  }
}

void GameController::Ready() {
  readyEvent.Raise();
  if (!MainModel::gameInfo || MainModel::gameInfo->playMode != PlayMode::Normal) return;
  const engine::KeyValueStore& store = engine::KeyValueStore::Game();
  // A missing key reads as 0, so level 0 of world 0 looks the same as no saved progress and shows
  // nothing; level 1 of world 0 does show.
  if (store.GetInt(DataKey::MAP_LEVEL, 0) != 0 || store.GetInt(DataKey::WORLD_LEVEL, 0) != 0)
    ShowProgressLevel();
}

// The isComplete test makes a second call return before anything is credited. Coins are credited
// in every mode; after that the mode decides about stars, progress and how the run is quit.
void GameController::CompleteLevel() {
  if (!MainModel::levelResult || !MainModel::gameInfo || MainModel::levelResult->isComplete) return;
  // The records of the finished run: chaining into the next level replaces the model's.
  LevelResult& result = *MainModel::levelResult;
  GameInfo& run = *MainModel::gameInfo;
  result.isComplete = true;
  // The balance before this run's credit; read after UpdateTotalCoin below, it would already
  // include the new coins.
  result.oldCoin = MainModel::totalCoin;
  const float raised =
      UpgradeController::GetStatsValueByConfig("Coin Bonus", static_cast<float>(run.levelCoin));
  // A fraction is rounded up: 10.2 becomes 11, and the total then grows by 11 * 5 = 55. The
  // records keep the 11, so whoever credits it again has to apply COIN_RATIO, as X2LevelReward
  // does.
  const int coins = static_cast<int>(std::ceil(raised));
  run.levelCoin = coins;
  result.coin = coins;
  result.mapLevel = run.level;
  result.worldLevel = run.world;
  // Plain copies, because StartAtFrontier makes a new run and the references above must not be
  // relied on after it.
  const int level = run.level;
  const int world = run.world;
  const PlayMode mode = run.playMode;
  const std::string levelPath = run.levelPath;
  const bool replay = result.isReplay;
  const int number = result.fakeLevelIndex;
  const int stars = result.point;
  MainModel::UpdateTotalCoin(coins * MapConstant::COIN_RATIO);

  if (mode == PlayMode::Boss) {
    Quit(QuitGameReason::Win, false);
    TrackingManager::CompleteBossLevel(level);
    const GameConfigObject* config = ConfigLoader::Config();
    if (config && level >= 0 && level < static_cast<int>(config->bossLevels.size())) {
      const std::string& boss = config->bossLevels[static_cast<size_t>(level)].bossName;
      // A boss without an entry counts as 0 plays left, and the floor stops the count at 0: 3
      // becomes 2, while 0 or no entry stores 0 instead of -1.
      const int* left = MainModel::countNumberOfFreeBossPlay.Find(boss);
      MainModel::SetNumberOfFreeBossPlay(boss, std::max((left ? *left : 0) - 1, 0));
    }
    return;
  }
  // Any remaining mode ends here with its coins credited, but without stars, saved progress or a
  // Quit from this method.
  if (mode != PlayMode::Normal) return;

  MainModel::UpdateTotalStar(stars);
  // Progress is saved before StartAtFrontier, which reads the frontier back from ConfigLoader; in
  // the other order the next run would be built from the frontier before this win.
  SaveMapLevel(level, world, stars, PlayMode::Normal);
  CollectBossOf(levelPath);
  // With levelBackToMain at 5, a first play of number 4 goes straight on to the next run, while
  // number 5, or a replay of any number, quits with Win.
  if (!replay && number < RemoteConfig::levelBackToMain) {
    StartAtFrontier(mode);
    Quit(QuitGameReason::Restart, false);
  } else {
    Quit(QuitGameReason::Win, false);
  }
  if (MainModel::levelResult && !MainModel::levelResult->isReplay)
    TrackingManager::CompleteLevel(level, world);
}

// Only fills in the result and tracks it: no heart is taken here and the run is not quit.
void GameController::FailLevel() {
  if (!MainModel::levelResult || !MainModel::gameInfo) return;
  LevelResult& result = *MainModel::levelResult;
  result.isComplete = false;
  result.oldCoin = MainModel::totalCoin;
  result.coin = 0;
  result.mapLevel = MainModel::gameInfo->level;
  result.worldLevel = MainModel::gameInfo->world;
  if (result.playMode == PlayMode::Normal) TrackingManager::FailLevel(result.mapLevel, result.worldLevel);
}

void GameController::QuitLevel() {
  // Cleared before Quit, so that code reacting to the quit finds no result of the abandoned run.
  MainModel::levelResult.reset();
  Quit(QuitGameReason::Back, true);
}

void GameController::SkipLevel() {
  if (!MainModel::gameInfo) return;
  const GameInfo& run = *MainModel::gameInfo;
  const PlayMode mode = run.playMode;
  const std::string levelPath = run.levelPath;
  TrackingManager::SkipLevelInGame(run.level, run.world);
  // Skipping records 0 stars. Everything needed from run is used or copied before StartAtFrontier,
  // because run refers to the record that call replaces.
  SaveMapLevel(run.level, run.world, 0, mode);
  CollectBossOf(levelPath);
  StartAtFrontier(mode);
  Quit(QuitGameReason::Skip, true);
}

void GameController::RestartGame(bool force) {
  if (!MainModel::gameInfo) return;
  const GameInfo& run = *MainModel::gameInfo;
  MainModel::InitGameInfo(run.level, run.world, run.playMode);
  Quit(QuitGameReason::Restart, force);
}

void GameController::RestartLevel() {
  StopPlayer(false);
  // The hero is already stopped when hearts are tested. With 1 heart left, the heart is spent and
  // the hero revives at 0; the next death finds 0 and opens the popup, with nothing charged.
  if (MainModel::totalHeart <= 0) {
    MainController::OpenPopup(PopupType::ReviveStick, true);
    return;
  }
  if (MainModel::levelResult) MainController::UpdateHeart(-1);
  Revive();
}

// Without a save point there is nowhere to return to, so the whole run starts again. With one, the
// run is kept, input comes back and the camera is sent to the checkpoint; hit points and immunity
// are left to DoRevival.
void GameController::Revive() {
  if (!MainModel::gameInfo || !MainModel::gameInfo->savePoint) {
    RestartGame(false);
    return;
  }
  ActiveInput(true);
  MainModel::ResetSavePoint();
  updateHealthEvent.Raise(MainModel::gameInfo->health);
  if (!MainModel::gameInfo->savePoint) return;  // a handler restarted the run meanwhile
  const glm::vec2 checkpoint = *MainModel::gameInfo->savePoint;
  updateRevivalCameraEvent.Raise(glm::vec3(checkpoint, 0));
}

void GameController::BuffHeart() {
  if (!MainModel::gameInfo || !MainModel::gameInfo->savePoint) return;
  buffHeartEvent.Raise(*MainModel::gameInfo->savePoint);
}

void GameController::DoRevival() {
  if (!MainModel::gameInfo || !MainModel::gameInfo->savePoint) return;
  loadSavePointEvent.Raise(MainModel::gameInfo->savePoint);
  STGameController::UpdatePlayerImmunity(true, false);
  // Uses the maximum that includes upgrades, not the base PLAYER_MAX_HEALTH of 200.
  STGameController::UpdatePlayerHp(STGameModel::m_maxHpByUpgrade);
}

}  // namespace game
