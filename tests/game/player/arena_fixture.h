#pragma once
// A tiny arena with the real hero in it, on the real engine, physics and content:
//
//   class MyTest : public game::ArenaTest {};
//   TEST_F(MyTest, Something) {
//     Hold("right");              // the keyboard (keys named as scripts name them), read by the controls
//     Run(0.5f);                  // 60 frames a second
//     EXPECT_GT(HeroPosition().x, 3);
//   }
//
// Flat ground runs from x -20 to 20 with its top at y 0; a wall stands with its left face at x kWallX, from
// the ground up to y 12. The hero stands at the origin facing right with the sword (w1) and the skin "5",
// already in play (no appearance: the run is the first level), the controls live. Nothing of the game is
// mocked: the configuration, catalogue and templates are those of content/.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/content.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/templates/library.h"
#include "game/core/config/config_loader.h"
#include "game/core/core_fixture.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/player/combat/interactive.h"
#include "game/player/combat/monster.h"
#include "game/player/hero/player_controller.h"
#include "game/player/hero/player_stats.h"
#include "game/player/hero/player_view.h"
#include "game/player/input/input_controller.h"
#include "game/player/weapons/weapon.h"

namespace arena_keys {
// The keyboard, fed apart from the fixture: the engine's keyboard and rig key types share a name.
void NewFrame();
void Set(std::string_view key, bool down);
void ReleaseAll();
}  // namespace arena_keys

namespace game {

class ArenaTest : public CoreTest {
 protected:
  static constexpr float kWallX = 8;  ///< The wall's left face.

  void SetUp() override {
    CoreTest::SetUp();
    std::string error;
    ASSERT_TRUE(engine::Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
    library = std::make_unique<engine::TemplateLibrary>(world, engine::Content::Game());
    engine::TemplateLibrary::SetCurrent(library.get());
    arena_keys::ReleaseAll();

    // The catalogue with the real configuration, as the asset start-up leaves it.
    engine::Object* loader = library->Get("services/config-loader");
    ASSERT_NE(loader, nullptr);
    ConfigLoader& catalogue = *world.Instantiate(*loader).GetComponent<ConfigLoader>();
    catalogue.config = catalogue.configAsset;
    catalogue.upgradeConfig = catalogue.statsUpgradeConfigAsset;
    ConfigLoader::instance = &catalogue;

    MainModel::currentSkin = "5";
    MainModel::currentWeapon = "w1";
    MainModel::gameInfo = GameInfo(0, 0, 0, PlayMode::Normal);  // the first level: no appearance
    STGameController::Init();

    level = &world.CreateObject("level");
    AddSolid("ground", {0, -1}, {40, 2}, "ground");
    AddSolid("wall", {kWallX + 0.5f, 6}, {1, 12}, "wall");

    controls = &world.CreateObject("controls", &level->transform()).AddComponent<InputController>();
    hero = SpawnHero({0, 0});
    Frames(2);  // the first frame builds the state machine and equips the weapon
    GameController::ReadyPlay();
  }

  void TearDown() override {
    arena_keys::ReleaseAll();
    engine::TemplateLibrary::SetCurrent(nullptr);
    CoreTest::TearDown();
  }

  /// A solid box of the level: tag and layer as the level's terrain gives them.
  engine::Object& AddSolid(std::string name, glm::vec2 center, glm::vec2 size, std::string tag) {
    engine::Object& o = world.CreateObject(std::move(name), &level->transform());
    o.SetTag(std::move(tag));
    o.SetLayer(engine::Layers::Find("ground"));
    o.transform().SetPosition(center);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }

  /// The hero template placed in the level.
  STPlayerController* SpawnHero(glm::vec2 at) {
    engine::Object* hero = library->Get("hero/hero");
    EXPECT_NE(hero, nullptr);
    engine::Object& copy = world.Instantiate(*hero, glm::vec3(at, 0), &level->transform());
    return copy.GetComponent<STPlayerController>();
  }

  /// Something to strike: a 1 x 2 trigger box standing on the ground at x, with 1000 hit points, a monster or
  /// a plain damageable thing.
  STObjectInteractive& AddTarget(float x, bool monster = false) {
    engine::Object& o = world.CreateObject(monster ? "monster" : "target", &level->transform());
    o.SetActive(false);  // created once its fields are set
    o.SetLayer(engine::Layers::Find("monster"));
    o.transform().SetPosition(glm::vec2(x, 0));
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetOffset({0, 1});
    box.SetSize({1, 2});
    STObjectInteractive& target =
        monster ? o.AddComponent<STObjectMonster>() : o.AddComponent<STObjectInteractive>();
    target.maxHP = 1000;
    o.SetActive(true);
    return target;
  }

  /// A hit on the hero from an object at the point (none: no attacker).
  void HitHero(int damage, std::optional<glm::vec2> from) {
    auto hit = std::make_shared<DamageDealerInfo>();
    hit->damage = damage;
    if (from) {
      engine::Object& attacker = world.CreateObject("attacker", &level->transform());
      attacker.transform().SetPosition(*from);
      hit->attacker = &attacker.transform();
    }
    STGameController::HitPlayer(hit);
  }

  // ---- The keyboard ----

  void Hold(std::string key) { pending.push_back({std::move(key), true}); }
  void Release(std::string key) { pending.push_back({std::move(key), false}); }
  /// Down for one frame, then up.
  void Press(const std::string& key) {
    Hold(key);
    Frames(1);
    Release(key);
  }

  // ---- Time ----

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      arena_keys::NewFrame();
      for (const auto& [key, down] : pending) arena_keys::Set(key, down);
      pending.clear();
      world.Frame(1.0f / 60);
    }
  }
  void Run(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  /// Runs until the condition holds (true) or the time is up (false).
  template <class F>
  bool RunUntil(F condition, float seconds = 3) {
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
      if (condition()) return true;
      Frames(1);
    }
    return condition();
  }

  // ---- Looking ----

  glm::vec2 HeroPosition() const { return glm::vec2(hero->transform().position()); }
  glm::vec2 HeroVelocity() const { return hero->m_physicBody->velocity(); }
  STPlayerStats& Stats() const { return hero->stats(); }
  Weapon& HeroWeapon() const { return *hero->stats().weapon; }
  STPlayerState State() const { return hero->state(); }
  std::string AnimatorState() const { return std::string(Stats().m_animator->CurrentState()); }

  std::unique_ptr<engine::TemplateLibrary> library;
  engine::Object* level = nullptr;
  InputController* controls = nullptr;
  STPlayerController* hero = nullptr;

 private:
  std::vector<std::pair<std::string, bool>> pending;
};

}  // namespace game
