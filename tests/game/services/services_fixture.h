#pragma once
// The game's services over the stand-ins of every outside service, on the real store in a fresh folder, with
// every static state as at start-up, and a catalogue whose frontier a test can move.

#include <initializer_list>
#include <string>

#include "app/components.h"
#include "engine/base/static_state.h"
#include "engine/storage/key_value_store.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/game_config.h"
#include "outside/outside_fixture.h"
#include "support/temp_folder.h"

namespace game {

class ServicesTest : public OutsideTest {
 protected:
  void SetUp() override {
    app::RegisterComponents();
    ASSERT_TRUE(store.Open(storeFolder.path() / "progress.db"));
    engine::KeyValueStore::SetGame(&store);
    engine::ResetStaticState();
  }
  void TearDown() override {
    engine::ResetStaticState();
    engine::KeyValueStore::SetGame(nullptr);
  }

  /// A catalogue of one world of `levels` plain levels, with the frontier at that global level.
  ConfigLoader& Frontier(int level, int levels = 30) {
    if (!config) {
      config = &world.CreateTemplate("game-config").AddComponent<GameConfigObject>();
      WorldLevelConfig& w = config->worlds.emplace_back();
      for (int i = 0; i < levels; ++i)
        w.levels.push_back({std::to_string(i), "levels/w1/" + std::to_string(i)});
      catalogue = &world.CreateObject("catalogue").AddComponent<ConfigLoader>();
      catalogue->config = config;
    }
    ConfigLoader::SetMapLevel(level);
    return *catalogue;
  }

  template <class T>
  T& Place(const std::string& name) {
    return world.CreateObject(name).AddComponent<T>();
  }

  TempFolder storeFolder;
  engine::KeyValueStore store;
  engine::Ref<GameConfigObject> config;
  engine::Ref<ConfigLoader> catalogue;
};

}  // namespace game
