/*
 * Swaps the home and game screens under the transition overlay. A request stops the routines of
 * the one before, then IOpenScene removes the old screen and loads the new one while IWaitHome or
 * IWaitGame waits beside it for the sign that it can be shown. That routine sets up the interface
 * camera and opens the overlay, whose callback ends in Ready. m_currentScene links loader and
 * waiter for home; the game's waiter watches for a main camera instead.
 */
#include "game/scenes/game_scene_manager.h"

#include <algorithm>

#include "engine/scene/routine.h"
#include "engine/templates/library.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/services/tracking_manager.h"

namespace game {

void GameSceneManager::OnCreate() { Listen(MainController::openSceneEvent, &GameSceneManager::OnOpenScene); }

void GameSceneManager::OnStart() {
  // The overlay starts closed, so the first request needs no closing before it.
  MainController::OpenScene(RemoteConfig::forcePlayBegin ? SceneType::Game : SceneType::Home);
}

engine::Canvas* GameSceneManager::PersistentCanvas() const {
  const engine::Object* parent = object().parent();
  return parent ? parent->GetComponent<engine::Canvas>() : nullptr;
}

void GameSceneManager::OnOpenScene(SceneType sceneType) {
  // Comes first, so that a waiter left from the earlier request can't open the overlay or report
  // its scene ready during this one.
  StopAllRoutines();
  m_readyScene.reset();
  // Drops the handles that have finished, so the list holds only loads still on their way.
  std::erase_if(m_superseded, [](const engine::AssetHandle& h) { return h.isDone(); });
  if (m_loading.valid() && !m_loading.isDone()) {
    // Superseded: whatever it makes is released, and so destroyed, when it arrives. The handle is kept
    // until then, so that the load runs to its end.
    m_superseded.push_back(m_loading);
    m_loading.OnCompleted([](const engine::AssetHandle& done) {
      engine::AssetHandle release = done;
      engine::Assets().Release(release);
    });
  }
  m_loading = {};
  StartRoutine(IOpenScene(sceneType));
}

engine::Routine GameSceneManager::IOpenScene(SceneType sceneType) {
  if (m_mainAudio) m_mainAudio->SetEnabled(sceneType == SceneType::Home);
  SoundManager::StopMusic();
  if (engine::Object* shown = m_currentScene.get()) {
    // Released through the asset system, which made it and so destroys it.
    if (!engine::Assets().ReleaseInstance(*shown)) engine::Destroy(*shown);
  }
  // IWaitHome takes a non-null m_currentScene as the sign that the new screen has arrived, so the
  // old one must be cleared before that routine starts.
  m_currentScene = nullptr;
  co_await engine::EndOfFrame();

  engine::Ref<engine::Object> screen;
  if (sceneType == SceneType::Game) {
    // Started before the load, because this routine is itself held at the load's Wait below.
    StartRoutine(IWaitGame(sceneType));
    screen = m_game;
  } else if (sceneType == SceneType::Home) {
    StartRoutine(IWaitHome(sceneType));
    screen = m_home;
  } else {
    co_return;
  }
  const engine::TemplateLibrary* library = engine::TemplateLibrary::Current();
  if (!screen || !library) co_return;
  MainModel::currentSceneType = sceneType;
  m_loading = engine::Assets().InstantiateAsync(library->NameOf(*screen), &transform());
  co_await m_loading.Wait();
  m_currentScene = m_loading.result();
}

engine::Routine GameSceneManager::IWaitHome(SceneType sceneType) {
  while (!m_currentScene) co_await engine::NextFrame();
  if (engine::Camera* camera = m_uiCamera.get()) {
    // Takes back what a Normal run changed: the interface camera clears again, is active, and
    // draws the persistent canvas.
    camera->clear = true;
    camera->object().SetActive(true);
    if (engine::Canvas* canvas = PersistentCanvas()) canvas->camera = m_uiCamera;
  }
  co_await engine::EndOfFrame();
  engine::Ref<GameSceneManager> self = this;
  MainController::DoSceneTrasition(true, [self, sceneType] {
    if (GameSceneManager* manager = self.get()) manager->Ready(sceneType);
  });
}

engine::Routine GameSceneManager::IWaitGame(SceneType sceneType) {
  while (!engine::Camera::Main()) co_await engine::NextFrame();
  // In a game the main camera draws the world, and an interface camera that cleared would wipe
  // that picture.
  if (engine::Camera* camera = m_uiCamera.get()) camera->clear = false;
  co_await engine::EndOfFrame();
  engine::Ref<GameSceneManager> self = this;
  MainController::DoSceneTrasition(true, [self, sceneType] {
    GameSceneManager* manager = self.get();
    if (!manager) return;
    manager->Ready(sceneType);
    // Only a Normal run hands the persistent canvas to the main camera and switches the interface
    // camera off; other modes stop here, without the tracking call too.
    if (!MainModel::gameInfo || MainModel::gameInfo->playMode != PlayMode::Normal) return;
    engine::Camera* main = engine::Camera::Main();
    engine::Canvas* canvas = manager->PersistentCanvas();
    if (main && canvas) canvas->camera = main;
    if (engine::Camera* ui = manager->m_uiCamera.get()) ui->object().SetActive(false);
    const GameInfo& run = *MainModel::gameInfo;
    const int level =
        ConfigLoader::instance ? ConfigLoader::instance->GetFakeLevelIndex(run.level, run.world) : 0;
    // A fake level index of 12 is sent as "12_0"; without a config loader it is "0_0".
    TrackingManager::IngameAction(std::to_string(level) + "_0");
  });
}

void GameSceneManager::Ready(SceneType sceneType) {
  // Stored before the announcement, so that a listener called by SceneReady already finds the new
  // value.
  m_readyScene = sceneType;
  MainController::SceneReady(sceneType);
}

}  // namespace game
