/*
 * Drives the boot: a progress bar, a chain of service start-ups and the hand-over to the next
 * scene. LoadingScene::OnCreate subscribes to the asset events, starts the bar and starts
 * IComplete, which runs alongside it frame by frame. The two meet through m_resourceComplete, set
 * by the completion event, and through DoProgress, which replaces the bar's running tween. Loader
 * waits separately for the home screen before it asks for the update check.
 */
#include "game/scenes/loading_scene.h"

#include "engine/render/display.h"
#include "engine/scene/routine.h"
#include "game/core/assets/game_asset_manager.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/services/system_controller.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {
constexpr float kFirstTarget = 0.85f;
constexpr float kFirstSeconds = 3;
constexpr float kCrawlSeconds = 15;
constexpr float kLastSeconds = 0.1f;
}  // namespace

// The division drops the fraction: 1920 by 1080 gives 1 and counts as a tablet, 2400 by 1080 gives
// 2 and does not. A height of zero is answered before the division.
bool LoadingScene::IsTablet(int width, int height) { return height > 0 && width / height < 2; }

void LoadingScene::OnCreate() {
  // The program's loop already keeps the screen awake and paces frames at 60 a second without vertical
  // sync, which is what the boot asks of the display.
  MainController::LoadConfig();
  Listen(GameAssetManager::updateEvent, &LoadingScene::OnProcessUpdate);
  Listen(GameAssetManager::completeEvent, &LoadingScene::OnLoadResourceComplete);
  if (m_process) m_process->fillAmount = 0;
  DoProgress(kFirstTarget, kFirstSeconds, [this] { DoProgress(1, kCrawlSeconds); });
  StartRoutine(IComplete());
  const glm::ivec2 screen = engine::ScreenSize();
  MainModel::isTablet = IsTablet(screen.x, screen.y);
  TrackingManager::LoadingStart();
}

void LoadingScene::DoProgress(float target, float time, std::function<void()> onComplete) {
  // Killing the old tween also drops its completion, so a final run that begins within the first 3
  // s never lets the crawl start behind it.
  if (m_tweener) m_tweener->Kill();
  engine::Ref<engine::UiImage> bar = m_process;
  engine::Tween& tween =
      Tweens()
          .Float([bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; }, target, time)
          .SetEase(engine::Ease::Linear);
  if (bar) tween.SetTarget(*bar);
  if (onComplete) tween.OnComplete(std::move(onComplete));
  m_tweener = tween;
}

engine::Routine LoadingScene::IComplete() {
  // One service a rendered frame, each at the end of its frame.
  co_await engine::EndOfFrame();
  if (RemoteConfig::showAppOpen) SystemController::InitAppOpen();
  co_await engine::EndOfFrame();
  SystemController::InitBundle();
  co_await engine::EndOfFrame();
  SystemController::InitFirebase();
  co_await engine::EndOfFrame();
  SystemController::InitAppsflyer();
  co_await engine::EndOfFrame();
  SystemController::InitAds();
  // The flag stays set once raised, so assets that finish while services are still starting are
  // not missed. At least one frame passes after the ads start-up.
  do {
    co_await engine::EndOfFrame();
  } while (!m_resourceComplete);
  DoProgress(1, kLastSeconds, [] {
    TrackingManager::LoadingEnd();
    if (GameAssetManager::api) GameAssetManager::api->ActiveScene();
  });
}

void Loader::OnCreate() {
  // The object has to outlive the boot scene, because the home screen reports ready later.
  object().persistent = true;
  m_ready = Listen(MainController::readySceneEvent, &Loader::OnSceneReady);
}

void Loader::OnSceneReady(SceneType sceneType) {
  if (sceneType != SceneType::Home) return;
  // Removed at the first home report, so that later returns to the home screen start no second
  // check.
  MainController::readySceneEvent.Remove(m_ready);
  StartRoutine(IUpdate());
}

engine::Routine Loader::IUpdate() {
  co_await engine::Seconds(1);
  SystemController::InitInappUpdate();
}

}  // namespace game
