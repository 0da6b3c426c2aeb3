#pragma once
// The level loader of the game screen: puts the current run's level into the scene through the asset
// system, at the address "level-" + its path (after the test replacement and the world loop), retries once
// with the catalogue's own path and goes home when that fails too; releases it, with its bundles, when any
// scene opens.

#include <string>

#include "engine/assets/asset_system.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/kinds.h"

namespace game {

class LevelManager : public engine::Component {
 public:
  /// The address prefix of level templates.
  static constexpr std::string_view kLevelPrefix = "level-";

  /// Where what a level's object leaves behind belongs (shots, effects, summons): the level holding it, so
  /// that it goes with the level; outside a loaded level, the topmost object above it, or null at the root.
  static engine::Transform* LevelRootOf(const engine::Object& inside);

  const std::string& levelName() const { return m_levelName; }
  engine::Object* level() const { return m_level.get(); }

 protected:
  void OnCreate() override;

 private:
  void OnLoad();
  void OnOpenScene(SceneType scene);
  engine::Routine ILoadLevel();
  /// Instantiates "level-" + path under this object and waits; the level when it loaded.
  engine::Routine Instantiate(std::string path, engine::Object** result);

  std::string m_levelName;
  engine::Ref<engine::Object> m_level;
  engine::AssetHandle m_handle;
};

}  // namespace game
