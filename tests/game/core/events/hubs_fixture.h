#pragma once
// The hubs on the real store, over a catalogue of two worlds (the first ending in a boss level) and a "Coin
// Bonus" upgrade at rate 0.1. The screens' side of a run is played by the fixture: the transition overlay
// runs its continuation at once, and the level loader builds a level with three active stars a frame after it
// is asked, fills in the run's path and number, and reports the level ready. A journal records the events
// that a test asks for, in order, as short texts.

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/core_fixture.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/core/state/stat_upgrades.h"
#include "game/core/util/enum_text.h"
#include "game/services/analytics_log.h"

namespace game {

inline std::string Text(int v) { return std::to_string(v); }
inline std::string Text(bool v) { return v ? "true" : "false"; }
inline std::string Text(float v) { return fmt::format("{}", v); }
inline std::string Text(const std::string& v) { return v; }
inline std::string Text(glm::vec2 v) { return fmt::format("({}, {})", v.x, v.y); }
inline std::string Text(glm::vec3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
inline std::string Text(const LevelResult& r) {
  return fmt::format("result of {}/{}", r.worldLevel, r.mapLevel);
}
template <class T>
std::string Text(const std::optional<T>& v) {
  return v ? Text(*v) : "none";
}
template <class E>
requires std::is_enum_v<E> std::string Text(E v) { return EnumName(v); }

class HubsTest : public CoreTest {
 protected:
  static constexpr const char* kBossPath = "levels/w1/BossGolem_3";

  void SetUp() override {
    CoreTest::SetUp();
    Boot();
  }

  /// What the boot and the persistent scene do at every start: the catalogue, the saved state, the screens.
  void Boot() {
    UseWorlds({{"levels/w1/first", "levels/w1/second", kBossPath}, {"levels/w2/first", "levels/w2/second"}});
    Configuration().bossLevels = {{"BossGolem", kBossPath, "", ""}};
    UseUpgrades(0, 0, 0, 0.1f, 0, 0);
    MainController::LoadConfig();
    MainController::sceneTransitionEvent.Add([](bool, const std::function<void()>& done) { done(); });
    GameController::loadMapEvent.Add([this] { world.Post([this] { LoadLevel(); }); });
    analytics = AnalyticsLog();
    analytics.Connect();
  }

  /// Closes the store and starts again as a new application start would.
  void RestartApplication() {
    Restart();
    Boot();
  }

  /// The level loader's part of a run.
  void LoadLevel() {
    if (level) world.DestroyImmediate(*level);
    level = &world.CreateObject("level");
    for (int i = 0; i < 4; ++i) {
      engine::Object& star = world.CreateObject("star", &level->transform());
      star.SetTag("star");
      if (i == 3) star.SetActive(false);  // not counted: inactive at load
    }
    GameInfo& run = *MainModel::gameInfo;
    run.levelPath = Catalogue().GetLevel(run.world, run.level, run.playMode)->levelPath;
    if (MainModel::levelResult) {
      MainModel::levelResult->fakeLevelIndex = run.playMode == PlayMode::Boss
                                                   ? run.level + 1
                                                   : Catalogue().GetFakeLevelIndex(run.level, run.world);
    }
    GameController::LevelReady();
  }

  /// From the home screen's play button to the hero's controls.
  void StartLevel(int worldIndex, int levelIndex, PlayMode mode = PlayMode::Normal) {
    MainController::PlayGame(worldIndex, levelIndex, mode);
    GameController::Init();
    Step();
    GameController::Ready();
    GameController::ReadyPlay();
  }

  /// Adds the event to the journal as "name" or "name arg arg".
  template <class... A>
  void Note(engine::Event<A...>& event, std::string name) {
    event.Add([this, name](A... args) {
      std::string line = name;
      ((line += " " + Text(args)), ...);
      journal.push_back(line);
    });
  }
  /// The journal since the last call.
  std::vector<std::string> Journal() { return std::exchange(journal, {}); }

  /// Lets the analytics drain.
  void Drain() { Run(0.5f); }

  std::vector<std::string> journal;
  AnalyticsLog analytics;
  engine::Ref<engine::Object> level;
};

}  // namespace game
