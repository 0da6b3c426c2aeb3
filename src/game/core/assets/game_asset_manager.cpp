#include "game/core/assets/game_asset_manager.h"

#include <functional>

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"
#include "engine/templates/library.h"
#include "game/core/assets/level_bundles.h"
#include "game/core/config/config_loader.h"
#include "game/services/system_controller.h"

namespace game {

engine::Ref<GameAssetManager> GameAssetManager::api;
engine::Event<> GameAssetManager::completeEvent;
engine::Event<float> GameAssetManager::updateEvent;

void GameAssetManager::Reset() {
  api = nullptr;
  completeEvent.Clear();
  updateEvent.Clear();
}

STATIC_STATE(GameAssetManager);

namespace {

// The address of a template named in a field: its own name, which the catalogue lists it under.
std::string AddressOf(const engine::Object* named) {
  const engine::TemplateLibrary* library = engine::TemplateLibrary::Current();
  return named && library ? library->NameOf(*named) : std::string();
}

template <class T>
engine::Object* Named(const engine::Ref<T>& field) {
  T* asset = field.get();
  return asset ? &asset->object() : nullptr;
}

template <class T>
bool Store(engine::Ref<T>& into, const engine::Object& loaded) {
  into = loaded.GetComponent<T>();
  return into.get() != nullptr;
}

// One configuration asset: the field that names it and where the loaded asset goes.
struct ConfigStep {
  const char* field;
  engine::Object* (*named)(const ConfigLoader&);
  bool (*store)(ConfigLoader&, const engine::Object&);
};

// In the order of loading; the unique-skin configuration is never loaded.
const ConfigStep kConfigSteps[] = {
    {"configAsset", [](const ConfigLoader& c) { return Named(c.configAsset); },
     [](ConfigLoader& c, const engine::Object& o) { return Store(c.config, o); }},
    {"buttonStyleConfigAsset", [](const ConfigLoader& c) { return Named(c.buttonStyleConfigAsset); },
     [](ConfigLoader& c, const engine::Object& o) { return Store(c.buttonStyleConfig, o); }},
    {"shopConfigAsset", [](const ConfigLoader& c) { return Named(c.shopConfigAsset); },
     [](ConfigLoader& c, const engine::Object& o) { return Store(c.shopConfig, o); }},
    {"statsUpgradeConfigAsset", [](const ConfigLoader& c) { return Named(c.statsUpgradeConfigAsset); },
     [](ConfigLoader& c, const engine::Object& o) { return Store(c.upgradeConfig, o); }},
    {"shopIngameConfigAsset", [](const ConfigLoader& c) { return Named(c.shopIngameConfigAsset); },
     [](ConfigLoader& c, const engine::Object& o) { return Store(c.shopIngameConfig, o); }},
};

}  // namespace

void GameAssetManager::OnCreate() {
  if (!api) api = this;
  object().persistent = true;
  m_initialize = engine::Assets().InitializeAsync();
  StartRoutine(IStart());
}

engine::Routine GameAssetManager::IStart() {
  // The sequence starts whatever the outcome: a faulty catalogue shows in the loads that follow.
  co_await m_initialize.Wait();
  OnInitializeComplete();
}

void GameAssetManager::OnInitializeComplete() {
  SystemVariable::assetReady = true;
  StartRoutine(ILoad());
}

void GameAssetManager::Fail(const std::string& what) {
  engine::LogError("the game cannot start: {}", what);
  world().Quit(1);
}

engine::Routine GameAssetManager::ILoad() {
  co_await engine::EndOfFrame();

  // Kept loaded, with their bundles, for the whole run; a preload that fails is logged by the asset system.
  const std::vector<engine::Ref<engine::Object>> preloads = m_preloadAssets;
  for (const engine::Ref<engine::Object>& preload : preloads) {
    const std::string address = AddressOf(preload.get());
    if (address.empty()) continue;
    m_kept.push_back(engine::Assets().LoadAsync(address));
    co_await m_kept.back().Wait();
  }

  for (const ConfigStep& step : kConfigSteps) {
    if (!ConfigLoader::instance) {
      Fail("there is no level catalogue to load the configuration into");
      co_return;
    }
    const std::string address = AddressOf(step.named(*ConfigLoader::instance));
    if (address.empty()) {
      Fail(fmt::format("the catalogue's {} names no configuration template", step.field));
      co_return;
    }
    const engine::AssetHandle load = engine::Assets().LoadAsync(address);
    m_kept.push_back(load);
    co_await load.Wait();
    ConfigLoader* catalogue = ConfigLoader::instance.get();
    if (load.status() != engine::AsyncStatus::Succeeded || !load.result() || !catalogue ||
        !step.store(*catalogue, *load.result())) {
      Fail(fmt::format("the configuration asset {} ({}) did not load{}", address, step.field,
                       load.error().empty() ? "" : ": " + load.error()));
      co_return;
    }
  }

  if (ConfigLoader::instance) co_await IWarmLevel(*ConfigLoader::instance);

  m_scene = engine::Assets().LoadSceneAsync(kGameScene, /*activateOnLoad=*/false);
  co_await m_scene.Wait();
  if (m_scene.status() != engine::AsyncStatus::Succeeded) {
    Fail(fmt::format("the game scene {} did not load{}", kGameScene,
                     m_scene.error().empty() ? "" : ": " + m_scene.error()));
    co_return;
  }
  if (completeEvent.HasHandlers()) completeEvent.Raise();

  while (!m_activeScene) co_await engine::NextFrame();
  m_sceneActivated = engine::Assets().ActivateScene(m_scene, /*replaceCurrent=*/true) != nullptr;
}

engine::Routine GameAssetManager::IWarmLevel(const ConfigLoader& catalogue) {
  // The frontier level's bundles are fetched and loaded now and stay cached until that level is left; the
  // template itself is released at once. A level that the catalogue does not hold is left to the level
  // loader, which reports it when the level is played.
  const std::string address = encrypted_asset::LevelAddress(catalogue.GetCurrentLevel());
  if (!engine::Assets().catalogue().FindAsset(address)) {
    engine::LogWarning("the frontier level {} is not in the asset catalogue; nothing to warm", address);
    co_return;
  }
  engine::AssetHandle warm = engine::Assets().LoadAsync(address);
  co_await warm.Wait();
  engine::Assets().Release(warm);
}

}  // namespace game
