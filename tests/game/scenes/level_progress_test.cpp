// The game screen's strip of levels up to the next boss, on the real template: which levels it holds and how
// it marks them, from the level after a boss that ends its world on, and its entrance and fade.

#include "game/scenes/level_progress.h"

#include "game_screen_fixture.h"

#include "game/player/input/input_controller.h"

namespace game {
namespace {

class LevelProgressTest : public GameScreenTest {
 protected:
  /// Two worlds: the first ends with a boss, the second holds a bonus level before its own boss.
  void UseBossWorlds(bool withBosses = true) {
    config = &world.CreateTemplate("progress-config").AddComponent<GameConfigObject>();
    const std::vector<std::vector<std::string>> worlds = {
        {"levels/a/01", "levels/a/02", withBosses ? "levels/a/boss_horn_03" : "levels/a/03"},
        {"levels/b/01", "levels/b/bonus_02", "levels/b/03",
         withBosses ? "levels/b/boss_ember_04" : "levels/b/04"}};
    for (const auto& paths : worlds) {
      WorldLevelConfig& w = config->worlds.emplace_back();
      for (const std::string& path : paths) w.levels.push_back({path, path});
    }
    catalogue->config = config;
  }
  void Show(int worldIndex, int level) {
    PlayAt(worldIndex, level, worldIndex, level);
    Screen();
    GameController::ShowProgressLevel();
    Frame();
  }
  /// Each node in order: its level path, and its icon's sprite ("" when the icon is hidden).
  std::vector<std::pair<std::string, std::string>> Nodes() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& child : Child("safe/level-progress/progress/nodes").children()) {
      if (!child->activeSelf()) continue;
      engine::Object& icon = child->transform().Find("icon")->object();
      auto* image = icon.GetComponent<engine::UiImage>();
      out.emplace_back(child->name(), icon.activeSelf() ? std::string(image->sprite.name()) : "");
    }
    return out;
  }
  engine::Object& Strip() { return Child("safe/level-progress/progress"); }

  engine::Ref<GameConfigObject> config;
};

TEST_F(LevelProgressTest, TheStripRunsFromAfterTheBossEndingTheLastWorldToTheNextBoss) {
  UseBossWorlds();
  Show(1, 2);
  ASSERT_TRUE(Strip().activeSelf());
  using Row = std::pair<std::string, std::string>;
  EXPECT_EQ(Nodes(), (std::vector<Row>{{"node-levels/b/01", "ui/game/node-green"},
                                       {"node-levels/b/bonus_02", "ui/game/node-special-green"},
                                       {"node-levels/b/03", "ui/game/node-yellow"},
                                       {"node-levels/b/boss_ember_04", ""}}));
}

TEST_F(LevelProgressTest, AtTheBossLevelItselfEveryNodeIsReachedAndTheLastIsInPlay) {
  UseBossWorlds();
  Show(0, 2);
  using Row = std::pair<std::string, std::string>;
  EXPECT_EQ(Nodes(), (std::vector<Row>{{"node-levels/a/01", "ui/game/node-green"},
                                       {"node-levels/a/02", "ui/game/node-green"},
                                       {"node-levels/a/boss_horn_03", "ui/game/node-yellow"}}));
}

TEST_F(LevelProgressTest, WithoutABossAheadTheStripStaysHidden) {
  UseBossWorlds(false);
  Show(1, 1);
  EXPECT_FALSE(Strip().activeSelf());
  EXPECT_TRUE(Nodes().empty());
}

TEST_F(LevelProgressTest, ItGrowsRisesUnderTheStarsAndFadesAfterTheFirstMoveOnly) {
  UseBossWorlds();
  Show(1, 0);
  engine::Transform& strip = Strip().transform();
  const float top = Child("safe/level-progress/progress-end").transform().localPosition().y;
  EXPECT_GT(top, 0);
  EXPECT_LT(strip.localScale().x, 0.5f);
  Frames(0.3f);
  EXPECT_FLOAT_EQ(strip.localScale().x, 1);
  EXPECT_FLOAT_EQ(strip.localPosition().y, 0);
  Frames(1.6f);
  EXPECT_FLOAT_EQ(strip.localPosition().y, top);

  auto* group = Strip().GetComponent<engine::CanvasGroup>();
  InputController::rightAction.Raise();
  Frames(2.8f);
  InputController::jumpAction.Raise();  // later moves change nothing
  EXPECT_FLOAT_EQ(group->alpha, 1);
  Frames(0.6f);
  EXPECT_FALSE(Strip().activeSelf());
}

}  // namespace
}  // namespace game
