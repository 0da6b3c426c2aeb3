#pragma once
// The game core on the real store, opened on a file of a fresh folder, with every static state as at
// start-up. Warnings are collected; Restart closes and reopens the store as a new application start would.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/components.h"
#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/game_config.h"
#include "game/core/config/upgrade_config.h"
#include "support/temp_folder.h"
#include "support/world_fixture.h"

namespace game {

class CoreTest : public WorldTest {
 protected:
  void SetUp() override {
    app::RegisterComponents();
    engine::SetLogSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    OpenStore();
    engine::ResetStaticState();
  }
  void TearDown() override {
    engine::ResetStaticState();
    engine::KeyValueStore::SetGame(nullptr);
    store.reset();
    engine::SetLogSink({});
  }

  /// Closes the store and opens it again, with the static state as at a new start.
  void Restart() {
    store->Close();
    OpenStore();
    engine::ResetStaticState();
    if (catalogue) ConfigLoader::instance = catalogue;
  }

  engine::KeyValueStore& Store() { return *store; }

  /// A live catalogue over a configuration of worlds with these level paths.
  ConfigLoader& UseWorlds(const std::vector<std::vector<std::string>>& worldPaths) {
    GameConfigObject& config = Configuration();
    config.worlds.clear();
    for (const auto& paths : worldPaths) {
      WorldLevelConfig& w = config.worlds.emplace_back();
      for (const std::string& path : paths) w.levels.push_back({path, path});
    }
    return Catalogue();
  }
  /// Worlds of plain levels, by their level counts.
  ConfigLoader& UseWorldSizes(std::initializer_list<int> counts) {
    std::vector<std::vector<std::string>> worlds;
    for (int count : counts) {
      auto& paths = worlds.emplace_back();
      for (int i = 0; i < count; ++i)
        paths.push_back("levels/w" + std::to_string(worlds.size()) + "/" + std::to_string(i));
    }
    return UseWorlds(worlds);
  }
  /// The catalogue's upgrade configuration, with the six stats at these rates (cost 100 + 10 per level).
  UpgradeConfig& UseUpgrades(float damage, float maxHp, float armor, float coinBonus, float criticalRate,
                             float criticalDamage) {
    if (!upgrades) upgrades = &world.CreateTemplate("upgrades").AddComponent<UpgradeConfig>();
    upgrades->verovUpgradeStats.clear();
    const std::pair<const char*, float> rows[] = {{"Damage", damage},
                                                  {"Max HP", maxHp},
                                                  {"Armor", armor},
                                                  {"Coin Bonus", coinBonus},
                                                  {"Critical Rate", criticalRate},
                                                  {"Critical Damage", criticalDamage}};
    for (const auto& [name, rate] : rows) {
      VerovStats& row = upgrades->verovUpgradeStats.emplace_back();
      row.statName = name;
      row.statUpgrade.baseCost = 100;
      row.statUpgrade.increaseCost = 10;
      row.statUpgrade.increaseRate = rate;
    }
    Catalogue().upgradeConfig = upgrades;
    return *upgrades;
  }

  GameConfigObject& Configuration() {
    if (!config) config = &world.CreateTemplate("game-config").AddComponent<GameConfigObject>();
    Catalogue().config = config;
    return *config;
  }
  ConfigLoader& Catalogue() {
    if (!catalogue) catalogue = &world.CreateObject("catalogue").AddComponent<ConfigLoader>();
    return *catalogue;
  }

  std::unique_ptr<engine::KeyValueStore> store;
  std::vector<std::string> warnings;

 private:
  void OpenStore() {
    store = std::make_unique<engine::KeyValueStore>();
    ASSERT_TRUE(store->Open(folder.path() / "progress.db"));
    engine::KeyValueStore::SetGame(store.get());
  }

  TempFolder folder;
  engine::Ref<ConfigLoader> catalogue;
  engine::Ref<GameConfigObject> config;
  engine::Ref<UpgradeConfig> upgrades;
};

}  // namespace game
