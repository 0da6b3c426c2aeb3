#include "game/core/assets/level_manager.h"

#include "engine/scene/routine.h"
#include "game/core/assets/encrypted_bundle.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"

namespace game {

void LevelManager::OnCreate() {
  Listen(GameController::loadMapEvent, &LevelManager::OnLoad);
  Listen(MainController::openSceneEvent, &LevelManager::OnOpenScene);
}

void LevelManager::OnLoad() { StartRoutine(ILoadLevel()); }

engine::Transform* LevelManager::LevelRootOf(const engine::Object& inside) {
  engine::Object* top = nullptr;
  for (engine::Object* o = inside.parent(); o; o = o->parent()) {
    engine::Object* above = o->parent();
    if (above && above->GetComponent<LevelManager>()) return &o->transform();
    top = o;
  }
  return top ? &top->transform() : nullptr;
}

engine::Routine LevelManager::Instantiate(std::string path, engine::Object** result) {
  // A superseded load is released, so that nothing of it stays behind.
  if (m_handle.valid()) engine::Assets().Release(m_handle);
  // The address goes through the catalogue only: a name that it does not hold is refused there, never turned
  // into a path (the test replacement comes from outside).
  m_handle = engine::Assets().InstantiateAsync(std::string(kLevelPrefix) + path, &transform());
  co_await m_handle.Wait();
  *result = m_handle.status() == engine::AsyncStatus::Succeeded ? m_handle.result() : nullptr;
}

engine::Routine LevelManager::ILoadLevel() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // A run that has been quit meanwhile has nothing to load.
  if (!MainModel::gameInfo || !MainModel::levelResult) co_return;
  MainModel::inCutscene = false;
  GameInfo& info = *MainModel::gameInfo;
  const int level = info.level;
  int world = info.world;
  const PlayMode mode = info.playMode;
  const ConfigLoader* catalogue = ConfigLoader::instance.get();
  if (!catalogue) co_return;
  if (mode == PlayMode::Boss) {
    MainModel::levelResult->fakeLevelIndex = level + 1;
  } else {
    MainModel::levelResult->fakeLevelIndex = catalogue->GetFakeLevelIndex(level, world);
    if (RemoteConfig::worldLoopBegin > 0 && world >= RemoteConfig::worldLoopBegin) {
      world %= RemoteConfig::worldLoopBegin;
    }
  }
  const std::optional<LevelConfig> config = catalogue->GetLevel(world, level, mode);
  const std::string base = config ? config->levelPath : std::string();
  auto replaced = RemoteConfig::testLevels.find(base);
  m_levelName = replaced != RemoteConfig::testLevels.end() ? replaced->second : base;

  engine::Object* loaded = nullptr;
  info.levelPath = m_levelName;
  co_await Instantiate(m_levelName, &loaded);
  if (!loaded) {
    m_levelName = base;
    if (MainModel::gameInfo) MainModel::gameInfo->levelPath = base;
    co_await Instantiate(base, &loaded);
  }
  if (loaded) {
    m_level = loaded;
    GameController::LevelReady();
  } else {
    // Home must not show the failed run as a result, whose retry would start the wrong level.
    MainModel::levelResult.reset();
    MainController::OpenScene(SceneType::Home);
  }
}

void LevelManager::OnOpenScene(SceneType) {
  if (!m_level) return;
  engine::Assets().Release(m_handle);
  encrypted_asset::EncryptedBundleResource::ClearLevelBundle(std::string(kLevelPrefix) + m_levelName);
}

}  // namespace game
