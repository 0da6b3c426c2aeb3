#pragma once
// The asset start-up, behind the boot screen's progress bar: starts the asset system, loads the preloads
// and the five configuration assets into the catalogue, warms the bundles of the level at the player's
// frontier, and loads the game scene without activating it. The boot screen hears `completeEvent` and says
// when the game scene may replace it (`ActiveScene`).
//
// Every address goes through the asset catalogue: a template named in a field is loaded at the address of
// its own name. A configuration asset or game scene that does not load is a broken build: it is logged with
// its address and the program quits with a non-zero code instead of running on without it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ConfigLoader;

class GameAssetManager : public engine::Component {
 public:
  /// The address of the game scene.
  static constexpr std::string_view kGameScene = "scenes/game";

  /// Templates loaded at start-up and kept loaded for the whole run.
  std::vector<engine::Ref<engine::Object>> m_preloadAssets;
  FIELDS(m_preloadAssets)

  /// The first instance created.
  static engine::Ref<GameAssetManager> api;
  /// Once the game scene has loaded and waits to be activated.
  static engine::Event<> completeEvent;
  /// Progress as a fraction; nothing raises it.
  static engine::Event<float> updateEvent;

  /// Lets the loaded game scene replace the boot scene: at once when it has loaded, else as soon as it has.
  void ActiveScene() { m_activeScene = true; }
  /// Whether the game scene has been activated.
  bool sceneActivated() const { return m_sceneActivated; }

  static void Reset();

 protected:
  void OnCreate() override;

 private:
  engine::Routine IStart();
  void OnInitializeComplete();
  engine::Routine ILoad();
  /// Loads a configuration asset through the catalogue and stores it; false (logged, quitting) when it fails.
  template <class T>
  engine::Routine ILoadConfig(const engine::Ref<T>& asset, engine::Ref<T>& into, std::string_view field,
                              bool& ok);
  engine::Routine IWarmLevel(const ConfigLoader& catalogue);
  /// Logs a start-up that cannot go on and ends the program with a failure.
  void Fail(const std::string& what);

  bool m_activeScene = false;
  bool m_sceneActivated = false;
  engine::AssetHandle m_initialize;
  engine::AssetHandle m_scene;
  std::vector<engine::AssetHandle> m_kept;  // the preloads and configuration: never released
};

}  // namespace game
