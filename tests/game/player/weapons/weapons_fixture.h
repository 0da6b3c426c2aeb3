#pragma once
// The arena with a weapon of the configuration in the hero's hands and training dummies to strike: monsters
// (STObjectMonster) of many hit points that keep every record that reaches them.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/layers.h"
#include "engine/scene/reflect.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/layers.h"
#include "game/core/state/run_records.h"
#include "game/core/state/stat_upgrades.h"
#include "game/player/arena_fixture.h"
#include "game/player/combat/monster.h"

namespace game {

/// Keeps every hit record its object receives, in order.
class HitRecorder : public engine::Component {
 public:
  std::vector<std::shared_ptr<DamageDealerInfo>> hits;
  void OnHit(const std::shared_ptr<DamageDealerInfo>& info) { hits.push_back(info); }
  METHODS(OnHit)
};

class WeaponArenaTest : public ArenaTest {
 protected:
  void SetUp() override {
    static const bool registered = (engine::Registry::Get().Add<HitRecorder>("HitRecorder"), true);
    (void)registered;
    ArenaTest::SetUp();
    DefineGameLayers();  // the reset of the static state puts the layer matrix back to all on
  }

  /// Equips the weapon of the configuration with this skin id; the hero stands on the ground, hover armed.
  Weapon& Equip(const std::string& skin) {
    MainModel::currentWeapon = skin;
    MainController::equipWeaponEvent.Raise(skin);
    Frames(2);
    EXPECT_EQ(HeroWeapon().skin, skin);
    return HeroWeapon();
  }

  /// A training dummy (a monster) whose trigger box is centred at the point.
  HitRecorder& Dummy(glm::vec2 at, glm::vec2 size = {0.6f, 1.6f}) {
    engine::Object* dummy = library->Get("samples/training-dummy");
    EXPECT_NE(dummy, nullptr);
    engine::Object& o = world.Instantiate(*dummy, glm::vec3(at, 0), &level->transform());
    o.transform().SetLocalScale({size, 1});
    return o.AddComponent<HitRecorder>();
  }

  /// Objects of the level made from a template of this name (projectiles, trails).
  std::vector<engine::Object*> Spawned(const std::string& name) const {
    std::vector<engine::Object*> out;
    for (const auto& child : level->children()) {
      if (child->name() == name) out.push_back(child.get());
    }
    return out;
  }

  /// Puts the hero in the air at a height, with the hover not armed.
  void Airborne(float y) {
    hero->m_physicBody->SetPosition({0, y});
    hero->m_physicBody->SetVelocity({0, 0});
    Frames(1);
    HeroWeapon().canFreezeFight = false;
  }

  void Attack() { Press("s"); }
  /// Runs until the weapon's hit window opens (the skeleton's "attack").
  bool UntilStrike(float seconds = 1) {
    return RunUntil([&] { return HeroWeapon().canHit; }, seconds);
  }

  /// The damage of a hit as the weapon rolls it: critical hits deal 175 %.
  static int Rolled(int damage, bool critical) {
    return critical ? static_cast<int>(175.0f * damage / 100.0f) : damage;
  }
};

}  // namespace game
